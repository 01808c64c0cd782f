#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

struct ModulationMixerParameters
{
    int variant = 0;
    float levels[5] = {};
};

struct ModulationMixerState : ModuleBase
{
    OutputPort output;
};

ModuleOperations MMixOperations();

// The mixer's level curve: x 0..1 to a gain 0.0001..10.
float MixerLevelGain(float x);

} // namespace corrinv
