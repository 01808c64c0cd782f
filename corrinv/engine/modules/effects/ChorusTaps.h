#pragma once

#include <cstdint>

#include "engine/SignalBufferPool.h"

namespace corrinv
{

// Where one chorus line reads in a block. The positions depend only on the delays and on the
// write position, which moves one entry a sample, so they are worked out for the whole block
// ahead of the samples, whose feedback chains from one to the next.
struct ChorusTaps
{
    int32_t newer[kBlockSize];    // the entry the interpolation weighs
    int32_t older[kBlockSize];    // the entry one sample further back
    double weight[kBlockSize];    // one less the delay's fraction
    int32_t feedback[kBlockSize]; // the entry the feedback reads
    int32_t write[kBlockSize];    // the entry the sample is written to, after its reads
};

// The taps of a line of `length` entries written from `write` on, at `delays` (clamped to
// 0 .. maxDelay), and its feedback read `distance` entries back.
void PlanChorusTaps(const double* delays, int32_t write, int32_t length, double maxDelay, float distance,
                    ChorusTaps& taps);

} // namespace corrinv
