#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// FRev parameters as decoded into the instance's ParameterState.
struct ReverbParameters
{
    float size; // the feedback gain g
    float parameter8;
    float highDampingHz;
    float parameter10;
    float lowDampingHz;
    float preDelayMs;
    float dryWet;
    float outputGain;
    int32_t stereo;
    int32_t bypass;
};

struct ReverbLine
{
    double lowPass;
    double x1, x2, y1, y2;
    double wanderTarget;
    double wander;
    double z;
};

// FRev: eight-line feedback-delay-network reverb with a pre-delay per channel.
struct ReverbModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    static constexpr int kLines = 8;
    static constexpr int kLineLength = 8192;
    static constexpr int kPreDelayLength = 96000;
    OutputPort outputs[kOutputCount];
    int32_t writeIndex[kLines];
    int32_t preWriteIndex[2];
    double preDelayed[2];
    float smoothedPreDelay; // samples
    ReverbLine state[kLines];
    int32_t counter;
    uint32_t random;
    double lines[kLines][kLineLength];
    double preLines[2][kPreDelayLength];
};

ModuleOperations FRevOperations();

} // namespace corrinv
