#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "DeclarativeUI/Signals/SignalType.h"
#include "DeclarativeUI/Signals/Signals.h"
#include "DeclarativeUI/Signals/Slots.h"
#include "Ground/XmlTypes.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class Combobox;
class IPresetManager;

// Assigns up to N voices to N groups and keeps the edited group. Each voice
// is a group combo box, bound to the voice's own group parameter, and an edit
// button; the buttons of the voices in the edited group are on. A click on an
// edit button edits that voice's group, a change of the bound parameter edits
// its step, and a click on a group combo box opens the "Assign To" menu,
// which moves the voice to a used group or to a new one that gets a copy of
// the edited group's settings. Every update is announced as
// "CurrentEditedGroupChanged"; the slot "EditGroup1" edits voice 1's group.
class GroupVoiceManager : public DeclarativeUI::ISmartComponentListener,
                          public DeclarativeUI::Signals,
                          public DeclarativeUI::Slots,
                          public DeclarativeUI::IViewControlled
{
public:
    static constexpr const char* kElementName = "groupvoicemanager";

    struct VoiceEntry
    {
        std::int32_t voiceIdx;
        Button* editButton;
        Combobox* groupCombobox;
    };

    // The listener's name is name + "_Listener".
    GroupVoiceManager(const std::string& name, std::int32_t nbVoices, IPresetManager* presetManager,
                      IParameterControllerGenerator* generator, std::int32_t paramId);
    ~GroupVoiceManager() override;

    // The factory of "groupvoicemanager". Throws CException for a missing
    // attribute, a voice component that is missing or of another class, or
    // more voices than "nb-voices"; the expression's own errors pass through.
    static std::unique_ptr<GroupVoiceManager> Create(const Ground::XmlNode& node, const std::string& name,
                                                     IPresetManager* presetManager,
                                                     const DeclarativeUI::UIBuildContext& context);

    // Listens to both from here on; answers the number of voices. Throws
    // CException once there are more voices than groups.
    std::int32_t AddChild(Combobox* groupCombobox, Button* editButton);
    // The voice's group; an unknown voice or a group out of range is logged
    // and reads as 0.
    std::int32_t GetVoiceGroup(std::int32_t voiceIdx);
    // Lights the edit buttons of the edited group and announces it.
    void GroupChanged();
    std::set<std::int32_t> GetExistingGroups();
    // The lowest group not used; -1 when every group is.
    std::int32_t GetFirstFreeGroup(const std::set<std::int32_t>& used) const;
    void SetGroupPrefix(const std::string& prefix) { mGroupPrefix = prefix; }

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    // Detaches from every other listened component and forgets the voices.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    // Edits voice 1's group.
    void InitAfterAllGUILoaded() override;
    void OnParameterChanged(std::int32_t paramId) override;

    std::int32_t GetNbVoices() const { return mNbVoices; }
    std::int32_t GetCurrentGroup() const { return mCurrentGroup; }
    const std::string& GetGroupPrefix() const { return mGroupPrefix; }
    const std::vector<VoiceEntry>& GetVoices() const { return mVoices; }

private:
    // The "Assign To" menu of the voice, and what its choice does.
    void AssignVoice(std::size_t voice);
    void Detach(const DeclarativeUI::SmartComponent* except);

    IPresetManager* mPresetManager;
    std::int32_t mNbVoices;
    std::vector<VoiceEntry> mVoices;
    std::int32_t mCurrentGroup = -1;
    std::string mGroupPrefix = "G";
    DeclarativeUI::Signal<void(int)> mCurrentEditedGroupChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GroupVoiceManager)
};
} // namespace Quindel::JuceQuindelLib
