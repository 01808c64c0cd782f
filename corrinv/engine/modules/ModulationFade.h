/*
 * Declares the parameters, running state and operations factory of a staged fade: idle, delay,
 * fade-in, full and fade-out. A freshly constructed state rests in idle with a fade of 0 and no
 * elapsed time.
 */
#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

struct ModulationFadeParameters
{
    float delayMs = 0.0f;
    float fadeInMs = 0.0f;
    float fadeOutMs = 0.01f;
    float spare9 = 0.0f;
    int32_t fadeOutAfterRelease = 0;
    int32_t flag = 0;
};

struct ModulationFadeState : ModuleBase
{
    enum Stage : int
    {
        kIdle = 0,
        kDelay = 1,
        kFadeIn = 2,
        kFull = 3,
        kFadeOut = 4
    };
    OutputPort output;
    int32_t stage = kIdle;
    float fade = 0.0f;
    float elapsedMs = 0.0f;
};

ModuleOperations MdFdOperations();

} // namespace corrinv
