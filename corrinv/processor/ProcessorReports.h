#pragma once

#include "corrinv/ProcessorRecords.h"
#include "mapping/CorrinParameterLayout.h"

#include <array>
#include <cstdint>

namespace Quindel::Processor
{
// What the reports read of the audio filter.
class ReportValueSource
{
public:
    // The filter's value of a parameter, without the host transform.
    virtual float GetFilterValue(uint32_t index) = 0;
    // A read-only feedback value (Nebrix position, LFO lamp, sequencer step).
    virtual float GetFeedbackValue(uint32_t index) = 0;

protected:
    ~ReportValueSource() = default;
};

// The processor's report state: key colours, pending dumps, the tooltip, the
// poll of changing values and the queue of output note events. One report
// list is handed out per call and stays valid until the same report is asked
// again.
class ProcessorReports
{
public:
    static constexpr int kKeyCount = kKeyColourCount;
    static constexpr uint32_t kFirstKeyColourIndex = Quindel::Processor::kFirstKeyColourIndex;
    static constexpr uint32_t kTooltipTextId = 1025;
    static constexpr int kTooltipSize = 256;
    static constexpr int kOutputEventCapacity = 128;
    static constexpr int kPollCount = 16;
    static constexpr int kListCapacity = 256;
    static constexpr uint32_t kNoteEventKind = 3;

    ProcessorReports();

    // Set through the key-colour parameters: no report follows.
    void StoreKeyColour(int key, uint8_t colour);
    uint8_t GetKeyColour(int key) const { return mKeyColours[key]; }
    // From the program model: reported as 128 parameters at the next call.
    // False for a key outside 0..127.
    bool ReportKeyColour(int key, int colour);
    // Queues a note event for the host; false (dropped) when the queue is full.
    bool QueueKeyState(int key, bool on);

    // Records the dump that a parameter change asks for (filter value v).
    void NoteParameterSet(uint32_t index, float value);
    // Makes the tooltip pending with the given text (at most 255 characters).
    void SetTooltip(const char* text);

    bool TakeParameterChanges(ReportValueSource& values, ParameterChange** list, uint32_t* count);
    bool TakeDataParameterChanges(DataParameter** list, uint32_t* count);
    bool TakeOutputEvents(ProcessorEvent** list, uint32_t* count);

private:
    void Append(uint32_t index, float value);
    void AppendFilterValues(ReportValueSource& values, uint32_t first, uint32_t last);
    void FillEffectDump(ReportValueSource& values);
    void FillMasterEffectDump(ReportValueSource& values);
    void FillKeyColours();
    void FillPoll(ReportValueSource& values);
    void Poll(int slot, uint32_t index, float value);

    std::array<uint8_t, kKeyCount> mKeyColours{};
    bool mKeyColoursChanged = false;
    int mEffectDump = 0;
    int mEffectType = 0;
    int mMasterEffectDump = 0;
    bool mSequencerDump = false;
    bool mTooltipPending = false;
    std::array<char, kTooltipSize> mTooltipText{};
    DataParameter mTooltipRecord;
    std::array<float, kPollCount> mPollCache{};
    std::array<ParameterChange, kListCapacity> mList{};
    uint32_t mListCount = 0;
    // Filled while the other is handed out, so a handed-out list stays intact.
    std::array<std::array<ProcessorEvent, kOutputEventCapacity>, 2> mOutputEvents{};
    int mFillingEvents = 0;
    uint32_t mQueuedEvents = 0;
};
} // namespace Quindel::Processor
