/*
 * Supplies the emitting and recording components, the builder that knows them as elements, and the
 * fixture the action tests derive from. A test builds a description in which connect elements join
 * a signal to a slot; a journal component then appends the call to the fixture's mJournal, where
 * the test reads it. The builder holds references to the fixture's name table and journal, so
 * builder and component tree are torn down, in that order, before either goes.
 */
#include "ActionsTestSupport.h"

#include "LogLines.h"

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

EmitterComponent::EmitterComponent(const std::string& name) : SmartComponent(name)
{
    // The addresses of the component's own members are registered, so a registered signal is valid
    // only as long as the component lives.
    RegisterSignal(SignalFor(kSignalVoid), kSignalVoid, &mVoid);
    RegisterSignal(SignalFor(kSignalInt), kSignalInt, &mInt);
    RegisterSignal(SignalFor(kSignalIntInt), kSignalIntInt, &mIntInt);
    RegisterSignal(SignalFor(kSignalIntFloat), kSignalIntFloat, &mIntFloat);
    RegisterSignal(SignalFor(kSignalString), kSignalString, &mString);
    RegisterSignal(SignalFor(kSignalStringInt), kSignalStringInt, &mStringInt);
}

std::string EmitterComponent::SignalFor(SignalType type)
{
    // The number of the type makes the name, so kSignalStringInt gives "Emit6". Renumbering
    // SignalType would break descriptions that spell out a name such as "Emit0".
    return "Emit" + std::to_string(static_cast<int>(type));
}

JournalComponent::JournalComponent(const std::string& name, std::vector<std::string>& journal)
    : SmartComponent(name), mJournal(journal)
{
    // The lambda captures nothing, so each slot below can hold its own copy after the constructor
    // has returned.
    const auto slot = [](SignalType type) { return ProbeComponent::SlotFor(type); };
    RegisterSlot(slot(kSignalVoid), kSignalVoid, Slot<void()>([this, slot]() { Write(slot(kSignalVoid) + "()"); }));
    RegisterSlot(
        slot(kSignalInt), kSignalInt,
        Slot<void(int)>([this, slot](int value) { Write(slot(kSignalInt) + "(" + std::to_string(value) + ")"); }));
    RegisterSlot(slot(kSignalString), kSignalString,
                 Slot<void(const std::string&)>([this, slot](const std::string& text)
                                                { Write(slot(kSignalString) + "(" + text + ")"); }));
    RegisterSlot(slot(kSignalStringInt), kSignalStringInt,
                 Slot<void(const std::string&, int)>(
                     [this, slot](const std::string& text, int value)
                     { Write(slot(kSignalStringInt) + "(" + text + "," + std::to_string(value) + ")"); }));
}

void JournalComponent::mouseDown(const juce::MouseEvent& event)
{
    // The line is written before the base class handles the press, so it precedes whatever that
    // handling adds to the journal.
    Write("down");
    SmartComponent::mouseDown(event);
}

void JournalComponent::mouseDrag(const juce::MouseEvent& event)
{
    Write("drag");
    SmartComponent::mouseDrag(event);
}

void JournalComponent::mouseUp(const juce::MouseEvent& event)
{
    Write("up");
    SmartComponent::mouseUp(event);
}

void JournalComponent::Write(const std::string& what)
{
    mJournal.push_back(getName().toStdString() + " " + what);
}

std::string ConnectFromEmitter(SignalType type, const std::string& dest, const std::string& slot,
                               const std::string& emitter)
{
    const std::string signal = EmitterComponent::SignalFor(type);
    return "<connect title=\"" + emitter + "_" + signal + "_" + dest + "_" + slot + "\" src=\"" + emitter +
           "\" signal=\"" + signal + "\" dest=\"" + dest + "\" slot=\"" + slot + "\"/>";
}

ActionsBuilder::ActionsBuilder(IMidiAssignmentManager& midi, SmartComponent& root, RecordingParameterModel& model,
                               const std::map<std::string, std::int32_t>& names, std::vector<std::string>& journal,
                               IPresetManager* presetManager)
    : KitBuilder(midi, root, model, presetManager), mNames(names)
{
    // The factory keeps a reference to the journal, not a copy, so the vector must outlive the
    // builder and the journal components it makes.
    GetElementRegistry().Register("journal",
                                  {[&journal](const ElementFactoryInput& input) -> std::unique_ptr<SmartComponent>
                                   { return std::make_unique<JournalComponent>(input.mTitle, journal); },
                                   true});
    GetElementRegistry().Register("emitter", {[](const ElementFactoryInput& input) -> std::unique_ptr<SmartComponent>
                                              { return std::make_unique<EmitterComponent>(input.mTitle); },
                                              true});
}

std::int32_t ActionsBuilder::GetParamIdFromName(const std::string& componentName, const std::string& paramName,
                                                bool& isInternal)
{
    const auto found = mNames.find(paramName);
    // The table wins over the decimal reading, and a hit returns without touching isInternal.
    if (found != mNames.end())
        return found->second;
    return KitBuilder::GetParamIdFromName(componentName, paramName, isInternal);
}

ActionsBuildTest::ActionsBuildTest()
{
    // No preset manager is handed over here: a fixture that sets mPresetManager must call
    // FreshBuilder for the actions to get it.
    mBuilder = std::make_unique<ActionsBuilder>(mMidi, mRoot, mModel, mNames, mJournal);
}

ActionsBuildTest::~ActionsBuildTest()
{
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

void ActionsBuildTest::FreshBuilder()
{
    // Log and journal are emptied only after the old builder and tree are gone, so nothing written
    // during their destruction reaches the next case. The parameter model and mNames are not reset
    // here.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
    mWidgets.mEnvironment.mLog.mLines.clear();
    mJournal.clear();
    mBuilder = std::make_unique<ActionsBuilder>(mMidi, mRoot, mModel, mNames, mJournal, mPresetManager);
}

std::vector<std::string> ActionsBuildTest::Logged(const std::string& category, const std::string& level) const
{
    return DeclarativeUI::Testing::LoggedMessages(mWidgets.mEnvironment.mLog, category, level);
}

std::string EmitterAndJournals(const std::vector<std::string>& names)
{
    std::string components = "<emitter title=\"emitter\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>";
    for (const std::string& name : names)
        components += "<journal title=\"" + name + "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>";
    return components;
}
} // namespace Quindel::JuceQuindelLib::Testing
