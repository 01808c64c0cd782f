/*
 * Keeps a filter's settings apart from the state that its blocks hand on, so that the ladder code
 * can read the one and update the other.
 */
#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

struct FilterParameters
{
    int32_t variant = 8;
    float cutoffX = 0.0f;
    float cutoff = 0.0f;
    float resonanceX = 0.0f;
    float resonance = 0.0f;
    float spare9 = 0.0f, spare10 = 0.0f;
    int32_t mode = 0;
    int32_t spare12 = 0;
    float inputGain = 0.0f;
    int16_t inputGainWord = 0;
    float spare14 = 0.0f;
    int32_t spare15 = 0;
    float spare16 = 0.0f;
    int32_t coreType = 0;
    int32_t fourthStage = 1; // output stage: 1 the 24 dB stage, 0 the 12 dB stage
};

struct FilterState : ModuleBase
{
    OutputPort output;
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, previousS4 = 0, feedback = 0;
    // The last block's target coefficients, from which the next block glides to its own. Both
    // start at 0, so the first block starts its glide there.
    double previousG = 0, previousK = 0;
    double highPassInput = 0, highPassLow = 0;
    float highPassCoefficient = 0.0f;
    double smootherA = 0, smootherB = 0, resonanceSmoother = 0;
};

ModuleOperations FiltOperations();

} // namespace corrinv
