#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// PrEQ parameters as decoded into the instance's ParameterState. Sections: 0 low shelf,
// 1 peak 1, 2 peak 2, 3 high shelf (the shelves have no Q).
struct EqualiserParameters
{
    float frequency[4]; // Hz
    float gainDb[4];
    float q[4];
    int32_t enabled[4];
    float mix;
    int32_t spare;
    float level;
    int32_t bypass;
};

struct EqualiserSection
{
    double x1, x2, y1, y2;
};

struct Biquad
{
    float b0, b1, b2, a1, a2;
};

// A section's coefficients and the frequency, gain and Q they were made for: they are made
// again only when one of those changes.
struct EqualiserCoefficients
{
    float hz, db, q;
    Biquad biquad;
};

// PrEQ: low shelf, two peaks and a high shelf in series, then dry/wet and level.
struct EqualiserModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    OutputPort outputs[kOutputCount];
    EqualiserSection sections[4];
    float frequency[4];
    float gainDb[4];
    float q[4];
    EqualiserCoefficients coefficients[4];
};

ModuleOperations PrEQOperations();

} // namespace corrinv
