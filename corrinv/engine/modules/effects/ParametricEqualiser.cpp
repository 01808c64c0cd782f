/*
 * Filters one audio input through four second-order sections in series and mixes the result with
 * the dry signal. A block takes two stages: PrepareEqualiser checks the connections, applies
 * modulation to the decoded parameters and copies the input, then RenderEqualisers runs one or two
 * prepared modules together in SIMD lanes. Decoded settings live in the ParameterState, written by
 * the load and set calls, while the module holds the gliding values, cached coefficients and
 * filter history that carry over between blocks. Initialisation must come before the first block,
 * because the glides start from the values it stores.
 */
#include "engine/modules/effects/ParametricEqualiser.h"

#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/PreparedProcess.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/DoubleLanes.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(EqualiserModule) <= sizeof(VoiceModuleWrapperC), "PrEQ lives in pool class C");

namespace
{

// A normalised 0 gives 20 Hz and 1 gives 20,000 Hz, the same range that LimitFrequency enforces
// again after modulation.
const float kParametricEqualiserFrequencyPoints[11] = {20, 50, 100, 500, 1000, 3500, 7000, 12000, 15000, 18000, 20000};
const float kGainPoints[19] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const float kQPoints[6] = {1, 2, 4, 8, 16, 20};

float GainDb(float x)
{
    const float v = ReadEffectCurve(kGainPoints, 19, x);
    return v > 0.0f ? 20.0f * std::log10(v) : 0.0f;
}

// Resets the ports alone. Clearing the filter history is left to InitEqualiser.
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
        // The recursion feeds on its own past outputs, so leftover history would ring into the
        // first block.
        eq.sections[s] = EqualiserSection{};
        if (params != nullptr)
        {
            const EqualiserParameters& p = params->As<EqualiserParameters>();
            // Seeding with the decoded values lets sections 1 to 3 start at their set frequency
            // instead of gliding there from an unrelated one.
            eq.frequency[s] = p.frequency[s];
            eq.gainDb[s] = p.gainDb[s];
            eq.q[s] = p.q[s];
        }
    }
}

// Decodes one parameter; answers false for indices outside 7..24.
bool DecodeEqualiserParameter(EqualiserParameters& p, int16_t word, int index)
{
    // A word of 16384 is 1.0 and 8192 is 0.5. The curves hold values outside 0..1 at their end
    // points, but mix takes x unclamped.
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.frequency[0] = ReadEffectCurve(kParametricEqualiserFrequencyPoints, 11, x); break;
    case 8: p.gainDb[0] = GainDb(x); break;
    case 9: p.frequency[1] = ReadEffectCurve(kParametricEqualiserFrequencyPoints, 11, x); break;
    case 10: p.gainDb[1] = GainDb(x); break;
    case 11: p.q[1] = ReadEffectCurve(kQPoints, 6, x); break;
    case 12: p.frequency[2] = ReadEffectCurve(kParametricEqualiserFrequencyPoints, 11, x); break;
    case 13: p.gainDb[2] = GainDb(x); break;
    case 14: p.q[2] = ReadEffectCurve(kQPoints, 6, x); break;
    case 15: p.frequency[3] = ReadEffectCurve(kParametricEqualiserFrequencyPoints, 11, x); break;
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
    // A block shorter than 25 words leaves the parameters past its end at their previous values.
    for (int index = 7; index <= 24 && index < count; ++index)
        DecodeEqualiserParameter(p, BlockParameter(block, count, index), index);
}

void SetEqualiserParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    EqualiserParameters& p = params->As<EqualiserParameters>();
    // The value is stored before it is shown; an index that decodes to nothing leaves display and
    // unit untouched.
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
        shown = ReadEffectCurve(kParametricEqualiserFrequencyPoints, 11, x);
        shownUnit = 1;
        break;
    case 8:
    case 10:
    case 13:
    case 16:
        shown = GainDb(x);
        shownUnit = 0;
        break;
    // Q is shown as the normalised value, although the stored one is the 1..20 figure from the
    // curve.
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
    // K is the pre-warped frequency of the bilinear transform. The frequency has to stay under
    // 22,050 Hz, where the tangent runs off to infinity; at the 20,000 Hz limit K is about 6.8.
    const double K = std::tan(M_PI * hz / 44100.0);
    // V is the size of the gain as a factor, at least 1 for boost and cut alike: +20 dB and -20 dB
    // both give 10. The sign of db picks the branch instead.
    const double V = std::pow(10.0, std::fabs(db) / 20.0);
    const double K2 = K * K;
    const double r2 = std::sqrt(2.0);
    const double r2V = std::sqrt(2.0 * V);
    double b0, b1, b2, a1, a2;
    if (kind == SectionKind::LowShelf)
    {
        if (db >= 0.0f)
        {
            // Dividing by D makes the leading feedback coefficient 1, which SectionLanes::Step
            // takes for granted. At 0 Hz the coefficient sums are 4*V*K2 over 4*K2, a gain of V;
            // at half the sample rate the gain is 1.
            const double D = 1 + r2 * K + K2;
            b0 = (1 + r2V * K + V * K2) / D;
            b1 = 2 * (V * K2 - 1) / D;
            b2 = (1 - r2V * K + V * K2) / D;
            a1 = 2 * (K2 - 1) / D;
            a2 = (1 - r2 * K + K2) / D;
        }
        else
        {
            // A cut swaps the numerator and denominator of the boost, so it undoes an equal boost
            // apart from rounding. At 0 dB V is 1, both are the same and the signal passes
            // unchanged.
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
            // Only the K term carries V and q: the gain at the centre is V whatever q is, and a
            // higher q narrows the peak. The middle coefficients contain neither, so b1 and a1
            // coincide.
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
            // F is E divided by V, with V taken out of the feedback terms too, so a1 and a2 end up
            // on the same scale as the coefficients divided by E.
            const double r2v = std::sqrt(2.0 / V);
            const double F = 1 + r2v * K + K2 / V;
            a1 = 2 * (K2 / V - 1) / F;
            a2 = (1 - r2v * K + K2 / V) / F;
        }
    }
    return Biquad{static_cast<float>(b0), static_cast<float>(b1), static_cast<float>(b2), static_cast<float>(a1),
                  static_cast<float>(a2)};
}

// Modulation can carry a frequency far outside the curve; the upper limit keeps the tangent in
// MakeSection finite and positive.
float LimitFrequency(float hz)
{
    return hz < 20.0f ? 20.0f : (hz > 20000.0f ? 20000.0f : hz);
}

// The cache key is the exact frequency, gain and q but not the kind, so a slot has to be asked for
// the same kind each time. The shelves pass a constant 1 as q. While a frequency glides the key
// keeps changing and the section is rebuilt per block.
const Biquad& Section(EqualiserModule& eq, int s, SectionKind kind, float q)
{
    EqualiserCoefficients& c = eq.coefficients[s];
    if (c.hz != eq.frequency[s] || c.db != eq.gainDb[s] || c.q != q)
        c = EqualiserCoefficients{eq.frequency[s], eq.gainDb[s], q,
                                  MakeSection(kind, eq.frequency[s], eq.gainDb[s], q)};
    return c.biquad;
}

// What one equaliser's block needs once its inputs are read and its coefficients made.
struct EqualiserBlock
{
    EqualiserModule* eq = nullptr;
    Biquad k[4] = {};
    bool enabled[4] = {};
    float mix = 0.0f;
    float level = 0.0f;
    // The input already scaled by its connection gain; it feeds the filters and is also the dry
    // part of the mix.
    float x[kBlockSize] = {};
    float* out = nullptr;
};

// Answers false when the equaliser has nothing to render this block.
bool PrepareEqualiser(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts,
                      EqualiserBlock& block)
{
    EqualiserModule& eq = *static_cast<EqualiserModule*>(module);
    // The early returns all come before the glides move, so a skipped block leaves frequencies,
    // gains and filter history as they were.
    if (counts == nullptr || inputs == nullptr || sources == nullptr || eq.params == nullptr || counts[0] <= 0)
        return false;
    const EffectAudioInput in = ReadEffectAudioInput(inputs, sources, 0);
    float* out = eq.outputs[0].Buffer();
    if (in.buffer == nullptr || out == nullptr)
        return false;
    if (counts[1] > 0)
    {
        // Connections of one input are adjacent, so the second input starts after the first one's:
        // with counts[0] of 2 it is index 2. When connected, it must be a signal source for the
        // block to go ahead.
        const OutputPort* second = sources[counts[0]];
        if (second == nullptr || !second->IsSignal() || eq.outputs[1].Buffer() == nullptr)
            return false;
    }
    const EqualiserParameters& p = eq.params->As<EqualiserParameters>();
    float m[10];
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 10, m);
    // Modulation inputs per section: frequency, gain, and Q for the peaks.
    const int frequencyInput[4] = {0, 2, 5, 8};
    for (int s = 0; s < 4; ++s)
    {
        // Modulation is in hundreds of semitones: 0.12 becomes 12 semitones, which doubles the
        // frequency.
        const float target = EffectPitchToRatio(m[frequencyInput[s]] * 100.0f) * p.frequency[s];
        // Section 0 jumps to its target, while the others cover about 4.4% of the remaining
        // distance per block: from 1000 Hz towards 2000 Hz the first block reaches about 1043.7
        // Hz.
        eq.frequency[s] = LimitFrequency(s == 0 ? target : eq.frequency[s] - (eq.frequency[s] - target) * 0.0436965f);
        // Modulation scales the decibels: 0 keeps the set gain, 1 doubles it and -1 flattens the
        // section. A gain set to 0 dB therefore stays at 0 whatever the modulation.
        eq.gainDb[s] = (m[frequencyInput[s] + 1] + 1.0f) * p.gainDb[s];
        if (s == 1 || s == 2)
            eq.q[s] = (m[frequencyInput[s] + 2] + 1.0f) * p.q[s];
    }
    block.eq = &eq;
    block.k[0] = Section(eq, 0, SectionKind::LowShelf, 1.0f);
    block.k[1] = Section(eq, 1, SectionKind::Peak, eq.q[1]);
    block.k[2] = Section(eq, 2, SectionKind::Peak, eq.q[2]);
    block.k[3] = Section(eq, 3, SectionKind::HighShelf, 1.0f);
    for (int s = 0; s < 4; ++s)
        block.enabled[s] = p.enabled[s] != 0;
    // Bypass only removes the wet part. The filters keep running, so their history is current when
    // it ends, and the output level still applies.
    block.mix = p.bypass == 1 ? 0.0f : p.mix;
    block.level = p.level;
    for (int n = 0; n < kBlockSize; ++n)
        block.x[n] = in.Sample(n);
    block.out = out;
    return true;
}

// One section of two equalisers (a in the low lane, b in the high one) for a block, held in
// locals apart from the modules so that its state can stay in registers. The coefficients are
// widened once; the widening is exact.
struct SectionLanes
{
    SectionLanes(const EqualiserSection& a, const Biquad& ka, bool aEnabled, const EqualiserSection& b,
                 const Biquad& kb, bool bEnabled)
        : b0(_mm_setr_ps(ka.b0, kb.b0, 0.0f, 0.0f)), b1(Pair(ka.b1, kb.b1)), b2(Pair(ka.b2, kb.b2)),
          a1(Pair(ka.a1, kb.a1)), a2(Pair(ka.a2, kb.a2)), x1(Pair(a.x1, b.x1)), x2(Pair(a.x2, b.x2)),
          y1(Pair(a.y1, b.y1)), y2(Pair(a.y2, b.y2)), enabled(LaneMask(aEnabled, bEnabled))
    {
    }

    // A section that is off still runs on the signal that reaches it. The first product is
    // a float one, of the value narrowed to float.
    Lanes Step(Lanes value)
    {
        const Lanes first = _mm_cvtps_pd(_mm_mul_ps(b0, _mm_cvtpd_ps(value)));
        const Lanes y = first + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must move on before the newer one is overwritten, or both delays would
        // hold the same sample.
        x2 = x1;
        x1 = value;
        y2 = y1;
        y1 = y;
        // The history keeps the filtered y even when the lane is off, so switching a section on
        // continues a recursion that has been following the signal.
        return Select(enabled, y, value);
    }

    void Store(EqualiserSection& a, EqualiserSection& b) const
    {
        // When one equaliser fills both lanes, a and b are the same section and the second write
        // repeats the first.
        a = EqualiserSection{Low(x1), Low(x2), Low(y1), Low(y2)};
        b = EqualiserSection{High(x1), High(x2), High(y1), High(y2)};
    }

    __m128 b0;
    Lanes b1, b2, a1, a2;
    Lanes x1, x2, y1, y2;
    Lanes enabled;
};

void WriteEqualiserOutput(const EqualiserBlock& block, const double (&s)[kBlockSize])
{
    // Four at a time; the dry part is a float product, as in the scalar form.
    const Lanes mix = _mm_set1_pd(block.mix);
    const Lanes level = _mm_set1_pd(block.level);
    const __m128 dryGain = _mm_set1_ps(1.0f - block.mix);
    // The loop writes whole groups of four, so kBlockSize has to be a multiple of 4.
    for (int n = 0; n < kBlockSize; n += 4)
    {
        const __m128 dry = _mm_mul_ps(_mm_loadu_ps(block.x + n), dryGain);
        const Lanes low = (FlushTinyLanes(_mm_loadu_pd(s + n)) * mix + _mm_cvtps_pd(dry)) * level;
        // The upper two dry floats are moved down first, because the widening reads only the lower
        // two.
        const Lanes high =
            (FlushTinyLanes(_mm_loadu_pd(s + n + 2)) * mix + _mm_cvtps_pd(_mm_movehl_ps(dry, dry))) * level;
        StoreFloats(block.out + n, low, high);
    }
}

// The four sections sample by sample: each section's recursion waits on its last output, so
// the next section works on the previous sample meanwhile.
void RunEqualisers(const EqualiserBlock& a, const EqualiserBlock& b)
{
    EqualiserSection* const qa = a.eq->sections;
    EqualiserSection* const qb = b.eq->sections;
    SectionLanes s0(qa[0], a.k[0], a.enabled[0], qb[0], b.k[0], b.enabled[0]);
    SectionLanes s1(qa[1], a.k[1], a.enabled[1], qb[1], b.k[1], b.enabled[1]);
    SectionLanes s2(qa[2], a.k[2], a.enabled[2], qb[2], b.k[2], b.enabled[2]);
    SectionLanes s3(qa[3], a.k[3], a.enabled[3], qb[3], b.k[3], b.enabled[3]);
    double sa[kBlockSize];
    double sb[kBlockSize];
    for (int n = 0; n < kBlockSize; ++n)
    {
        // The innermost call runs first, so the signal passes the low shelf, the two peaks and
        // then the high shelf.
        const Lanes y = s3.Step(s2.Step(s1.Step(s0.Step(Pair(a.x[n], b.x[n])))));
        sa[n] = Low(y);
        sb[n] = High(y);
    }
    // Without this write-back the next block would start from the history of the previous one and
    // click at the boundary.
    s0.Store(qa[0], qb[0]);
    s1.Store(qa[1], qb[1]);
    s2.Store(qa[2], qb[2]);
    s3.Store(qa[3], qb[3]);
    WriteEqualiserOutput(a, sa);
    WriteEqualiserOutput(b, sb);
}

// Two voices' equalisers side by side; one alone runs in both lanes.
void RenderEqualisers(EqualiserBlock* a, EqualiserBlock* b)
{
    if (a != nullptr && b != nullptr)
        RunEqualisers(*a, *b);
    else if (a != nullptr || b != nullptr)
    {
        // Both lanes then compute identical results and write them to the same output, so one
        // vector routine serves both cases.
        const EqualiserBlock& alone = a != nullptr ? *a : *b;
        RunEqualisers(alone, alone);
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
    // Preparation works on one module and rendering on up to two, which is what allows voices to
    // share the lanes.
    PreparedProcess<EqualiserBlock, PrepareEqualiser, RenderEqualisers>::Install(ops);
    ops.output = FixedOutputPort<EqualiserModule>;
    return ops;
}

} // namespace corrinv
