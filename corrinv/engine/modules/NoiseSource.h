#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Working parameters of ANos: five outputs, each with a level and a noise kind
// (0 table A, 1 table B, 2 white noise, 3 table C with dither, others not written).
struct NoiseParameters
{
    static constexpr int kOutputs = 5;
    int32_t variant = 0;
    float level[kOutputs] = {};
    int32_t kind[kOutputs] = {};
    const float* tableA = nullptr;
    const float* tableB = nullptr;
    const float* tableC = nullptr;
};

// ANos: recorded noise loops and white noise; positions and generators belong to the
// module, so outputs of one kind read consecutive stretches.
struct NoiseSourceModule : ModuleBase
{
    static constexpr int kOutputCount = NoiseParameters::kOutputs;
    OutputPort outputs[kOutputCount];
    int32_t positionA = 0;
    int32_t positionB = 0;
    int32_t positionC = 0;
    uint32_t whiteState = 0;
    uint32_t ditherState = 0;
};

// The next value of the noise generators' linear congruential sequence (modulo 2^32).
uint32_t NextNoiseState(uint32_t state);

ModuleOperations ANosOperations();

} // namespace corrinv
