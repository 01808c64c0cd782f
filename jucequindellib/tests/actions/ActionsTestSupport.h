#pragma once

#include "WidgetBuild.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Signals/SignalType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A component with one signal per type the actions' slots take, "Emit0"
// (void), "Emit1" (int), "Emit2" (int, int), "Emit3" (int, float), "Emit4"
// (text) and "Emit6" (text, int); "connect" elements wire them to an action.
class EmitterComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit EmitterComponent(const std::string& name);

    static std::string SignalFor(DeclarativeUI::SignalType type);

    DeclarativeUI::Signal<void()> mVoid;
    DeclarativeUI::Signal<void(int)> mInt;
    DeclarativeUI::Signal<void(int, int)> mIntInt;
    DeclarativeUI::Signal<void(int, float)> mIntFloat;
    DeclarativeUI::Signal<void(const std::string&)> mString;
    DeclarativeUI::Signal<void(const std::string&, int)> mStringInt;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EmitterComponent)
};

// Writes into one journal shared by every instance, as "<name> <what>": its
// slots "Record0" (void), "Record1" (int), "Record4" (text) and "Record6"
// (text, int) as "<slot>(<arguments>)", and its presses, drags and releases
// as "down", "drag" and "up".
class JournalComponent : public DeclarativeUI::SmartComponent
{
public:
    JournalComponent(const std::string& name, std::vector<std::string>& journal);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void Write(const std::string& what);

    std::vector<std::string>& mJournal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(JournalComponent)
};

// A "connect" element from the emitter's signal of the type to the slot of dest.
std::string ConnectFromEmitter(DeclarativeUI::SignalType type, const std::string& dest, const std::string& slot,
                               const std::string& emitter = "emitter");

// The kit's builder with the elements "emitter" and "journal", whose parameter names are
// looked up in a table first (then read as ids in decimal).
class ActionsBuilder : public KitBuilder
{
public:
    ActionsBuilder(IMidiAssignmentManager& midi, DeclarativeUI::SmartComponent& root, RecordingParameterModel& model,
                   const std::map<std::string, std::int32_t>& names, std::vector<std::string>& journal,
                   IPresetManager* presetManager = nullptr);

    std::int32_t GetParamIdFromName(const std::string& componentName, const std::string& paramName,
                                    bool& isInternal) override;

private:
    const std::map<std::string, std::int32_t>& mNames;
};

// Inline descriptions with the emitter and the named parameters.
class ActionsBuildTest : public WidgetBuildTest
{
protected:
    ActionsBuildTest();
    // The builder and the tree go before the names and the journal they use.
    ~ActionsBuildTest() override;

    // A new builder over an emptied tree, for the next build of a test; it
    // hands the actions mPresetManager.
    void FreshBuilder();
    EmitterComponent& Emitter() const { return Get<EmitterComponent>("emitter"); }
    // The action built under the title as the type; fails the test otherwise.
    template <typename Action>
    Action& GetAction(const std::string& title) const
    {
        const auto& listeners = mBuilder->GetContext().mListeners;
        const auto found = listeners.find(title);
        auto* action = found == listeners.end() ? nullptr : dynamic_cast<Action*>(found->second);
        if (action == nullptr)
            throw std::runtime_error("no action " + title + " of the asked type");
        return *action;
    }
    // The captured log messages of the category and level name ("error", ...).
    std::vector<std::string> Logged(const std::string& category, const std::string& level) const;

    std::map<std::string, std::int32_t> mNames;
    std::vector<std::string> mJournal;
    IPresetManager* mPresetManager = nullptr;
};

// "<emitter .../>" and journal components of those names, as components of a
// description.
std::string EmitterAndJournals(const std::vector<std::string>& names);
} // namespace Quindel::JuceQuindelLib::Testing
