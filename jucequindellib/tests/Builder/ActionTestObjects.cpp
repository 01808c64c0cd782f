/*
 * Supplies the probe objects that tests of the actions section connect and fire.
 * RegisterActionProbes hooks both kinds into a builder: "probe" through its action table and
 * "noted" through the custom component factory. Their Note slots append to one shared journal, so
 * a test can emit a signal and read back who received it, in order.
 */
#include "ActionTestObjects.h"

#include "Ground/XmlTypes.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
Slot<void(const std::string&)> NoteSlot(const std::string& name, const NoteJournal& journal)
{
    // The journal pointer is captured by value, so the slot shares ownership of the record.
    return [name, journal](const std::string& text) { journal->push_back(name + " " + text); };
}
} // namespace

ProbeListener::ProbeListener(const std::string& name, bool withSlots, NoteJournal journal)
    : ISmartComponentListener(name), mJournal(std::move(journal))
{
    // Signals are registered before the early return, so a probe without slots can still be a
    // source.
    RegisterSignal("Changed", kSignalString, &mChanged);
    RegisterSignal("Ping", kSignalVoid, &mPing);
    if (!withSlots)
        return;
    RegisterSlot("Note", kSignalString, NoteSlot(name, mJournal));
    // Captures mJournal, because the journal parameter was moved from in the initializer list.
    RegisterSlot("UpdateOnColorChanged", kSignalVoid,
                 Slot<void()>([name, journal = mJournal] { journal->push_back(name + " colours"); }));
}

NotedComponent::NotedComponent(const std::string& name, NoteJournal journal) : SmartComponent(name)
{
    RegisterSlot("Note", kSignalString, NoteSlot(name, journal));
}

void RegisterActionProbes(UIBuilder& builder, ElementFactory& custom, const NoteJournal& journal)
{
    builder.GetActionRegistry().Register(
        "probe", {[journal](const ElementFactoryInput& input)
                  {
                      const Ground::XmlAttribute* slots = input.mElement.first_attribute("slots");
                      ActionOutput output;
                      output.mListener = std::make_unique<ProbeListener>(
                          input.mTitle, slots == nullptr || Ground::ValueOf(*slots) != "0", journal);
                      return output;
                  }});
    custom = [journal](const ElementFactoryInput& input) -> std::unique_ptr<SmartComponent>
    {
        if (Ground::NameOf(input.mElement) != "noted")
            return nullptr;
        return std::make_unique<NotedComponent>(input.mTitle, journal);
    };
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
