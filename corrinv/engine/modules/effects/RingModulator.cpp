/*
 * Multiplies an audio input by an internal sine oscillator, or by a second audio input when one is
 * connected, and blends the product with the dry signal. Load and set share one decoder that fills
 * RingModulatorParameters, and processing reads those values at each block. The oscillator pair s1
 * and s2 and the offset tracker dc carry over between blocks, so InitRingModulator must set them
 * before processing starts.
 */
#include "engine/modules/effects/RingModulator.h"

#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(RingModulatorModule) <= sizeof(VoiceModuleWrapperC), "RMod lives in pool class C");

namespace
{

const float kRingModulatorFrequencyPoints[11] = {0.01f, 0.5f, 3, 30, 90, 300, 600, 1200, 2000, 2700, 3000};
const float kAmountPoints[11] = {1.6f, 1.5f, 1.3f, 1, 0.9f, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f, 0.01f};
constexpr float kMaxFrequency = 3000.0f;

void ResetRingModulator(void* module)
{
    static_cast<RingModulatorModule*>(module)->outputs[0].Reset();
}

void InitRingModulator(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<RingModulatorModule, kTypeRMod>(module, params, context);
    RingModulatorModule& ring = *static_cast<RingModulatorModule*>(module);
    // The oscillator only rotates what it is given, so one of the two states must be non-zero or
    // it would stay silent. This pair starts a sine of about unit height at zero.
    ring.s1 = 1.0;
    ring.s2 = 0.0;
    ring.dc = 0.0;
    const double rate = context != nullptr ? context->sampleRate : 44100.0;
    // Derived from the rate so the offset filter keeps a corner near 76 Hz; at 44,100 Hz c is
    // about 0.9892. It is computed only here, so a new sample rate needs another init.
    ring.c = std::pow(10.0, -208.0 / rate);
    ring.oneMinusC = 1.0 - ring.c;
}

bool DecodeRingParameter(RingModulatorParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    // Indices without a case, such as 4 to 6, return false: a load passes over them and a set
    // stops before touching its outputs.
    switch (index)
    {
    case 3: p.variant = word; break;
    case 7: p.frequency = ReadEffectCurve(kRingModulatorFrequencyPoints, 11, x); break;
    case 8: p.offset = ReadEffectCurve(kAmountPoints, 11, x); break;
    case 14: p.spare = word; break;
    case 15: p.mix = x; break;
    case 16: p.level = EffectOutputLevel(x); break;
    case 17: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadRingModulator(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    RingModulatorParameters& p = params->As<RingModulatorParameters>();
    for (int index = 3; index <= 17 && index < count; ++index)
        DecodeRingParameter(p, BlockParameter(block, count, index), index);
}

void SetRingParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    RingModulatorParameters& p = params->As<RingModulatorParameters>();
    if (!DecodeRingParameter(p, value, index))
        return;
    // Left unset because the decoder has already turned away every index without a branch below;
    // default is index 17.
    float shown;
    int shownUnit;
    switch (index)
    {
    case 3:
        // The unsigned step makes a negative word show as a large positive number: -1 appears as
        // about 4.29 billion.
        shown = static_cast<float>(static_cast<uint32_t>(p.variant));
        shownUnit = 7;
        break;
    case 7:
        shown = p.frequency;
        shownUnit = 1;
        break;
    case 8:
        shown = p.offset;
        shownUnit = 4;
        break;
    case 14:
        shown = static_cast<float>(static_cast<uint32_t>(p.spare));
        shownUnit = 8;
        break;
    case 15:
        shown = p.mix;
        shownUnit = 4;
        break;
    case 16:
        shown = EffectOutputLevelDb(EffectWordValue(value));
        shownUnit = 0;
        break;
    default:
        shown = static_cast<float>(static_cast<uint32_t>(p.bypass));
        shownUnit = 8;
        break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = shownUnit;
}

} // namespace

float RingModulatorFrequency(float modulation, float frequency)
{
    // The cap comes after modulation, so it holds for the final frequency. There is no lower limit
    // here.
    const float f = EffectPitchToRatio(modulation * 48.0f) * frequency;
    return f > kMaxFrequency ? kMaxFrequency : f;
}

namespace
{

void ProcessRingModulator(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    RingModulatorModule& ring = *static_cast<RingModulatorModule*>(module);
    // The audio is taken from the second input group, so a block without a connection there
    // returns with the output buffer unwritten.
    if (counts == nullptr || inputs == nullptr || sources == nullptr || ring.params == nullptr ||
        ring.context == nullptr || counts[1] <= 0)
        return;
    const EffectAudioInput audio = ReadEffectAudioInput(inputs, sources, counts[0]);
    float* out = ring.outputs[0].Buffer();
    if (audio.buffer == nullptr || out == nullptr)
        return;
    EffectAudioInput external;
    if (counts[2] > 0)
    {
        external = ReadEffectAudioInput(inputs, sources, counts[0] + counts[1]);
        if (external.buffer == nullptr)
            return;
    }
    const RingModulatorParameters& p = ring.params->As<RingModulatorParameters>();
    // This path takes only the mix from the parameters. The oscillator and offset tracker stand
    // still and resume from the same state once the external input is gone.
    if (external.buffer != nullptr)
    {
        for (int n = 0; n < kBlockSize; ++n)
        {
            const float x = audio.Sample(n);
            out[n] = external.Sample(n) * x * p.mix + (1.0f - p.mix) * x;
        }
        return;
    }
    float m[3];
    ReadEffectModulation(inputs, sources, counts + 3, counts[0] + counts[1] + counts[2], 3, m);
    const float f = RingModulatorFrequency(m[0], p.frequency);
    const double offset = EffectPitchToRatio(m[1] * 30.0f) * p.offset;
    const float mix = p.bypass == 1 ? 0.0f : p.mix;
    // This step makes the two-state rotation below run at exactly f. At 3000 Hz and 44,100 Hz it
    // is about 0.424.
    const double w2 = 2.0 * std::sin(M_PI * f * ring.context->invSampleRate);
    for (int n = 0; n < kBlockSize; ++n)
    {
        const double x = audio.Sample(n);
        // The second update must use the s1 just computed. With the old value the amplitude would
        // grow with every sample.
        ring.s1 -= ring.s2 * w2;
        ring.s2 += ring.s1 * w2;
        // The multiplier is 0.6 * (1.4 * s2 + 0.2 - offset). With an offset of 1 it is -0.48 when
        // s2 is 0 and 0.36 when s2 is 1.
        const double v = ((ring.s2 * 1.4 + 0.2) - offset) * x * 2.0 * 0.5 * 0.6;
        // A running average of v whose weights sum to one, so it settles on any constant part,
        // which the next line subtracts from the wet signal only.
        ring.dc = v * ring.oneMinusC + ring.dc * ring.c;
        out[n] = static_cast<float>(((v - ring.dc) * mix + (1.0f - mix) * x) * p.level);
    }
}

} // namespace

ModuleOperations RModOperations()
{
    ModuleOperations ops;
    ops.reset = ResetRingModulator;
    ops.init = InitRingModulator;
    ops.load = LoadRingModulator;
    ops.setParameter = SetRingParameter;
    ops.process = ProcessRingModulator;
    ops.output = FixedOutputPort<RingModulatorModule>;
    return ops;
}

} // namespace corrinv
