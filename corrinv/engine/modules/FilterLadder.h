#pragma once

#include "engine/modules/Filter.h"

namespace corrinv
{

struct ModuleContext;

// One block of a filter's four-stage ladder: the per-block values its samples need.
struct LadderBlock
{
    FilterState* filter = nullptr;
    const float* in = nullptr;
    float* out = nullptr;
    const float* modulation = nullptr; // per-sample addition to the stage coefficient
    double q = 0.0;
    double inputGain = 0.0;
    double gEnd = 0.0; // the stage coefficient the block glides to
    float k = 0.0f;    // the feedback correction the block glides to
    bool fourth = true;
};

LadderBlock PrepareLadder(FilterState& filter, const FilterParameters& p, double fc, double q, const float* in,
                          float* out, const float* modulation);
// Two filters' blocks side by side, each sounding as it would alone; a filter alone is given as
// both.
void RunLadderPair(const LadderBlock& a, const LadderBlock& b);

} // namespace corrinv
