/*
 * Turns caller blocks of any length into callbacks of exactly 32 frames. Each round takes the
 * frames that still fit into the current block, moves their events into the sub-block's lists and
 * copies the same stretch of the previously rendered block to the caller. When the block is full,
 * the callback renders the next one into those buffers. The block position, the collected events
 * and the rendered samples must be kept between calls, because a block may be filled by several of
 * them.
 */
#include "processor/Rebufferize.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Quindel::Processor
{
namespace
{
constexpr int kChannels = static_cast<int>(kRebufferizeOutputCount);

void ReportOversizedList(uint32_t count)
{
    std::printf("/=====================================================\n");
    std::printf("/============%u==%u===\n", count, kRebufferizeListCapacity);
    std::printf("/=====================================================\n");
}

// Both record kinds keep their frame offset in the second word.
template <typename Record>
void MoveWindow(const Record* records, uint32_t recordCount, Record* target, uint32_t& targetCount, uint32_t total,
                uint32_t start, uint32_t length, int position)
{
    // An oversized list is only reported here; the loop still goes through it and stops adding
    // once the target is full.
    if (recordCount >= kRebufferizeListCapacity)
        ReportOversizedList(recordCount);
    // Signed 64-bit values keep start + length from wrapping and let it be compared with the
    // signed frame offsets.
    const int64_t windowStart = start;
    const int64_t windowEnd = windowStart + length;
    for (uint32_t i = 0; i < recordCount; ++i)
    {
        const int64_t frame = records[i].sampleOffset;
        int64_t moved = 0;
        // With a window starting at 32 and position 0, frame 40 moves to 8. A late record waits
        // for the last window: for 100 caller frames cut from position 0 that is 96..100, so frame
        // 150 moves to 0 + (100 - 96) - 1 = 3.
        if (frame >= windowStart && frame < windowEnd)
            moved = frame - windowStart + position;
        else if (frame >= total && windowEnd >= total)
            moved = position + (static_cast<int64_t>(total) - windowStart) - 1;
        else
            continue;
        if (targetCount >= kRebufferizeListCapacity)
            continue; // a full block keeps the records it has
        target[targetCount] = records[i];
        target[targetCount].sampleOffset = static_cast<int32_t>(moved);
        ++targetCount;
    }
}

void MoveEvents(const ProcessData& caller, ProcessData& subBlock, uint32_t start, uint32_t length, int position)
{
    // The sub-block's counts are not reset here, so events from an earlier call that filled part
    // of this block stay in front.
    RebufferizeEvents(caller.parameterChanges, caller.parameterChangeCount, subBlock.parameterChanges,
                      subBlock.parameterChangeCount, caller.frames, start, length, position);
    RebufferizeEvents(caller.midi, caller.midiCount, subBlock.midi, subBlock.midiCount, caller.frames, start, length,
                      position);
}

void CopyOut(const ProcessData& caller, const ProcessData& block, int position, uint32_t offset, uint32_t frames)
{
    for (int channel = 0; channel < kChannels; ++channel)
        std::memcpy(caller.outputs[channel] + offset, block.outputs[channel] + position, frames * sizeof(float));
}

bool RunCallback(const BlockCallback& callback, const ProcessData& subBlock)
{
    try
    {
        return callback(subBlock);
    }
    catch (const std::exception& error)
    {
        // Rethrown as a runtime_error with the same text, so callers of Rebufferize meet one
        // exception type, whatever the callback threw.
        throw std::runtime_error(error.what());
    }
    catch (...)
    {
        throw std::runtime_error(
            "Uknown error occured in call to process function callback from Rebufferize, in Utilities");
    }
}

void TakeHeader(const ProcessData& caller, ProcessData& record)
{
    record.reserved0 = caller.reserved0;
    record.sampleRate = caller.sampleRate;
    record.tempo = caller.tempo;
    record.reserved1 = caller.reserved1;
    record.inputCount = kRebufferizeInputCount;
    record.outputCount = kRebufferizeOutputCount;
    // The callback sees the fixed block length, not the caller's frame count.
    record.frames = kRebufferizeBlockFrames;
}
} // namespace

void RebufferizeEvents(const ProcessorEvent* records, uint32_t recordCount, ProcessorEvent* target,
                       uint32_t& targetCount, uint32_t total, uint32_t start, uint32_t length, int position)
{
    MoveWindow(records, recordCount, target, targetCount, total, start, length, position);
}

void RebufferizeEvents(const ParameterChange* records, uint32_t recordCount, ParameterChange* target,
                       uint32_t& targetCount, uint32_t total, uint32_t start, uint32_t length, int position)
{
    MoveWindow(records, recordCount, target, targetCount, total, start, length, position);
}

bool Rebufferize(ProcessData& caller, ProcessData& subBlock, ProcessData& block, int& blockPosition,
                 const BlockCallback& callback)
{
    // Both channel checks come before anything is changed, so a refused block leaves the position
    // and the event lists as they were.
    if (caller.inputCount != kRebufferizeInputCount)
    {
        std::printf("Data input (%u) bigger than rebufferize init (%u) in Utilities\n", caller.inputCount,
                    kRebufferizeInputCount);
        return false;
    }
    if (caller.outputCount != kRebufferizeOutputCount)
    {
        std::printf("Data output (%u) not equal to rebufferize init (%u) in Utilities\n", caller.outputCount,
                    kRebufferizeOutputCount);
        return false;
    }
    TakeHeader(caller, subBlock);
    TakeHeader(caller, block);
    subBlock.inputs = nullptr;

    uint32_t remaining = caller.frames;
    uint32_t offset = 0;
    while (remaining > 0)
    {
        // From position 0, a call with 100 frames runs three callbacks and leaves position 4; the
        // next call then starts with a space of 28.
        const auto space = static_cast<uint32_t>(kRebufferizeBlockFrames - blockPosition);
        // Strictly less: frames that exactly fill the block complete it now, not at the next call.
        if (remaining < space)
        {
            MoveEvents(caller, subBlock, offset, remaining, blockPosition);
            CopyOut(caller, block, blockPosition, offset, remaining);
            blockPosition += static_cast<int>(remaining);
            break;
        }
        MoveEvents(caller, subBlock, offset, space, blockPosition);
        // Must come before the callback, which gets these same buffers as its outputs and
        // overwrites them.
        CopyOut(caller, block, blockPosition, offset, space);
        for (int channel = 0; channel < kChannels; ++channel)
            subBlock.outputs[channel] = block.outputs[channel];
        const bool answered = RunCallback(callback, subBlock);
        // Cleared before the answer is looked at, so the events of a block the callback refused
        // are not given to the next one.
        subBlock.parameterChangeCount = 0;
        subBlock.midiCount = 0;
        if (!answered)
            return false;
        remaining -= space;
        offset += space;
        blockPosition = 0;
    }
    return true;
}
} // namespace Quindel::Processor
