/*
 * Holds what the step sequencer works on. The parameters come from the parameter state, while the
 * module carries position, clock and track state from block to block. The default times and tempo
 * are above 0 because the code divides by them.
 */
#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

constexpr int kSequencerTracks = 3;
// Each mask below holds one bit per step in 32 bits, so more steps would need wider masks.
constexpr int kSequencerSteps = 32;

struct SequencerTrackParameters
{
    int32_t enabled = 0;
    float range = 0.0f;
    float glideMs = 0.001f;
    float attackMs = 0.001f;
    float envelopeAmount = 0.0f;
    float decayMs = 0.001f;
    uint32_t envelopeMask = 0;
    uint32_t glideMask = 0;
    uint32_t gateMask = 0;
    float value[kSequencerSteps] = {};
};

// Working parameters of Sequ (type 41).
struct SequencerParameters
{
    int32_t stepDisplay = 0;
    int32_t trackCount = 0;
    float tempo = 0.001f;
    float stepsPerBeat = 0.0f;
    int32_t firstStep = 0;
    int32_t lastStep = 0;
    float swing = 0.0f;
    int32_t direction = 0;
    int32_t followHost = 0;
    int32_t restart = 0;
    int32_t stopOnRelease = 0;
    SequencerTrackParameters track[kSequencerTracks];
};

struct SequencerTrackState
{
    float previousValue = 0.0f;
    float pitch = 0.0f;
    float previousPitch = 0.0f;
    float glideRate = 0.0f;
    bool glide = false;
    // 0 is idle, 1 attack, 2 decay.
    int32_t envelopeStage = 0;
    float envelopeTimer = 0.0f;
    float envelopeRate = 0.0f;
};

// Three tracks of 32 steps in lock-step; per track outputs 4t value, 4t + 1 pitch,
// 4t + 2 envelope, 4t + 3 gate.
struct StepSequencerModule : ModuleBase
{
    static constexpr int kOutputCount = 4 * kSequencerTracks;
    OutputPort outputs[kOutputCount];
    int32_t currentStep = 0;
    int32_t previousStep = 0;
    bool running = false;
    bool directionUp = true;
    bool swingPhase = false;
    // Set when a trigger asks for a restart and cleared by the processing that carries it out.
    bool restartMark = false;
    float clock = 0.0f;
    float msSinceStep = 0.0f;
    SequencerTrackState track[kSequencerTracks];
};

ModuleOperations SequOperations();

} // namespace corrinv
