/*
 * Computes one envelope value per 32-sample block, walking attack, decay, sustain, release and off
 * as the gate event directs. Loading or setting a parameter turns knob words into times and levels
 * in EnvelopeParameters, which ProcessEnvelope reads afresh each block, so an edit also bends a
 * stage already under way. EnvelopeState carries the rest between blocks: r is the decaying
 * factor, elapsed the samples spent in the stage, offset the level a new attack starts from. Init
 * must supply context and parameters before processing does anything.
 */
#include "engine/modules/Envelope.h"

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

static_assert(sizeof(EnvelopeState) <= sizeof(VoiceModuleWrapperB), "envelope exceeds its pool slot");

namespace
{

constexpr float kAttackCurve[13] = {0.79f, 2.177f, 14.762f, 51, 119, 262, 453, 810, 1260, 2187, 3940, 6133, 6166};
constexpr float kDecayCurve[13] = {0.79f,     3.968f,     25.833f,     115.03f,     315.507f,    760.837f,   1569.522f,
                                   3966.165f, 7946.4121f, 13802.4258f, 25297.7871f, 36467.5312f, 34625.3711f};
constexpr float kReleaseCurve[7] = {0.798f, 62, 697, 3810, 9912, 37503, 40194};
constexpr float kSustainCurve[7] = {0.0001f, 0.173645f, 0.336883f, 0.571f, 0.571f, 0.75221f, 0.98253f};
constexpr int kEnvelopeInstances[2] = {6, 7};

bool CurvesApply(int variant)
{
    return variant == 8;
}

void ResetEnvelope(void* module)
{
    auto* env = static_cast<EnvelopeState*>(module);
    for (OutputPort& port : env->outputs)
        port.Reset();
    env->header = 0;
}

void InitEnvelope(void* module, ParameterState* params, ModuleContext* context)
{
    auto* env = static_cast<EnvelopeState*>(module);
    env->context = context;
    env->params = params;
    for (OutputPort& port : env->outputs)
        port.InitControl();
    env->header = MakeModuleHeader(kTypeEnv);
    // ResetEnvelope leaves the mark in place, so a slot used before keeps its stage, offset and
    // last output here. An unmarked one starts from zero in attack; r goes back to 1 in both
    // cases.
    if (env->initialisedMark != kModuleInitialisedMark)
    {
        env->stageWord &= ~0x7Fu;
        env->r = env->elapsed = env->offset = env->decayLevel = env->lastOutput = 0.0f;
        env->initialisedMark = kModuleInitialisedMark;
    }
    env->r = 1.0f;
}

// Variant 8 sends the knobs through the curves; with another variant the plain Q14 value is
// stored. Changing the variant through word 3 does not convert again what was stored earlier.
void ConvertEnvelopeWord(EnvelopeParameters& p, int index, int16_t value)
{
    const float x = Q14(value);
    const bool curves = CurvesApply(p.variant);
    switch (index)
    {
    case 3: p.variant = value; break;
    case 8: p.attackMs = curves ? ReadPointCurve(kAttackCurve, 13, x) : x; break;
    case 9: p.secondMs = curves ? 0.5f : x; break;
    case 10: p.decayMs = curves ? ReadPointCurve(kDecayCurve, 13, x) : x; break;
    case 11: p.releaseMs = curves ? ReadPointCurve(kReleaseCurve, 7, x) : x; break;
    case 12:
    case 13:
    case 14: p.spare[index - 12] = x; break;
    case 15: p.sustain = curves ? ReadPointCurve(kSustainCurve, 7, x) : x; break;
    case 16:
    case 17:
    case 18:
    case 19: p.spareIntegers[index - 16] = value; break;
    case 20: p.spare20 = x; break;
    case 21: p.invert = value; break;
    default: break;
    }
}

void LoadEnvelope(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    EnvelopeParameters& p = params->As<EnvelopeParameters>();
    // Set ahead of the loop because each conversion looks at the variant; the block's own word 3
    // is not read.
    p.variant = 8;
    for (int index = 8; index <= 21; ++index)
        ConvertEnvelopeWord(p, index, BlockParameter(block, count, index));
    p.spare20 = 0.0f;
}

void SetEnvelopeParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    if (index != 3 && (index < 8 || index > 21))
        return;
    EnvelopeParameters& p = params->As<EnvelopeParameters>();
    ConvertEnvelopeWord(p, index, value);
    float shown = 0.0f;
    int code = 4;
    switch (index)
    {
    case 3:
        shown = static_cast<float>(static_cast<uint32_t>(p.variant));
        code = 7;
        break;
    case 8:
        shown = p.attackMs;
        code = 5;
        break;
    case 9:
        shown = p.secondMs;
        code = 5;
        break;
    case 10:
        shown = p.decayMs;
        code = 5;
        break;
    case 11:
        shown = p.releaseMs;
        code = 5;
        break;
    case 15: shown = p.sustain; break;
    case 16:
    case 17:
    case 18:
    case 19:
        shown = static_cast<float>(static_cast<uint32_t>(value));
        code = 7;
        break;
    case 21:
        shown = static_cast<float>(static_cast<uint32_t>(value));
        code = 11;
        break;
    default: shown = Q14(value); break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* EnvelopeOutput(void* module, int output)
{
    if (output < 0 || output >= EnvelopeState::kOutputCount)
        return nullptr;
    return &static_cast<EnvelopeState*>(module)->outputs[output];
}

// A freshly initialised envelope counts as busy, since stage 0 is attack; it turns idle once a
// release has run down.
bool EnvelopeIdle(const void* module)
{
    return static_cast<const EnvelopeState*>(module)->Stage() == EnvelopeState::kOff;
}

void SetStage(EnvelopeState& env, uint32_t stage)
{
    env.stageWord = (env.stageWord & ~7u) | (stage & 7u);
}
uint32_t PreviousStage(const EnvelopeState& env)
{
    return (env.stageWord >> 3) & 7u;
}
void SetPreviousStage(EnvelopeState& env, uint32_t stage)
{
    env.stageWord = (env.stageWord & ~(7u << 3)) | ((stage & 7u) << 3);
}

void ProcessEnvelope(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    auto& env = *static_cast<EnvelopeState*>(module);
    if (env.context == nullptr || env.params == nullptr)
        return;
    if (counts == nullptr || counts[0] < 1)
    {
        env.outputs[0].SetValue(0.0f);
        return;
    }
    const ModuleContext& ctx = *env.context;
    const EnvelopeParameters& p = env.params->As<EnvelopeParameters>();
    const int gate = ReadGateEvent(inputs, sources, counts);
    float m[7];
    const int gateCount = counts[0];
    ReadModulationInputs(inputs + gateCount, sources + gateCount, counts + 1, 7, m);

    const int voice = ModuleHeaderVoice(env.header);
    const int instance = env.params->instance != 0 ? env.params->instance : kEnvelopeInstances[0];
    const float spread = (ctx.voiceSpread != nullptr ? ctx.voiceSpread[voice % kVoiceCount] : 0.0f) +
                         (ctx.instanceSpread != nullptr ? ctx.instanceSpread[instance % 41] : 0.0f);
    // Stretches attack, decay and release alike: a spread of 0.2 with masterDetune 1 gives 1.1, so
    // they last 10 % longer.
    const float factor = std::fabs(1.0f + spread * ctx.masterDetune * 0.5f);
    const float perMs = ctx.sampleRate / 1000.0f;
    // Times become samples: 100 ms with m[1] at 0.5 is 50 ms, which is 2400 samples or 75 blocks
    // at 48 kHz. The floor makes full modulation give 1 ms before the spread, not zero.
    const float tA = std::fmax((1.0f - m[1]) * p.attackMs, 1.0f) * factor * perMs;
    const float tD = std::fmax((1.0f - m[2]) * p.decayMs, 1.0f) * factor * perMs;
    const float tR = std::fmax((1.0f - m[4]) * p.releaseMs, 1.0f) * factor * perMs;
    const float s = p.sustain;

    float value = 0.0f;
    if (gate == 1 || gate == 2)
    {
        float carried = 0.0f;
        if (gate == 1)
        {
            SetStage(env, EnvelopeState::kAttack);
            SetPreviousStage(env, EnvelopeState::kAttack);
            env.elapsed = 0.0f;
            carried = env.lastOutput;
        }
        // A stage entered at the end of the last block starts its clock at zero here, which also
        // makes decay set r back to 1.
        if (env.Stage() != PreviousStage(env))
            env.elapsed = 0.0f;
        float t = 0.0f;
        switch (env.Stage())
        {
        case EnvelopeState::kAttack:
            t = tA;
            // r falls to a tenth in tA samples, and 1.111111 stretches the 0.9 covered to a full
            // 1. An offset left by an unfinished release is added on top, so the attack starts
            // there and arrives sooner: from 0.5 it needs about a quarter of tA.
            env.r = env.elapsed == 0.0f ? 1.0f : env.r * std::pow(0.1f, 32.0f / tA);
            value = (1.0f - env.r) * 1.111111f + env.offset;
            break;
        case EnvelopeState::kDecay:
            t = tD;
            if (env.elapsed == 0.0f)
                env.r = 1.0f;
            // tD is the time to fall to 0.0001 of the distance above s, whereas attack and release
            // count the time to a tenth.
            env.r *= std::pow(0.0001f, 32.0f / tD);
            value = (1.0f - s) * env.r + s;
            env.decayLevel = value;
            break;
        case EnvelopeState::kSustain:
            // r takes the sustain level so that a release can start from it; elapsed held at 0
            // keeps the timer test against t, also 0, from ending the stage.
            env.r = s;
            env.elapsed = 0.0f;
            value = s;
            break;
        default: value = carried; break;
        }
        // Recorded before the stage may advance; done afterwards, the next block would see no
        // change and elapsed would not restart.
        SetPreviousStage(env, env.Stage());
        if (value > 1.0f)
            value = 1.0f;
        if (env.elapsed > t || value >= 1.0f)
            SetStage(env, env.Stage() + 1);
    }
    else if (gate == 3)
    {
        // Release starts from env.r, which must first become a level: in attack r runs downwards
        // and in decay it is only a fraction, while sustain already keeps s there.
        if (env.Stage() == EnvelopeState::kAttack)
            env.r = (1.0f - env.r) + env.offset;
        else if (env.Stage() == EnvelopeState::kDecay)
            env.r = env.decayLevel;
        env.releaseLevel = env.r;
        SetStage(env, EnvelopeState::kRelease);
        env.elapsed = 0.0f;
        env.r = std::pow(0.1f, 32.0f / tR);
        env.offset = (env.releaseLevel - 0.0001f) * env.r;
        value = env.offset;
    }
    else
    {
        SetStage(env, EnvelopeState::kRelease);
        // tR is the time to a tenth and the stage ends at 0.0001, so a release of 100 ms takes
        // about 400 ms to reach off. An envelope already off passes through here too, with r at 0,
        // and is off again at once.
        env.r *= std::pow(0.1f, 32.0f / tR);
        env.offset = (env.releaseLevel - 0.0001f) * env.r;
        value = env.offset;
        if (env.r <= 0.0001f)
        {
            SetStage(env, EnvelopeState::kOff);
            env.offset = env.r = env.elapsed = value = 0.0f;
        }
    }
    if (env.Stage() == EnvelopeState::kRelease)
        env.offset = value;
    if (std::fabs(env.r) < 1e-30f)
        env.r = 0.0f;
    env.outputs[0].SetValue(p.invert != 0 ? -value : value);
    env.lastOutput = value;
    env.elapsed += 32.0f;
}

} // namespace

ModuleOperations EnvOperations()
{
    ModuleOperations ops;
    ops.reset = ResetEnvelope;
    ops.init = InitEnvelope;
    ops.load = LoadEnvelope;
    ops.setParameter = SetEnvelopeParameter;
    ops.process = ProcessEnvelope;
    ops.output = EnvelopeOutput;
    ops.idle = EnvelopeIdle;
    return ops;
}

} // namespace corrinv
