/*
 * Fades a modulation source in after a gate starts and, if so set, out after its release. Each
 * block, ProcessFade takes the gate from input 1, moves between idle, delay, fade-in, full and
 * fade-out, and writes the value of input 0 times the fade level. Stage and level live in the
 * module state, while the times are read from the parameters each block, so a knob change acts in
 * mid-fade.
 */
#include "engine/modules/ModulationFade.h"

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/modules/ModulationInputs.h"

namespace corrinv
{

static_assert(sizeof(ModulationFadeState) <= sizeof(VoiceModuleWrapperA), "fade exceeds its pool slot");

namespace
{

constexpr float kModulationFadeDelayCurve[7] = {0.1f, 10, 106, 747, 1440, 6455, 11842};
constexpr float kFadeOutLine[2] = {0.01f, 1000};

void SetDelay(ModulationFadeParameters& p, float x)
{
    const float c = ReadPointCurve(kModulationFadeDelayCurve, 7, x);
    // One knob sets both times, one third for the delay and two thirds for the fade-in: a curve
    // value of 747 gives 249 ms and 498 ms.
    p.delayMs = static_cast<float>(c * 0.333333333);
    p.fadeInMs = static_cast<float>(2.0 * c * 0.333333333);
}

void ResetFade(void* module)
{
    auto* fade = static_cast<ModulationFadeState*>(module);
    fade->output.Reset();
    fade->header = 0;
}

void InitFade(void* module, ParameterState* params, ModuleContext* context)
{
    auto* fade = static_cast<ModulationFadeState*>(module);
    fade->context = context;
    fade->params = params;
    fade->output.InitControl();
    fade->stage = ModulationFadeState::kIdle;
    fade->fade = fade->elapsedMs = 0.0f;
    fade->header = MakeModuleHeader(kTypeMdFd);
}

void LoadFade(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    auto word = [&](int index) { return BlockParameter(block, count, index); };
    ModulationFadeParameters& p = params->As<ModulationFadeParameters>();
    SetDelay(p, static_cast<float>(word(7)) / 16384.0f);
    p.fadeOutMs = ReadPointCurve(kFadeOutLine, 2, static_cast<float>(word(8)) / 16384.0f);
    p.spare9 = static_cast<float>(word(9)) / 16384.0f;
    p.fadeOutAfterRelease = word(10);
    p.flag = word(11);
}

void SetFadeParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    ModulationFadeParameters& p = params->As<ModulationFadeParameters>();
    const float x = static_cast<float>(value) / 16384.0f;
    float shown = 0.0f;
    int code = 5;
    switch (index)
    {
    case 7:
        SetDelay(p, x);
        shown = p.fadeInMs;
        break;
    case 8:
        p.fadeOutMs = ReadPointCurve(kFadeOutLine, 2, x);
        shown = p.fadeOutMs;
        break;
    case 11:
        p.flag = value;
        shown = static_cast<float>(value);
        code = 8;
        break;
    default: return;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* FadeOutput(void* module, int output)
{
    return output == 0 ? &static_cast<ModulationFadeState*>(module)->output : nullptr;
}

void ProcessFade(void* module, const Connection*, OutputPort* const* sources, const int* counts)
{
    auto& fade = *static_cast<ModulationFadeState*>(module);
    if (fade.context == nullptr || fade.params == nullptr)
        return;
    // Without a trigger connection the output is 0 and the stage stands still.
    if (counts == nullptr || counts[1] < 1)
    {
        fade.output.SetValue(0.0f);
        return;
    }
    const ModulationFadeParameters& p = fade.params->As<ModulationFadeParameters>();
    const float rate = fade.context->sampleRate;
    // The sources lie in one row, input by input, so those of input 1 begin after the counts[0]
    // entries of input 0: with two of these the trigger is sources[2].
    const OutputPort* trigger = sources[counts[0]];
    const int gate = trigger != nullptr ? trigger->Gate() : 0;
    if (gate == 1)
    {
        fade.stage = ModulationFadeState::kDelay;
        fade.fade = fade.elapsedMs = 0.0f;
    }
    else if (gate == 3 && p.fadeOutAfterRelease != 0)
    {
        // A release during the delay finds a level of 0, so the check below goes straight to idle
        // and no fade-in follows.
        fade.stage = ModulationFadeState::kFadeOut;
    }
    if (fade.stage == ModulationFadeState::kFadeIn && fade.fade >= 1.0f)
        fade.stage = ModulationFadeState::kFull;
    if (fade.stage == ModulationFadeState::kFadeOut && fade.fade <= 0.0f)
        fade.stage = ModulationFadeState::kIdle;
    const float blockMs = 32.0f / rate * 1000.0f;
    switch (fade.stage)
    {
    case ModulationFadeState::kIdle: fade.fade = 0.0f; break;
    case ModulationFadeState::kDelay:
        fade.elapsedMs += blockMs;
        if (fade.elapsedMs >= p.delayMs)
            fade.stage = ModulationFadeState::kFadeIn;
        break;
    case ModulationFadeState::kFadeIn:
        // The second term is the share of the fade time that 32 samples cover; the first adds
        // 1/1024 of that. For 498 ms at 44100 Hz a block adds about 0.00146.
        fade.fade += 1.0f / (p.fadeInMs * 0.001f * rate * 32.0f) + (32.0f / rate) / (p.fadeInMs * 0.001f);
        break;
    case ModulationFadeState::kFull: fade.fade = 1.0f; break;
    // Falls from whatever level was reached, so a fade-out from 0.5 takes half of fadeOutMs.
    default: fade.fade -= (32.0f / rate) / (p.fadeOutMs * 0.001f); break;
    }
    // The last step of a fade can pass 0 or 1; the clamp keeps that out of the output.
    fade.fade = fade.fade < 0.0f ? 0.0f : (fade.fade > 1.0f ? 1.0f : fade.fade);
    // With nothing on input 0, sources[0] would be the trigger, so the count is tested first.
    const OutputPort* source = counts[0] > 0 ? sources[0] : nullptr;
    fade.output.SetValue(source != nullptr ? source->Value() * fade.fade : 0.0f);
}

} // namespace

ModuleOperations MdFdOperations()
{
    ModuleOperations ops;
    ops.reset = ResetFade;
    ops.init = InitFade;
    ops.load = LoadFade;
    ops.setParameter = SetFadeParameter;
    ops.process = ProcessFade;
    ops.output = FadeOutput;
    return ops;
}

} // namespace corrinv
