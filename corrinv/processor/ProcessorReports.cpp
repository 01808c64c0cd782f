/*
 * Gathers what the host has to be told and hands it out as lists of parameter changes, one text
 * record and note events. The setters only store values, raise flags or queue records; the Take
 * methods build or hand over the lists. A parameter list carries one kind of report: pending dumps
 * go first, then the key colours, and the polled values are compared only when nothing else waits.
 * The lists point into this object's own arrays and are overwritten by later calls.
 */
#include "processor/ProcessorReports.h"

#include "mapping/ParameterVocabulary.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace Quindel::Processor
{
namespace
{
constexpr uint32_t kFirstEffectType = 249;
constexpr uint32_t kSecondEffectType = 344;
constexpr uint32_t kFirstMasterEffect = 980;
constexpr uint32_t kSecondMasterEffect = 995;
constexpr uint32_t kSequencerSteps = 589;

struct IdRange
{
    uint32_t first;
    uint32_t last;
};

// The parameters of each line-effect type, keyed by type 1..5.
const std::initializer_list<IdRange> kEffectGroups[] = {
    {{260, 269}, {329, 331}}, {{280, 289}, {332, 332}}, {{300, 309}, {334, 338}},
    {{310, 319}, {339, 342}}, {{320, 329}, {343, 343}},
};

// The position in these two tables is the cache slot: the filter values use slots 0 to 3, the
// feedback values 4 to 15.
constexpr uint32_t kFilterPoll[] = {974, 973, 235, 234};
constexpr uint32_t kFeedbackPoll[] = {1022, 1021, 1024, 1023, 1014, 1013, 1016, 1015, 1018, 1017, 1020, 1019};
static_assert(std::size(kFilterPoll) + std::size(kFeedbackPoll) == ProcessorReports::kPollCount,
              "one cache entry per polled value");
} // namespace

ProcessorReports::ProcessorReports()
{
    mTooltipRecord = DataParameter{kTooltipTextId, kTooltipSize, mTooltipText.data()};
    // No parameter holds this, so the first poll reports every value.
    mPollCache.fill(std::numeric_limits<float>::quiet_NaN());
}

void ProcessorReports::StoreKeyColour(int key, uint8_t colour)
{
    // The key indexes the array directly, so it must already lie in 0..127.
    mKeyColours[key] = colour;
}

bool ProcessorReports::ReportKeyColour(int key, int colour)
{
    if (key < 0 || key >= kKeyCount)
        return false;
    mKeyColours[key] = static_cast<uint8_t>(colour & 0xFF);
    mKeyColoursChanged = true;
    return true;
}

bool ProcessorReports::QueueKeyState(int key, bool on)
{
    if (mQueuedEvents >= kOutputEventCapacity)
        return false;
    // The event packs status, note and velocity from the lowest byte up: key 60 pressed gives 0x90
    // | 60 << 8 | 64 << 16 = 0x403C90.
    const uint32_t status = on ? 0x90 : 0x80;
    const uint32_t velocity = on ? 64 : 0;
    const auto note = static_cast<uint32_t>(key & 127);
    mOutputEvents[mFillingEvents][mQueuedEvents++] =
        ProcessorEvent{status | note << 8 | velocity << 16, 0, kNoteEventKind};
    return true;
}

void ProcessorReports::NoteParameterSet(uint32_t index, float value)
{
    switch (index)
    {
    case kFirstEffectType:
    case kSecondEffectType:
        // One effect dump is held at a time, so a later type change replaces one that has not been
        // taken yet.
        mEffectDump = index == kFirstEffectType ? 1 : 2;
        // The filter value holds the type in fifths: 0.6 * 5 gives type 3.
        mEffectType = NearestInteger(static_cast<double>(value) * 5.0);
        break;
    case kFirstMasterEffect: mMasterEffectDump = 1; break;
    case kSecondMasterEffect: mMasterEffectDump = 2; break;
    case kSequencerSteps: mSequencerDump = true; break;
    default: break;
    }
}

void ProcessorReports::SetTooltip(const char* text)
{
    mTooltipPending = true;
    // The record always spans all 256 bytes, so clearing them first keeps the tail of a longer
    // earlier text out of the report. The text itself is cut at 255 characters to leave room for
    // its NUL.
    mTooltipText.fill(0);
    std::snprintf(mTooltipText.data(), mTooltipText.size(), "%s", text);
}

bool ProcessorReports::TakeParameterChanges(ReportValueSource& values, ParameterChange** list, uint32_t* count)
{
    mListCount = 0;
    if (mEffectDump != 0)
        FillEffectDump(values);
    else if (mMasterEffectDump != 0)
        FillMasterEffectDump(values);
    else if (mSequencerDump)
    {
        AppendFilterValues(values, 482, 513);
        mSequencerDump = false;
    }
    else if (mKeyColoursChanged)
        FillKeyColours();
    else
        FillPoll(values);
    *list = mList.data();
    *count = mListCount;
    // True also when the poll found no change; the count is then 0.
    return true;
}

bool ProcessorReports::TakeDataParameterChanges(DataParameter** list, uint32_t* count)
{
    if (!mTooltipPending)
        return false;
    mTooltipPending = false;
    *list = &mTooltipRecord;
    *count = 1;
    return true;
}

bool ProcessorReports::TakeOutputEvents(ProcessorEvent** list, uint32_t* count)
{
    if (mQueuedEvents == 0)
        return false;
    *list = mOutputEvents[mFillingEvents].data();
    *count = mQueuedEvents;
    // New events now go into the other array. The list just handed out is not written again before
    // a later call has handed out that other one.
    mFillingEvents = 1 - mFillingEvents;
    mQueuedEvents = 0;
    return true;
}

void ProcessorReports::Append(uint32_t index, float value)
{
    // Entries past the capacity are dropped. The longest list built here is the 128 key colours,
    // half of the 256 entries.
    if (mListCount < kListCapacity)
        mList[mListCount++] = ParameterChange{index, 0, value};
}

void ProcessorReports::AppendFilterValues(ReportValueSource& values, uint32_t first, uint32_t last)
{
    for (uint32_t index = first; index <= last; ++index)
        Append(index, values.GetFilterValue(index));
}

void ProcessorReports::FillEffectDump(ReportValueSource& values)
{
    // Each slot's common parameters are 22 in a row: dump 1 reports 48..69, dump 2 reports 70..91.
    const uint32_t shift = 22 * static_cast<uint32_t>(mEffectDump - 1);
    AppendFilterValues(values, 48 + shift, 69 + shift);
    // Type 0, or a number above 5, has no group of its own and reports the common values alone.
    if (mEffectType >= 1 && mEffectType <= static_cast<int>(std::size(kEffectGroups)))
    {
        for (const IdRange& range : kEffectGroups[mEffectType - 1])
            AppendFilterValues(values, range.first, range.last);
    }
    mEffectDump = 0;
}

void ProcessorReports::FillMasterEffectDump(ReportValueSource& values)
{
    const auto k = static_cast<uint32_t>(mMasterEffectDump - 1);
    // For the second effect k is 1, which gives 200..210 here and 996..1009 below.
    AppendFilterValues(values, 189 + 11 * k, 199 + 11 * k);
    AppendFilterValues(values, 981 + 15 * k, 994 + 15 * k);
    mMasterEffectDump = 0;
}

void ProcessorReports::FillKeyColours()
{
    for (int key = 0; key < kKeyCount; ++key)
        Append(kFirstKeyColourIndex + key, static_cast<float>(mKeyColours[key]));
    mKeyColoursChanged = false;
}

void ProcessorReports::FillPoll(ReportValueSource& values)
{
    int slot = 0;
    for (const uint32_t index : kFilterPoll)
        Poll(slot++, index, values.GetFilterValue(index));
    for (const uint32_t index : kFeedbackPoll)
        Poll(slot++, index, values.GetFeedbackValue(index));
}

void ProcessorReports::Poll(int slot, uint32_t index, float value)
{
    const float cached = mPollCache[slot];
    // A NaN in the cache marks a value not reported yet, so the first poll appends all 16. A value
    // that is itself NaN is reported at every poll.
    if (value != cached || std::isnan(value) || std::isnan(cached))
        Append(index, value);
    mPollCache[slot] = value;
}
} // namespace Quindel::Processor
