#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Working parameters of Nbrx (type 42).
struct NebrixParameters
{
    int32_t wave[3] = {};
    float rateHz[3] = {};
    int32_t syncDivisor[3] = {};
    float stored[6] = {};
    float baseAngle = 0.0f;
    int32_t tempoSync = 0;
    int32_t freeRunning = 0;
};

// Three LFOs; the first two are a point rotated by an angle the third one sweeps.
struct NebrixModule : ModuleBase
{
    static constexpr int kOutputCount = 7;
    static constexpr int kFrames = 5;
    OutputPort outputs[kOutputCount];
    uint32_t phase[3] = {};
    float rate[3] = {};
    int32_t blockCounter = 0;
    int32_t frameIndex = 0;
    float frames[kFrames][4] = {};
};

ModuleOperations NbrxOperations();

} // namespace corrinv
