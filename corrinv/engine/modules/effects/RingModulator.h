#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// RMod parameters as decoded into the instance's ParameterState.
struct RingModulatorParameters
{
    int32_t variant;
    float frequency; // Hz
    float offset;
    int32_t spare;
    float mix;
    float level;
    int32_t bypass;
};

// RMod: the slot's audio times an internal sine (or an external modulator), DC removed.
struct RingModulatorModule : ModuleBase
{
    static constexpr int kOutputCount = 1;
    OutputPort outputs[kOutputCount];
    double s1;
    double s2;
    double dc;
    double c;
    double oneMinusC;
};

// The oscillator frequency for a frequency-modulation sum: never above 3000 Hz.
float RingModulatorFrequency(float modulation, float frequency);

ModuleOperations RModOperations();

} // namespace corrinv
