#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Dist parameters as decoded into the instance's ParameterState.
struct DistortionParameters
{
    float feedback;
    float drive;
    float driveMapping; // written with the drive, not read by the process
    int32_t model;
    float parameter10;
    float lowPass; // the feedback low-pass coefficient c
    int32_t quality;
    int32_t parameter13;
    float dryWet;
    float symmetry;
    float wetScale; // K
    float outputGain;
    int32_t bypass;
};

// Dist: the per-voice waveshaper with seven models.
struct DistortionModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    static constexpr int kRingLength = 23;
    OutputPort outputs[kOutputCount];
    float lp;
    double rings[2][kRingLength];
    int32_t ringIndex[2];
    double a;
    double oneMinusA;
    // Model 0's DC blockers before and after the shaping, each with its own state.
    double sBefore;
    double sAfter;
    float feedbackWorking;
    float driveWorking;
};

// The single-precision tanh approximation of the distortion.
double DistortionTanh(float v);

ModuleOperations DistOperations();

} // namespace corrinv
