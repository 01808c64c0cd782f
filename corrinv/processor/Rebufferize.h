#pragma once

#include "corrinv/ProcessorRecords.h"

#include <cstdint>
#include <functional>

namespace Quindel::Processor
{
// Frames of the blocks the engine renders, channel counts and the capacity of
// the per-block event lists.
inline constexpr int kRebufferizeBlockFrames = 32;
inline constexpr uint32_t kRebufferizeOutputCount = 2;
inline constexpr uint32_t kRebufferizeInputCount = 0;
inline constexpr uint32_t kRebufferizeListCapacity = 16384;

// Runs once per completed block with the sub-block record; false stops the
// caller's block there.
using BlockCallback = std::function<bool(const ProcessData&)>;

// Cuts the caller's block into fixed blocks: moves its events into the
// sub-block lists, calls the callback for every completed block and copies
// the previously rendered block (held in the block record's outputs) into the
// caller's channels, so the output lags by one block. True when the whole
// caller block was consumed.
bool Rebufferize(ProcessData& caller, ProcessData& subBlock, ProcessData& block, int& blockPosition,
                 const BlockCallback& callback);

// Appends the records of one window [start, start + length) of the caller's
// list to the target, moved to the target block's frames; a record beyond the
// caller's block goes to its last frame when the window reaches that end.
// Records beyond the target's capacity are dropped.
void RebufferizeEvents(const ProcessorEvent* records, uint32_t recordCount, ProcessorEvent* target,
                       uint32_t& targetCount, uint32_t total, uint32_t start, uint32_t length, int position);
void RebufferizeEvents(const ParameterChange* records, uint32_t recordCount, ParameterChange* target,
                       uint32_t& targetCount, uint32_t total, uint32_t start, uint32_t length, int position);
} // namespace Quindel::Processor
