/*
 * Supplies the modulation tests with descriptions to build, ways to drive the caches and a record
 * of what they signal. A test declares its slots' parameters, composes a description with the
 * string helpers and gets the caches from BuildCaches. SlotCaller then emits values into slots
 * found by name, while CacheSignalJournal turns the caches' change signals into text lines in
 * order of arrival. Declaring comes before building, so that the parameters are known as discrete
 * when the caches are made.
 */
#include "ModulationTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace DeclarativeUI;

CacheSignalJournal::CacheSignalJournal() = default;

// Each cache needs its own tag, which names the registered slots and starts the lines: with tag
// "a", a source change in slot 3 is written as "a src 3".
void CacheSignalJournal::Listen(ModulationsCache& cache, const std::string& tag)
{
    const std::string source = tag + "_src";
    const std::string destination = tag + "_dst";
    RegisterSlot(source, kSignalInt,
                 Slot<void(int)>([this, tag](int slot) { mLines.push_back(tag + " src " + std::to_string(slot)); }));
    RegisterSlot(destination, kSignalInt,
                 Slot<void(int)>([this, tag](int slot) { mLines.push_back(tag + " dst " + std::to_string(slot)); }));
    EXPECT_TRUE(SignalConnector(&cache, this).Connect("OneSourceChanged", source));
    EXPECT_TRUE(SignalConnector(&cache, this).Connect("OneDestinationChanged", destination));
}

std::vector<std::string> CacheSignalJournal::Take()
{
    // The swap empties the journal, so the next call gives only the lines written since this one.
    std::vector<std::string> lines;
    lines.swap(mLines);
    return lines;
}

SlotCaller::SlotCaller()
{
    RegisterSignal("Int", kSignalInt, &mInt);
    RegisterSignal("IntInt", kSignalIntInt, &mIntInt);
}

void SlotCaller::CallInt(Slots& destination, const std::string& slot, int value)
{
    SignalConnector connector(this, &destination);
    // A failed connection leaves the function here, so nothing is emitted.
    ASSERT_TRUE(connector.Connect("Int", slot)) << slot;
    mInt(value);
    // Without this, the next call would reach this slot again as well as its own.
    connector.Disconnect("Int", slot);
}

void SlotCaller::CallIntInt(Slots& destination, const std::string& slot, int first, int second)
{
    SignalConnector connector(this, &destination);
    ASSERT_TRUE(connector.Connect("IntInt", slot)) << slot;
    mIntInt(first, second);
    connector.Disconnect("IntInt", slot);
}

std::string ModulationsElement(const std::string& nbSlots, std::int32_t firstId, const std::string& extra)
{
    // Nothing is escaped, so extra must be complete attributes; the space before it is added only
    // when there is some.
    return "<modulations nb-slots=\"" + nbSlots + "\" param=\"" + std::to_string(firstId) + "\"" +
           (extra.empty() ? "" : " " + extra) + "/>";
}

std::string MultiModulations(const std::string& content)
{
    return "<multimodulations>" + content + "</multimodulations>";
}

std::string TwoCaches(const std::string& nbSlots, const std::string& extra)
{
    // The array repeats its content with BASE replaced by 1 and then 2, so "BASE00" becomes 100
    // and 200.
    return MultiModulations("<array><replace src=\"BASE\" from=\"1\" to=\"2\"/><modulations nb-slots=\"" + nbSlots +
                            "\" param=\"BASE00\"" + (extra.empty() ? "" : " " + extra) + "/></array>");
}

std::string CachesOfTwoLayouts(const std::string& first, const std::string& second)
{
    return MultiModulations("<array>" + first + "<group>" + second + "</group></array>");
}

void ModulationTest::DeclareSlots(std::int32_t firstId, int nbSlots, int paramsPerSlot, int steps)
{
    std::vector<std::string> texts;
    for (int step = 0; step < steps; ++step)
        texts.push_back("s" + std::to_string(step));
    for (int slot = 0; slot < nbSlots; ++slot)
    {
        // Only the first two parameters of a slot are declared. From 100 with 3 per slot, two
        // slots give 100, 101, 103 and 104.
        mModel.DeclareSteps(firstId + slot * paramsPerSlot, texts);
        mModel.DeclareSteps(firstId + slot * paramsPerSlot + 1, texts);
    }
}

MultiModulationsCache& ModulationTest::BuildCaches(const std::string& multiModulations, const std::string& components,
                                                   const std::string& actions)
{
    // Gives BASE a value outside the arrays that replace it.
    const std::string constants = "<constants><string name=\"BASE\" value=\"0\"/></constants>";
    const bool built =
        Build(components, actions, constants + "<sharedcomponents>" + multiModulations + "</sharedcomponents>");
    // Throwing fails the test at once; an ASSERT can't be used in a function that returns a
    // reference.
    if (!built || mBuilder->GetModulationCache() == nullptr)
        throw std::runtime_error("the build failed: " + ErrorMessage());
    return *mBuilder->GetModulationCache();
}

std::vector<std::string> ModulationTest::GuiLines(const std::string& text) const
{
    return mWidgets.mEnvironment.mLog.Matching({"| gui ", text});
}
} // namespace Quindel::JuceQuindelLib::Testing
