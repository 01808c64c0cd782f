#include "engine/modules/effects/ParametricEqualiser.h"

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

static_assert(sizeof(EqualiserModule) <= sizeof(VoiceModuleWrapperC), "PrEQ lives in pool class C");

namespace
{

const float kFrequencyPoints[11] = {20, 50, 100, 500, 1000, 3500, 7000, 12000, 15000, 18000, 20000};
const float kGainPoints[19] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const float kQPoints[6] = {1, 2, 4, 8, 16, 20};

float GainDb(float x)
{
    const float v = ReadEffectCurve(kGainPoints, 19, x);
    return v > 0.0f ? 20.0f * std::log10(v) : 0.0f;
}

void ResetEqualiser(void* module)
{
    for (OutputPort& port : static_cast<EqualiserModule*>(module)->outputs)
        port.Reset();
}

void InitEqualiser(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<EqualiserModule, kTypePrEQ>(module, params, context);
    EqualiserModule& eq = *static_cast<EqualiserModule*>(module);
    for (int s = 0; s < 4; ++s)
    {
        eq.sections[s] = EqualiserSection{};
        if (params != nullptr)
        {
            const EqualiserParameters& p = params->As<EqualiserParameters>();
            eq.frequency[s] = p.frequency[s];
            eq.gainDb[s] = p.gainDb[s];
            eq.q[s] = p.q[s];
        }
    }
}

// Decodes one parameter; answers false for indices outside 7..24.
bool DecodeEqualiserParameter(EqualiserParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.frequency[0] = ReadEffectCurve(kFrequencyPoints, 11, x); break;
    case 8: p.gainDb[0] = GainDb(x); break;
    case 9: p.frequency[1] = ReadEffectCurve(kFrequencyPoints, 11, x); break;
    case 10: p.gainDb[1] = GainDb(x); break;
    case 11: p.q[1] = ReadEffectCurve(kQPoints, 6, x); break;
    case 12: p.frequency[2] = ReadEffectCurve(kFrequencyPoints, 11, x); break;
    case 13: p.gainDb[2] = GainDb(x); break;
    case 14: p.q[2] = ReadEffectCurve(kQPoints, 6, x); break;
    case 15: p.frequency[3] = ReadEffectCurve(kFrequencyPoints, 11, x); break;
    case 16: p.gainDb[3] = GainDb(x); break;
    case 17:
    case 18:
    case 19:
    case 20: p.enabled[index - 17] = word; break;
    case 21: p.mix = x; break;
    case 22: p.spare = word; break;
    case 23: p.level = EffectOutputLevel(x); break;
    case 24: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadEqualiser(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    EqualiserParameters& p = params->As<EqualiserParameters>();
    for (int index = 7; index <= 24 && index < count; ++index)
        DecodeEqualiserParameter(p, BlockParameter(block, count, index), index);
}

void SetEqualiserParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    EqualiserParameters& p = params->As<EqualiserParameters>();
    if (!DecodeEqualiserParameter(p, value, index))
        return;
    const float x = EffectWordValue(value);
    float shown;
    int shownUnit;
    switch (index)
    {
    case 7:
    case 9:
    case 12:
    case 15:
        shown = ReadEffectCurve(kFrequencyPoints, 11, x);
        shownUnit = 1;
        break;
    case 8:
    case 10:
    case 13:
    case 16:
        shown = GainDb(x);
        shownUnit = 0;
        break;
    case 11:
    case 14:
    case 21:
        shown = x;
        shownUnit = 4;
        break;
    case 22:
        shown = static_cast<float>(static_cast<uint32_t>(p.spare));
        shownUnit = 7;
        break;
    case 23:
        shown = EffectOutputLevelDb(x);
        shownUnit = 0;
        break;
    default:
        shown = static_cast<float>(static_cast<uint32_t>(static_cast<int32_t>(value)));
        shownUnit = 8;
        break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = shownUnit;
}

enum class SectionKind
{
    LowShelf,
    Peak,
    HighShelf
};

// The shelving and peak sections; K uses a fixed 44,100 Hz whatever the engine rate.
Biquad MakeSection(SectionKind kind, float hz, float db, float q)
{
    const double K = std::tan(M_PI * hz / 44100.0);
    const double V = std::pow(10.0, std::fabs(db) / 20.0);
    const double K2 = K * K;
    const double r2 = std::sqrt(2.0);
    const double r2V = std::sqrt(2.0 * V);
    double b0, b1, b2, a1, a2;
    if (kind == SectionKind::LowShelf)
    {
        if (db >= 0.0f)
        {
            const double D = 1 + r2 * K + K2;
            b0 = (1 + r2V * K + V * K2) / D;
            b1 = 2 * (V * K2 - 1) / D;
            b2 = (1 - r2V * K + V * K2) / D;
            a1 = 2 * (K2 - 1) / D;
            a2 = (1 - r2 * K + K2) / D;
        }
        else
        {
            const double E = 1 + r2V * K + V * K2;
            b0 = (1 + r2 * K + K2) / E;
            b1 = 2 * (K2 - 1) / E;
            b2 = (1 - r2 * K + K2) / E;
            a1 = 2 * (V * K2 - 1) / E;
            a2 = (1 - r2V * K + V * K2) / E;
        }
    }
    else if (kind == SectionKind::Peak)
    {
        if (db >= 0.0f)
        {
            const double D = 1 + K / q + K2;
            b0 = (1 + V * K / q + K2) / D;
            b1 = a1 = 2 * (K2 - 1) / D;
            b2 = (1 - V * K / q + K2) / D;
            a2 = (1 - K / q + K2) / D;
        }
        else
        {
            const double E = 1 + V * K / q + K2;
            b0 = (1 + K / q + K2) / E;
            b1 = a1 = 2 * (K2 - 1) / E;
            b2 = (1 - K / q + K2) / E;
            a2 = (1 - V * K / q + K2) / E;
        }
    }
    else
    {
        if (db >= 0.0f)
        {
            const double D = 1 + r2 * K + K2;
            b0 = (V + r2V * K + K2) / D;
            b1 = 2 * (K2 - V) / D;
            b2 = (V - r2V * K + K2) / D;
            a1 = 2 * (K2 - 1) / D;
            a2 = (1 - r2 * K + K2) / D;
        }
        else
        {
            const double E = V + r2V * K + K2;
            b0 = (1 + r2 * K + K2) / E;
            b1 = 2 * (K2 - 1) / E;
            b2 = (1 - r2 * K + K2) / E;
            const double r2v = std::sqrt(2.0 / V);
            const double F = 1 + r2v * K + K2 / V;
            a1 = 2 * (K2 / V - 1) / F;
            a2 = (1 - r2v * K + K2 / V) / F;
        }
    }
    return Biquad{static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2), static_cast<float>(a1),
                  static_cast<float>(a2)};
}

float LimitFrequency(float hz)
{
    return hz < 20.0f ? 20.0f : (hz > 20000.0f ? 20000.0f : hz);
}

const Biquad& Section(EqualiserModule& eq, int s, SectionKind kind, float q)
{
    EqualiserCoefficients& c = eq.coefficients[s];
    if (c.hz != eq.frequency[s] || c.db != eq.gainDb[s] || c.q != q)
        c = EqualiserCoefficients{eq.frequency[s], eq.gainDb[s], q,
                                  MakeSection(kind, eq.frequency[s], eq.gainDb[s], q)};
    return c.biquad;
}

// One section's state for a block, held apart from the module so that it stays in registers.
// The coefficients are widened once; the widening is exact.
class SectionRun
{
public:
    SectionRun(EqualiserSection& section, const Biquad& k, bool enabled)
        : mSection(section), mB0(k.b0), mB1(k.b1), mB2(k.b2), mA1(k.a1), mA2(k.a2), mX1(section.x1), mX2(section.x2),
          mY1(section.y1), mY2(section.y2), mEnabled(enabled)
    {
    }
    ~SectionRun() { mSection = EqualiserSection{mX1, mX2, mY1, mY2}; }
    SectionRun(const SectionRun&) = delete;
    SectionRun& operator=(const SectionRun&) = delete;

    // A section that is off still runs on the signal that reaches it.
    double Step(double value)
    {
        const double y =
            static_cast<double>(mB0 * static_cast<float>(value)) + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1;
        mX1 = value;
        mY2 = mY1;
        mY1 = y;
        return mEnabled ? y : value;
    }

private:
    EqualiserSection& mSection;
    float mB0;
    double mB1, mB2, mA1, mA2;
    double mX1, mX2, mY1, mY2;
    bool mEnabled;
};

// The four sections sample by sample: each section's recursion waits on its last output, so
// the next section works on the previous sample meanwhile.
void RunSections(EqualiserModule& eq, const Biquad (&k)[4], const EqualiserParameters& p, double (&s)[kBlockSize])
{
    SectionRun s0(eq.sections[0], k[0], p.enabled[0] != 0);
    SectionRun s1(eq.sections[1], k[1], p.enabled[1] != 0);
    SectionRun s2(eq.sections[2], k[2], p.enabled[2] != 0);
    SectionRun s3(eq.sections[3], k[3], p.enabled[3] != 0);
    for (double& value : s)
        value = s3.Step(s2.Step(s1.Step(s0.Step(value))));
}

void ProcessEqualiser(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    EqualiserModule& eq = *static_cast<EqualiserModule*>(module);
    if (counts == nullptr || inputs == nullptr || sources == nullptr || eq.params == nullptr || counts[0] <= 0)
        return;
    const EffectAudioInput in = ReadEffectAudioInput(inputs, sources, 0);
    float* out = eq.outputs[0].Buffer();
    if (in.buffer == nullptr || out == nullptr)
        return;
    if (counts[1] > 0)
    {
        const OutputPort* second = sources[counts[0]];
        if (second == nullptr || !second->IsSignal() || eq.outputs[1].Buffer() == nullptr)
            return;
    }
    const EqualiserParameters& p = eq.params->As<EqualiserParameters>();
    float m[10];
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 10, m);
    // Modulation inputs per section: frequency, gain, and Q for the peaks.
    const int frequencyInput[4] = {0, 2, 5, 8};
    for (int s = 0; s < 4; ++s)
    {
        const float target = EffectPitchToRatio(m[frequencyInput[s]] * 100.0f) * p.frequency[s];
        eq.frequency[s] = LimitFrequency(s == 0 ? target : eq.frequency[s] - (eq.frequency[s] - target) * 0.0436965f);
        eq.gainDb[s] = (m[frequencyInput[s] + 1] + 1.0f) * p.gainDb[s];
        if (s == 1 || s == 2)
            eq.q[s] = (m[frequencyInput[s] + 2] + 1.0f) * p.q[s];
    }
    const Biquad k[4] = {Section(eq, 0, SectionKind::LowShelf, 1.0f), Section(eq, 1, SectionKind::Peak, eq.q[1]),
                         Section(eq, 2, SectionKind::Peak, eq.q[2]), Section(eq, 3, SectionKind::HighShelf, 1.0f)};
    const float mix = p.bypass == 1 ? 0.0f : p.mix;
    float x[kBlockSize];
    double s[kBlockSize];
    for (int n = 0; n < kBlockSize; ++n)
    {
        x[n] = in.Sample(n);
        s[n] = x[n];
    }
    RunSections(eq, k, p, s);
    for (int n = 0; n < kBlockSize; ++n)
    {
        const double y = FlushTiny(s[n]);
        out[n] = static_cast<float>((y * mix + x[n] * (1.0f - mix)) * p.level);
    }
}

} // namespace

ModuleOperations PrEQOperations()
{
    ModuleOperations ops;
    ops.reset = ResetEqualiser;
    ops.init = InitEqualiser;
    ops.load = LoadEqualiser;
    ops.setParameter = SetEqualiserParameter;
    ops.process = ProcessEqualiser;
    ops.output = FixedOutputPort<EqualiserModule>;
    return ops;
}

} // namespace corrinv
