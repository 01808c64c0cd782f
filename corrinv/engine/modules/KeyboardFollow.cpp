/*
 * Turns a voice's key, velocity, bend and pressure into seven control outputs, one value per
 * block. KeyboardFollowNoteOn sets the target key and a step, and ProcessKeyboardFollow moves the
 * current key by that step and reads velocity and pressure through curves built ahead. The curves
 * are rebuilt when their words are loaded or set, so processing only reads them. Bend and channel
 * pressure come through pointers that may be null, which counts as 0.
 */
#include "engine/modules/KeyboardFollow.h"

#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/Oscillator.h"

namespace corrinv
{

static_assert(sizeof(KeyboardFollowState) <= sizeof(VoiceModuleWrapperA), "keyboard follow exceeds its pool slot");

namespace
{

constexpr float kPortamentoCurve[13] = {0, 7.5f, 15, 30, 60, 120, 240, 480, 860, 1720, 3440, 6880, 13600};

void Rebuild(KeyboardFollowParameters& p)
{
    BuildFollowCurve(p.velocityWords[0], p.velocityWords[1], p.velocityWords[2], p.velocityWords[3], p.velocityCurve);
    BuildFollowCurve(p.pressureWords[0], p.pressureWords[1], p.pressureWords[2], p.pressureWords[3], p.pressureCurve);
}

float Portamento(float x)
{
    return ReadPointCurve(kPortamentoCurve, 13, std::fmin(std::fmax(x, 0.0f), 1.0f));
}

void ResetKeyboardFollow(void* module)
{
    auto* kf = static_cast<KeyboardFollowState*>(module);
    for (OutputPort& port : kf->outputs)
        port.Reset();
    kf->header = 0;
}

void InitKeyboardFollow(void* module, ParameterState* params, ModuleContext* context)
{
    auto* kf = static_cast<KeyboardFollowState*>(module);
    kf->context = context;
    kf->params = params;
    for (OutputPort& port : kf->outputs)
        port.InitControl();
    kf->step = 0.0f;
    kf->firstBlock = true;
    kf->header = MakeModuleHeader(kTypeKbFw);
    // Only an init that does not find the mark zeroes the keys. A reset leaves the mark in place,
    // so after it the next note still glides from the last key.
    if (kf->initialisedMark != kModuleInitialisedMark)
    {
        kf->currentKey = kf->targetKey = 0.0f;
        kf->smoothedBend = 0.0f;
        kf->initialisedMark = kModuleInitialisedMark;
    }
}

void LoadKeyboardFollow(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    auto word = [&](int index) { return BlockParameter(block, count, index); };
    KeyboardFollowParameters& p = params->As<KeyboardFollowParameters>();
    for (int k = 0; k < 4; ++k)
    {
        p.amounts[k] = 0.25f;
        p.centres[k] = 60.0f;
        p.stored[k] = Q14(word(8 + 3 * k));
        p.velocityWords[k] = Q14(word(31 + k));
        p.pressureWords[k] = Q14(word(35 + k));
    }
    p.stored[0] = 2.0f;
    p.mode = word(19);
    p.portamentoMs = Portamento(Q14(word(20)));
    // Must follow the loop, because each curve needs all four of its words.
    Rebuild(p);
}

void SetKeyboardFollowParameter(int16_t value, int index, float* display, int* unit, ParameterState* params,
                                ModuleContext*)
{
    KeyboardFollowParameters& p = params->As<KeyboardFollowParameters>();
    const float x = Q14(value);
    float shown = x;
    int code = 4;
    if (index >= 7 && index <= 18)
    {
        // Three indices belong to each output: 12 gives k = 1 and role 2, the centre of output 1.
        // Amounts and centres are only shown here, not changed.
        const int k = (index - 7) / 3;
        const int role = (index - 7) % 3;
        if (role == 0)
            shown = p.amounts[k];
        else if (role == 1)
            p.stored[k] = x;
        else
            shown = p.centres[k];
    }
    else if (index == 19)
    {
        p.mode = value;
        shown = static_cast<float>(static_cast<uint32_t>(value));
        code = 7;
    }
    else if (index == 20)
    {
        p.portamentoMs = Portamento(x);
        code = 11;
    }
    else if (index >= 31 && index <= 34)
    {
        p.velocityWords[index - 31] = x;
        Rebuild(p);
    }
    else if (index >= 35 && index <= 38)
    {
        p.pressureWords[index - 35] = x;
        Rebuild(p);
    }
    else
    {
        // An unknown index leaves display and unit untouched.
        return;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* KeyboardFollowOutput(void* module, int output)
{
    if (output < 0 || output >= KeyboardFollowState::kOutputCount)
        return nullptr;
    return &static_cast<KeyboardFollowState*>(module)->outputs[output];
}

void ProcessKeyboardFollow(void* module, const Connection*, OutputPort* const*, const int*)
{
    auto& kf = *static_cast<KeyboardFollowState*>(module);
    if (kf.params == nullptr)
        return;
    const KeyboardFollowParameters& p = kf.params->As<KeyboardFollowParameters>();
    const float bend = kf.pitchBend != nullptr ? *kf.pitchBend : 0.0f;
    // A bend that jumps from 0 to 1 comes out as 0.05, then 0.0975, and so on. The first block
    // takes the bend whole, so that a voice does not start with a slide.
    kf.smoothedBend = kf.firstBlock ? bend : kf.smoothedBend + (bend - kf.smoothedBend) * 0.05f;
    kf.firstBlock = false;
    // The sign of step tells the direction. Once the key is at or past the target it is set to the
    // target exactly, so the rounding errors of the steps do not stay.
    if (kf.step > 0.0f)
        kf.currentKey = kf.currentKey < kf.targetKey ? kf.currentKey + kf.step : kf.targetKey;
    else
        kf.currentKey = kf.currentKey > kf.targetKey ? kf.currentKey + kf.step : kf.targetKey;
    // Key 72 with centre 60 and amount 0.25 gives 0.25: one octave times the amount.
    for (int k = 0; k < 4; ++k)
        kf.outputs[k].SetValue((kf.currentKey - p.centres[k]) * p.amounts[k] / 12.0f);
    kf.outputs[4].SetValue(ReadPointCurve(p.velocityCurve, 7, static_cast<float>(kf.velocity) / 127.0f));
    kf.outputs[5].SetValue(kf.smoothedBend);
    const int voice = ModuleHeaderVoice(kf.header) % kVoiceCount;
    const float pressure = (kf.context != nullptr ? kf.context->polyPressure[voice] : 0.0f) +
                           (kf.channelPressure != nullptr ? *kf.channelPressure : 0.0f);
    kf.outputs[6].SetValue(ReadPointCurve(p.pressureCurve, 7, pressure));
}

} // namespace

void KeyboardFollowNoteOn(void* module, int key, int secondValue, int velocity)
{
    auto& kf = *static_cast<KeyboardFollowState*>(module);
    const float portamentoMs = kf.params != nullptr ? kf.params->As<KeyboardFollowParameters>().portamentoMs : 0.0f;
    const float rate = kf.context != nullptr ? kf.context->sampleRate : 44100.0f;
    kf.targetKey = static_cast<float>(key);
    // The 0.001 keeps the divisor above 0 when portamento is 0; the huge step that results is cut
    // to the whole distance below, so the next block arrives. With 240 ms at 44100 Hz the divisor
    // is about 105.84, and a distance of 12 keys goes in steps of about 0.113.
    kf.step = (kf.targetKey - kf.currentKey) / (portamentoMs * 0.001f * rate * 0.01f + 0.001f);
    if (std::fabs(kf.step) > std::fabs(kf.targetKey - kf.currentKey))
        kf.step = kf.targetKey - kf.currentKey;
    kf.secondValue = secondValue;
    kf.velocity = velocity;
}

void BuildFollowCurve(float start, float bend, float control, float end, float* points)
{
    // A quadratic Bezier curve whose x runs from 0 by way of bend to 1, so the y at an evenly
    // spaced x is found by searching for its t.
    auto xOf = [bend](float t) { return 2.0f * t * (1.0f - t) * bend + t * t; };
    auto yOf = [=](float t)
    {
        const float y = (1.0f - t) * (1.0f - t) * start + 2.0f * t * (1.0f - t) * control + t * t * end;
        return std::fmin(std::fmax(y, -1.0f), 1.0f);
    };
    float t = 0.0f;
    points[0] = yOf(0.0f);
    for (int k = 1; k < 6; ++k)
    {
        const float target = static_cast<float>(k) / 6.0f;
        // The first guess is an equal share of what is left of t. With bend 0.5, x equals t, so
        // the guesses 1/6, 1/3 and on are already right and the search needs no round.
        t += (1.0f - t) / static_cast<float>(7 - k);
        // The search halves the error each round; a bounded count keeps it finite for any bend.
        for (int round = 0; round < 200 && std::fabs(xOf(t) - target) > 0.1f / 6.0f; ++round)
            t -= 0.5f * (xOf(t) - target);
        points[k] = yOf(t);
    }
    points[6] = yOf(1.0f);
}

ModuleOperations KbFwOperations()
{
    ModuleOperations ops;
    ops.reset = ResetKeyboardFollow;
    ops.init = InitKeyboardFollow;
    ops.load = LoadKeyboardFollow;
    ops.setParameter = SetKeyboardFollowParameter;
    ops.process = ProcessKeyboardFollow;
    ops.output = KeyboardFollowOutput;
    return ops;
}

} // namespace corrinv
