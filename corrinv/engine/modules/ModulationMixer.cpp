/*
 * Mixes up to five audio sources into one 32-frame output, each scaled by its connection's amount
 * and by a gain read from a level curve. Load and setParameter store the levels as value / 16384,
 * and ProcessMixer converts them to gains afresh in each block. InitMixer has to run first,
 * because it attaches the parameters and gives the output its buffer pool; without a buffer or
 * parameters, processing does nothing.
 */
#include "engine/modules/ModulationMixer.h"

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/modules/Amplifier.h"
#include "engine/modules/ModulationInputs.h"

namespace corrinv
{

static_assert(sizeof(ModulationMixerState) <= sizeof(VoiceModuleWrapperA), "mixer exceeds its pool slot");

namespace
{

// Twenty evenly spaced points, with gain 1 at point 10 of 0 to 19. A level of 0.5 lands at 9.5,
// halfway between 0.9 and 1, and gives 0.95.
constexpr float kLevelCurve[20] = {0.0001f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f,
                                   1,       2,    3,    4,    5,    6,    7,    8,    9,    10};

// Clearing the header removes the type tag that InitMixer wrote.
void ResetMixer(void* module)
{
    auto* mixer = static_cast<ModulationMixerState*>(module);
    mixer->output.Reset();
    mixer->header = 0;
}

void InitMixer(void* module, ParameterState* params, ModuleContext* context)
{
    auto* mixer = static_cast<ModulationMixerState*>(module);
    mixer->context = context;
    mixer->params = params;
    mixer->output.Init(context != nullptr ? context->bufferPool : nullptr);
    mixer->header = MakeModuleHeader(kTypeMMix);
}

void LoadMixer(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    ModulationMixerParameters& p = params->As<ModulationMixerParameters>();
    for (int k = 0; k < 5; ++k)
        p.levels[k] = static_cast<float>(BlockParameter(block, count, 7 + k)) / 16384.0f;
}

void SetMixerParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    ModulationMixerParameters& p = params->As<ModulationMixerParameters>();
    if (index == 3)
    {
        p.variant = value;
        if (display != nullptr)
            *display = static_cast<float>(value);
        if (unit != nullptr)
            *unit = 7;
        return;
    }
    if (index < 7 || index > 11)
        return;
    const float x = static_cast<float>(value) / 16384.0f;
    p.levels[index - 7] = x;
    if (display != nullptr)
        *display = EffectOutputLevelDb(x);
    if (unit != nullptr)
        *unit = index <= 8 ? 11 : 0;
}

OutputPort* MixerOutput(void* module, int output)
{
    return output == 0 ? &static_cast<ModulationMixerState*>(module)->output : nullptr;
}

void ProcessMixer(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    auto& mixer = *static_cast<ModulationMixerState*>(module);
    float* out = mixer.output.Buffer();
    if (out == nullptr || mixer.params == nullptr)
        return;
    const ModulationMixerParameters& p = mixer.params->As<ModulationMixerParameters>();
    // Cleared before anything can return or skip, so an unconnected mixer puts out silence and not
    // its previous block.
    for (int i = 0; i < 32; ++i)
        out[i] = 0.0f;
    if (counts == nullptr)
        return;
    // Input k is paired with the k-th incoming connection.
    int total = 0;
    // The total bounds the loop below, which keeps inputs[k] and sources[k] from being read past
    // the last connection.
    for (int k = 0; k < 5; ++k)
        total += counts[k];
    for (int k = 0; k < 5 && k < total; ++k)
    {
        if (counts[k] < 1)
            continue;
        const float a = static_cast<float>(inputs[k].amount) / 16384.0f * MixerLevelGain(p.levels[k]);
        const float* source = sources[k] != nullptr ? sources[k]->Buffer() : nullptr;
        // The level curve bottoms out at 0.0001, so the product is zero when the connection's
        // amount is zero, not because of a low level.
        if (a == 0.0f || source == nullptr)
            continue;
        for (int i = 0; i < 32; ++i)
            out[i] += a * source[i];
    }
}

} // namespace

float MixerLevelGain(float x)
{
    return ReadPointCurve(kLevelCurve, 20, x);
}

ModuleOperations MMixOperations()
{
    ModuleOperations ops;
    ops.reset = ResetMixer;
    ops.init = InitMixer;
    ops.load = LoadMixer;
    ops.setParameter = SetMixerParameter;
    ops.process = ProcessMixer;
    ops.output = MixerOutput;
    return ops;
}

} // namespace corrinv
