/*
 * Checks which report the processor hands out next and what it contains. Tests feed
 * ProcessorReports with parameter sets, key colours, key states or tooltips, then take the results
 * and compare ids, values and order. Parameter reports draw their current values from a fake
 * source that the tests can alter. A new object has its first poll pending, which lists every
 * polled value, so tests interested in other parameter reports drain it first. Events and tooltips
 * have their own take calls, which answer false when nothing waits.
 */
#include "processor/ProcessorReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Quindel::Processor;

namespace
{
// Filter values are index / 1000 unless set; feedback values are set per index.
class FakeValues : public ReportValueSource
{
public:
    float GetFilterValue(uint32_t index) override
    {
        const auto found = filter.find(index);
        return found != filter.end() ? found->second : index / 1000.0f;
    }
    // An index that was not set is inserted by the map with 0, so feedback values start at 0.
    float GetFeedbackValue(uint32_t index) override { return feedback[index]; }

    std::map<uint32_t, float> filter;
    std::map<uint32_t, float> feedback;
};

// Both ends are included: Range(48, 69) has 22 ids. A first above last gives an empty list.
std::vector<uint32_t> Range(uint32_t first, uint32_t last)
{
    std::vector<uint32_t> ids;
    for (uint32_t id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// Keeps the order of the parts, which matters because the reports are compared element by element.
std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

class ProcessorReportsTest : public testing::Test
{
protected:
    // Ids of the next parameter report; checks every value is the filter's or
    // the feedback value and the frame offset 0.
    std::vector<uint32_t> NextIds()
    {
        ParameterChange* list = nullptr;
        uint32_t count = 99;
        // The call answers true even with nothing to report; an empty report shows as a count of
        // 0, which must replace the 99.
        EXPECT_TRUE(reports.TakeParameterChanges(values, &list, &count));
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < count; ++i)
        {
            ids.push_back(list[i].index);
            EXPECT_EQ(list[i].sampleOffset, 0);
            // Ids 1013 to 1024 and those from 1030 up don't come from the filter, so their values
            // are not compared here. Not-a-number values are skipped as well, since they never
            // equal themselves.
            const bool filterValue = list[i].index < 1013 || (list[i].index > 1024 && list[i].index < 1030);
            if (filterValue && !std::isnan(list[i].value))
            {
                EXPECT_EQ(list[i].value, values.GetFilterValue(list[i].index));
            }
        }
        return ids;
    }

    // Uses up the first poll, after which a call returns nothing until something changes.
    void DrainPoll() { NextIds(); }

    FakeValues values;
    ProcessorReports reports;
};
} // namespace

TEST_F(ProcessorReportsTest, EffectDumpsReportTheLineAndTheTypeGroup)
{
    struct Case
    {
        uint32_t selector;
        float value;
        std::vector<uint32_t> ids;
    };
    // For 249 and 344 the rows fit the value times 5, rounded, as the type: 0.4 gives 2 and adds
    // 280 to 289 and 332, whichever of the two selectors was set. Type 0 and not a number add no
    // group, leaving the selector's own line.
    const std::vector<Case> cases = {
        {249, 0.4f, Join({Range(48, 69), Range(280, 289), {332}})},
        {249, 0.0f, Range(48, 69)},
        {344, 0.2f, Join({Range(70, 91), Range(260, 269), Range(329, 331)})},
        {344, 0.6f, Join({Range(70, 91), Range(300, 309), Range(334, 338)})},
        {249, 0.8f, Join({Range(48, 69), Range(310, 319), Range(339, 342)})},
        {249, 1.0f, Join({Range(48, 69), Range(320, 329), {343}})},
        {249, 0.3f, Join({Range(48, 69), Range(280, 289), {332}})}, // 1.5 rounds away from zero
        {249, std::numeric_limits<float>::quiet_NaN(), Range(48, 69)},
        {980, 0.0f, Join({Range(189, 199), Range(981, 994)})},
        {995, 0.0f, Join({Range(200, 210), Range(996, 1009)})},
        {589, 0.0f, Range(482, 513)},
    };
    DrainPoll();
    for (const Case& c : cases)
    {
        reports.NoteParameterSet(c.selector, c.value);
        EXPECT_EQ(NextIds(), c.ids) << c.selector << " at " << c.value;
        // All cases share one object, so this also proves that nothing is left over for the next
        // case.
        EXPECT_TRUE(NextIds().empty()) << "the call after a dump polls";
    }
}

TEST_F(ProcessorReportsTest, OnlyOneReportGoesOutPerCallInPrecedence)
{
    DrainPoll();
    // Noted in the reverse of the expected order, so the order of the results can't stem from the
    // order of the calls.
    reports.ReportKeyColour(3, 1);
    reports.NoteParameterSet(589, 1.0f);
    reports.NoteParameterSet(995, 1.0f);
    reports.NoteParameterSet(249, 0.0f);
    values.filter[974] = 0.75f; // changes the poll, which must wait
    EXPECT_EQ(NextIds(), Range(48, 69));
    // 25 is the dump of 995: 11 ids from 200 to 210 and 14 from 996 to 1009.
    EXPECT_EQ(NextIds().size(), 25u);
    EXPECT_EQ(NextIds(), Range(482, 513));
    // One changed key sends the colours of all 128 keys, from 1030 to 1157.
    EXPECT_EQ(NextIds(), Range(1030, 1157));
    EXPECT_EQ(NextIds(), (std::vector<uint32_t>{974}));
    EXPECT_TRUE(NextIds().empty());
}

TEST_F(ProcessorReportsTest, PollReportsChangedAndNotANumberValues)
{
    // The sequence is part of the check: later polls list changed values in this same order.
    const std::vector<uint32_t> all = {974,  973,  235,  234,  1022, 1021, 1024, 1023,
                                       1014, 1013, 1016, 1015, 1018, 1017, 1020, 1019};
    EXPECT_EQ(NextIds(), all) << "the first poll reports every value";
    EXPECT_TRUE(NextIds().empty());
    values.feedback[1013] = 0.5f;
    values.filter[235] = std::numeric_limits<float>::quiet_NaN();
    ParameterChange* list = nullptr;
    uint32_t count = 0;
    ASSERT_TRUE(reports.TakeParameterChanges(values, &list, &count));
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(list[0].index, 235u);
    // 1013 was altered first but comes second, since the poll reaches 235 earlier.
    EXPECT_EQ(list[1].index, 1013u);
    EXPECT_EQ(list[1].value, 0.5f);
    EXPECT_EQ(NextIds(), (std::vector<uint32_t>{235})) << "not a number always differs";
}

TEST_F(ProcessorReportsTest, KeyColoursFromTheModelAreReportedOnce)
{
    DrainPoll();
    EXPECT_TRUE(reports.ReportKeyColour(60, 300));
    // Colours are kept as one byte: 300 - 256 = 44. Keys outside 0 to 127 are refused below.
    EXPECT_EQ(reports.GetKeyColour(60), 44);
    EXPECT_FALSE(reports.ReportKeyColour(128, 1));
    EXPECT_FALSE(reports.ReportKeyColour(-1, 1));
    ParameterChange* list = nullptr;
    uint32_t count = 0;
    ASSERT_TRUE(reports.TakeParameterChanges(values, &list, &count));
    ASSERT_EQ(count, 128u);
    // The id is 1030 plus the key: 1030 + 60 = 1090.
    EXPECT_EQ(list[60].index, 1090u);
    EXPECT_EQ(list[60].value, 44.0f);
    EXPECT_TRUE(NextIds().empty());
    reports.StoreKeyColour(10, 3);
    EXPECT_EQ(reports.GetKeyColour(10), 3);
    EXPECT_TRUE(NextIds().empty()) << "a colour set as a parameter is not reported";
}

TEST_F(ProcessorReportsTest, OutputEventsAreQueuedUpToCapacity)
{
    ProcessorEvent* list = nullptr;
    uint32_t count = 0;
    EXPECT_FALSE(reports.TakeOutputEvents(&list, &count));
    EXPECT_EQ(list, nullptr);
    EXPECT_TRUE(reports.QueueKeyState(64, true));
    // Just the low seven bits of the key count: 192 becomes 64, as the second event shows.
    EXPECT_TRUE(reports.QueueKeyState(64 + 128, false));
    ASSERT_TRUE(reports.TakeOutputEvents(&list, &count));
    ASSERT_EQ(count, 2u);
    // Key down is sent as a note-on with velocity 64, key up as a note-off with velocity 0.
    EXPECT_EQ(list[0].midi, 0x90u | 64u << 8 | 64u << 16);
    EXPECT_EQ(list[0].sampleOffset, 0);
    EXPECT_EQ(list[0].kind, 3u);
    EXPECT_EQ(list[1].midi, 0x80u | 64u << 8);
    EXPECT_FALSE(reports.TakeOutputEvents(&list, &count));

    // Held on to while the queue fills up again, to show that new events don't overwrite a list
    // already taken.
    ProcessorEvent* handedOut = nullptr;
    EXPECT_TRUE(reports.QueueKeyState(1, true));
    ASSERT_TRUE(reports.TakeOutputEvents(&handedOut, &count));
    for (int i = 0; i < ProcessorReports::kOutputEventCapacity; ++i)
        EXPECT_TRUE(reports.QueueKeyState(2, true));
    EXPECT_FALSE(reports.QueueKeyState(3, true)) << "beyond capacity the event is dropped";
    EXPECT_EQ(handedOut[0].midi & 0xFF00, 1u << 8) << "the handed-out list stays intact";
    ASSERT_TRUE(reports.TakeOutputEvents(&list, &count));
    EXPECT_EQ(count, 128u);
    // The last place still holds key 2, so the refused key 3 replaced nothing.
    EXPECT_EQ(list[127].midi, 0x90u | 2u << 8 | 64u << 16);
}

TEST_F(ProcessorReportsTest, TooltipIsReportedOnceAsAPaddedText)
{
    DataParameter* list = nullptr;
    uint32_t count = 0;
    EXPECT_FALSE(reports.TakeDataParameterChanges(&list, &count));
    // The long text comes first so that leftovers of it would show behind the shorter one that
    // replaces it.
    reports.SetTooltip(std::string(300, 'x').c_str());
    reports.SetTooltip("814.00 Hz");
    ASSERT_TRUE(reports.TakeDataParameterChanges(&list, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(list->id, 1025u);
    EXPECT_EQ(list->size, 256u);
    const auto* bytes = static_cast<const char*>(list->data);
    EXPECT_STREQ(bytes, "814.00 Hz");
    // The text takes bytes 0 to 8; the rest of the fixed 256 bytes must be zero.
    for (int i = 9; i < 256; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_FALSE(reports.TakeDataParameterChanges(&list, &count));
    reports.SetTooltip(std::string(300, 'y').c_str());
    ASSERT_TRUE(reports.TakeDataParameterChanges(&list, &count));
    // Of 300 characters 255 remain, which leaves the last byte for the terminator.
    EXPECT_EQ(std::string(static_cast<const char*>(list->data)), std::string(255, 'y'));
}
