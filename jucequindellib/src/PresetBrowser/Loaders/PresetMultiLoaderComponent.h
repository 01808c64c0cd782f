#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"
#include "Preset/IPresetManager.h"
#include "Preset/PresetDataId.h"
#include "PresetBrowser/Components/SavePopupListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class PresetLoaderComponent;
class PresetSavePopup;

// The panel that edits a multi preset part by part. Each part is a set of
// children named after its number: a preset loader, previous, next and save
// buttons, a part selector button and a group field. Parts whose presets
// share a name form a group: a preset chosen for one is loaded onto all of
// them. One group is active; the panel announces it and steps it through two
// slots, and keeps the manager's list of part presets up to date.
class PresetMultiLoaderComponent : public DeclarativeUI::SmartComponent,
                                   public DeclarativeUI::ISmartComponentListener,
                                   public IPresetManager::IListener,
                                   public SavePopupListener
{
public:
    // The children of one part; the pointers refer into the interface tree.
    struct PartRecord
    {
        int mIndex = 0;
        DeclarativeUI::SmartComponent* mNextButton = nullptr;
        DeclarativeUI::SmartComponent* mPreviousButton = nullptr;
        DeclarativeUI::SmartComponent* mSaveButton = nullptr;
        DeclarativeUI::SmartComponent* mSingleButton = nullptr;
        PresetLoaderComponent* mLoader = nullptr;
        PresetDataId mPreset;
        DeclarativeUI::SmartComponent* mGroupField = nullptr;
        int mGroup = -1;
    };

    // builderSlot: 0 edits the manager's current preset, n from 1 its child n.
    PresetMultiLoaderComponent(const std::string& name, IPresetManager& presetManager, int builderSlot, int childCount);
    ~PresetMultiLoaderComponent() override;

    // The factory of "presetmultiloader": "nb-child" is required, an
    // expression over the numeric constants truncated toward zero. Throws
    // CException when it is missing, std::runtime_error without a manager.
    static std::unique_ptr<PresetMultiLoaderComponent> Create(const Ground::XmlNode& node, const std::string& name,
                                                              IPresetManager* presetManager,
                                                              const DeclarativeUI::UIBuildContext& context);

    // Finds the parts once; throws CException for a missing loader or a
    // loader whose signal cannot be connected.
    void UpdateAfterChildrenLoading() override;
    // Finds the save popup below the root; throws std::runtime_error without one.
    void InitAfterAllGUILoaded(DeclarativeUI::SmartComponent* root) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    void OnPresetListChanged() override;
    void OnPresetChanged() override;
    void OnSlotChanged(const PresetDataId& id, bool isSlot) override;

    // Saves the part whose save button was pressed under the confirmed identity.
    void OnPresetConfirmed(const PresetDataId& id) override;

    // Loads the preset of the named loader onto every part of its group.
    void LoadGroupPreset(const std::string& loaderName);
    // direction +1: the next selectable group becomes active, -1: the previous.
    void StepActiveGroup(int direction);
    // Groups the parts by preset name and resets the active group.
    void NumberGroups();
    void SendGroupState();
    // The parts' presets into the manager's children list.
    void StoreGroupPresets();

    const std::vector<PartRecord>& GetParts() const { return mParts; }
    int GetActiveGroup() const { return mActiveGroup; }
    int GetChildCount() const { return mChildCount; }
    int GetBuilderSlot() const { return mSlot; }
    int GetSavingPart() const { return mSavingPart; }
    PresetSavePopup* GetSavePopup() const { return mSavePopup; }

private:
    // The preset the panel edits, and the presets of its parts.
    PresetDataId GetReferencePreset();
    std::vector<PresetDataId> GetPartPresets();
    // Per group number 0 .. parts - 1, the index of its first part, -1 when free.
    std::vector<int> MakeGroupTable() const;
    bool IsSelectableGroup(const std::vector<int>& table, int group) const;
    PartRecord* FindPartOf(const DeclarativeUI::SmartComponent* component);
    void StepLoader(PartRecord& part, bool forwards);
    void OpenSavePopup(PartRecord& part);
    void ShowGroupMenu(PartRecord& part);
    void AssignGroup(PartRecord& part, int group, const std::vector<int>& table);
    void ShowGroupNumber(PartRecord& part);

    IPresetManager& mPresetManager;
    PresetSavePopup* mSavePopup = nullptr;
    int mSavingPart = -1;
    int mSlot;
    std::vector<PartRecord> mParts;
    int mChildCount;
    int mActiveGroup = -1;
    DeclarativeUI::Signal<void(int, int)> mChildrenStateChanged;
    DeclarativeUI::Signal<void(const std::string&)> mGroupPresetNameChanged;
    DeclarativeUI::Signal<void(const std::string&)> mGroupIdChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetMultiLoaderComponent)
};
} // namespace Quindel::JuceQuindelLib
