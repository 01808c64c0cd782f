#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

constexpr uint32_t kModuleInitialisedMark = 923824;

// The decoded parameters of one oscillator instance of a program.
struct OscillatorParameters
{
    int32_t variant = 8;
    float octaveSemitones = 0.0f;
    float pulseWidth = 0.5f;
    float fineRatio = 1.0f;
    float rangeRatio = 1.0f;
    int32_t sync = 0;
    int32_t waves[5] = {0, -1, -1, -1, 1};
    int32_t lowFrequency = 0;
    float spareLevel = 0.0f;
    float waveGain = 0.2973f;
    float baseFactor = 0.0f;
};

// A ring of 64 samples that a generator writes 32 ahead of the output stage.
struct OscillatorRing
{
    float samples[64] = {};
    int write = 0;
    int read = 32;
};

struct COscillatorState : ModuleBase
{
    static constexpr int kOutputCount = 5;
    OutputPort outputs[kOutputCount];

    bool firstBlock = true;
    OscillatorRing sawRing, pulseRing, squareRing;
    float sawPhase = 0.0f;
    float syncPhase = 0.0f;
    float increment = 0.0f;
    float period = 0.0f;
    float period64 = 0.0f;
    float previousFrequency = 20.0f;
    float pulseLevel = -0.5f;
    float pulseCounter = 0.0f;
    float squareLevel = -0.5f;
    float squareWidth = 0.5f;
    float squareCounter = 0.0f;
    double pulseWidthTarget = 0.5;
    double pulseWidth = 0.5;
    double previousPulseWidth = 0.5;
    double parabolaPhase1 = 0.01187, parabola1 = 0.953;
    double parabolaPhase2 = 0.01187, parabola2 = 0.953;
    bool parabolicStarted = false;
    double sinePhase = 0.0;
    float sineRamp = 0.0f;
    float syncedSineRing[128] = {};
    int syncedSineWrite = 0;
    double syncedSinePhase = 0.0;
    double syncedSineSum = 0.0;
    double allPassIn[7] = {}, allPassOut[7] = {};
    double sineDc = 0.0;
    float triangleIntegrator = 0.0f;
    float triangleLowPass = 0.0f;
    float triangleRamp = 0.0f;
    float triangleIncrement = 0.0f;
    float toneLow1 = 0.0f, toneLow2 = 0.0f;
    // The tone filter's coefficients and the sample rate they were made for.
    float toneRate = 0.0f, toneC1 = 0.0f, toneC2 = 0.0f;
    float smoothing = 0.0f, oneMinusSmoothing = 1.0f;
    const float* syncSource = nullptr;
    float sine[32] = {};
    float noise[32] = {};
    float frequencies[32] = {};
    bool audioRate = false;
    uint32_t initialisedMark = 0;
};

ModuleOperations OscOperations();

// The oscillator's curve and gain lookups, exposed for its tests.
float OscillatorRangeRatio(int variant, float x);
float OscillatorPulseWidth(float x);

} // namespace corrinv
