#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Working parameters of "Lfo " (type 8).
struct LfoParameters
{
    int32_t variant = 0;
    float rateHz = 0.0f;
    int32_t syncDivisor = 0;
    int32_t periodSamples = 1;
    int32_t storedWord9 = 0;
    float shape = 0.0f;
    float tempoSync = 0.0f;
    float storedWord12 = 0.0f;
    float delayMs = 0.0f;
    float fadeInMs = 0.0f;
    float freeRunning = 0.0f;
    int32_t wave[3] = {};
};

// One phase shown on three outputs, with delay and fade-in after each trigger and a
// sample-and-hold wave fed by input 5.
struct LfoModule : ModuleBase
{
    static constexpr int kOutputCount = 3;
    OutputPort outputs[kOutputCount];
    uint32_t phase = 0;
    float effectiveRate = 0.0f;
    float fadeLevel = 0.0f;
    float fadeSlope = 0.0f;
    float msSinceTrigger = 0.0f;
    bool delayDone = false;
    uint32_t sampleCounter = 0;
    float heldValue = 0.0f;
    int32_t notificationCounter = 0;
};

ModuleOperations LfoOperations();

} // namespace corrinv
