#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

struct KeyboardFollowParameters
{
    float amounts[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    float stored[4] = {};
    float centres[4] = {60, 60, 60, 60};
    int32_t mode = 0;
    float portamentoMs = 0.0f;
    float velocityWords[4] = {};
    float pressureWords[4] = {};
    float velocityCurve[7] = {};
    float pressureCurve[7] = {};
};

struct KeyboardFollowState : ModuleBase
{
    static constexpr int kOutputCount = 7;
    OutputPort outputs[kOutputCount];
    float targetKey = 0.0f;
    float currentKey = 0.0f;
    float step = 0.0f;
    int32_t velocity = 0;
    int32_t secondValue = 0;
    float smoothedBend = 0.0f;
    bool firstBlock = true;
    uint32_t initialisedMark = 0;
    const float* pitchBend = nullptr;
    const float* channelPressure = nullptr;
};

ModuleOperations KbFwOperations();

// Starts the voice's note: the glide toward key and the velocity.
void KeyboardFollowNoteOn(void* module, int key, int secondValue, int velocity);

// The 7-point quadratic curve through start, bend, control and end.
void BuildFollowCurve(float start, float bend, float control, float end, float* points);

} // namespace corrinv
