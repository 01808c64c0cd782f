#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Dlay parameters as decoded into the instance's ParameterState.
struct StereoDelayParameters
{
    float time[2]; // samples
    float code[2]; // sync division codes
    float feedback[2];
    float crossFeedback[2];
    int32_t parameter13;
    float dampingHz;
    float parameter15;
    int32_t link;
    float sync;
    float dryWet;
    int32_t unused[2];
    float outputGain;
    int32_t bypass;
};

struct StereoDelayChannel
{
    double high;
    double band;
    double low;
    double secondHigh;
    double z;
    double time; // smoothed delay, samples
};

// Dlay: the two-channel feedback delay of the master-effect slots. Output 0 carries
// channel 2 (input 1) and output 1 channel 1 (input 0).
struct StereoDelayModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    static constexpr int kLineLength = 705600;
    OutputPort outputs[kOutputCount];
    int32_t writeIndex[2];
    double cross[2];
    StereoDelayChannel channels[2];
    double lines[2][kLineLength];
};

ModuleOperations DlayOperations();

} // namespace corrinv
