/*
 * Owns the samples and event lists of one test block and keeps the data record pointing at them,
 * ready to be passed to Process.
 */
#pragma once

#include "corrinv/ProcessorRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quindel::Processor::Test
{
// A caller's block of two channels with its input and output lists.
struct CallerBlock
{
    // Samples start at -1, so a frame that Process never writes can be told from silence.
    explicit CallerBlock(uint32_t frames) : left(frames, -1.0f), right(frames, -1.0f)
    {
        outputs = {left.data(), right.data()};
        data.outputs = outputs.data();
        data.outputCount = 2;
        data.frames = frames;
    }
    void SetMidi(std::vector<ProcessorEvent> events)
    {
        // The vector is stored first and its pointer taken afterwards, so the record refers to
        // storage that lives as long as the block.
        midi = std::move(events);
        data.midi = midi.data();
        data.midiCount = static_cast<uint32_t>(midi.size());
    }
    void SetChanges(std::vector<ParameterChange> records)
    {
        changes = std::move(records);
        data.parameterChanges = changes.data();
        data.parameterChangeCount = static_cast<uint32_t>(changes.size());
    }

    std::vector<float> left;
    std::vector<float> right;
    std::array<float*, 2> outputs{};
    std::vector<ProcessorEvent> midi;
    std::vector<ParameterChange> changes;
    ProcessData data;
};

inline ProcessorEvent Midi(uint8_t status, uint8_t data1, uint8_t data2, int32_t frame = 0)
{
    // Midi(0x90, 60, 100) packs to 0x90 | 60 << 8 | 100 << 16 = 0x643C90.
    return ProcessorEvent{static_cast<uint32_t>(status | data1 << 8 | data2 << 16), frame, 0};
}
} // namespace Quindel::Processor::Test
