/*
 * Parameters and running state of the voice amplifier, kept apart so that settings can be shared
 * while each module keeps its own glide.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "engine/AmplifierFrame.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

struct AmplifierParameters
{
    int32_t variant = 1;
    float levelDb = 0.0f;
    float gain = 1.0f;
    int32_t switchValue = 0;
    float spare9 = 0.0f;
    int32_t spare10 = 0;
    double dcCoefficient = 0.0, oneMinusDc = 1.0;
    double lowPassQ = 0.0, lowPassR = 0.0;
};

struct AmplifierState : AmplifierFrame
{
    static constexpr int kOutputCount = 3;
    OutputPort outputs[kOutputCount];
    // Control gain of the last block, where the next glide begins.
    float previousGain = 0.0f;
    // Nonzero once a block has been completed; until then the gliding path adds no sound.
    int32_t started = 0;
};

ModuleOperations VcaOperations();

// The largest sample of the left render target (at least 0); none without targets.
std::optional<float> AmplifierPeak(const void* module);

} // namespace corrinv
