/*
 * Keeps an envelope's converted settings apart from the state that runs on from block to block, so
 * processing can read new settings without losing its place.
 */
#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

struct EnvelopeParameters
{
    int32_t variant = 8;
    float attackMs = 0.79f;
    float secondMs = 0.5f;
    float decayMs = 0.79f;
    float releaseMs = 0.798f;
    float spare[3] = {};
    float sustain = 0.0001f;
    int32_t spareIntegers[4] = {};
    float spare20 = 0.0f;
    int32_t invert = 0;
};

struct EnvelopeState : ModuleBase
{
    static constexpr int kOutputCount = 2;
    enum Stage : uint32_t
    {
        kAttack = 0,
        kDecay = 1,
        kSustain = 2,
        kRelease = 3,
        kOff = 4
    };
    OutputPort outputs[kOutputCount];
    float r = 1.0f;
    float elapsed = 0.0f;
    float releaseLevel = 0.0f;
    float offset = 0.0f;
    float decayLevel = 0.0f;
    float lastOutput = 0.0f;
    // Bits 0 to 2 hold the stage, bits 3 to 5 the one last processed: 1 is decay just entered from
    // attack, 9 is decay going on.
    uint32_t stageWord = 0;
    uint32_t initialisedMark = 0;

    uint32_t Stage() const { return stageWord & 7; }
};

ModuleOperations EnvOperations();

} // namespace corrinv
