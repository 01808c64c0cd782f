#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// APhs parameters as decoded into the instance's ParameterState.
struct LinePhaserParameters
{
    int32_t stages;
    float feedback;
    float sweepStart; // Hz
    float sweepAmount;
    float rate; // Hz
    float code;
    int32_t parameter12;
    float dryWet;
    int32_t shape;
    int32_t parameter15;
    int32_t parameter16;
    int32_t sync;
    float outputGain;
    int32_t bypass;
};

// ADPh parameters; chain 0 is left, chain 1 right.
struct MasterPhaserParameters
{
    float parameter7;
    float feedback[2];
    float base[2]; // Hz
    float depth[2];
    int32_t shape[2];
    float rate[2];
    float code[2];
    float parameter18;
    int32_t parameter19;
    int32_t sync;
    int32_t link;
    float parameter23;
    float parameter24;
    float dryWet;
    int32_t parameter26;
    int32_t parameter27;
    float outputGain;
    int32_t bypass;
};

struct PhaserChain
{
    double s[6];
    double p[6];
    double last;
};

// APhs: the per-voice six-stage saturating phaser.
struct LinePhaserModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    OutputPort outputs[kOutputCount];
    PhaserChain chain;
    uint32_t phase;
    float smoothedRate;
    float depth;
    float smoothedStart;
    float smoothedFrequency;
};

// ADPh: the stereo master phaser, two linear chains optionally cross-mixed.
struct MasterPhaserModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    OutputPort outputs[kOutputCount];
    uint32_t phase[2];
    PhaserChain chains[2];
};

ModuleOperations APhsOperations();
ModuleOperations ADPhOperations();

} // namespace corrinv
