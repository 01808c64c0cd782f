/*
 * Mixes the input with modulated delay lines, four for mono and eight for stereo, which runs when
 * the second audio input is connected. Each block smooths the parameters, turns sine LFOs into a
 * delay for every sample, plans where the lines read and write, and then runs them, each feeding
 * its delayed signal back into itself. A line counts the samples written since it was cleared, and
 * once the lines in use are full a path without that check takes over. Line, filter and LFO state
 * stays in the module from block to block.
 */
#include "engine/modules/effects/ChorusFlanger.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/DoubleLanes.h"
#include "engine/modules/effects/ChorusTaps.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(ChorusModule) <= sizeof(VoiceModuleWrapperE), "Chor lives in pool class E");

namespace
{

constexpr int kLength = ChorusModule::kLineLength;
constexpr int32_t kFreshMarker = 143943;
// The read wraps only once and the interpolation reads one sample further.
constexpr double kChorusMaxDelay = kLength - 2;
// Two pi as a float rounds it, which matches the float constant in the LFO's step.
constexpr double kTwoPi = 6.2831854820251465;

const float kDelayPoints[14] = {1, 10, 50, 100, 150, 200, 250, 300, 400, 500, 1000, 1500, 2250, 3500};
const float kRatePoints[9] = {0.01f, 0.03f, 0.1f, 0.4f, 0.7f, 1.0f, 1.8f, 2.9f, 5.0f};

void ClearLines(ChorusModule& chorus)
{
    // With a count of 0 every old entry reads as 0, so the samples themselves need not be wiped.
    std::fill(std::begin(chorus.written), std::end(chorus.written), 0);
}

void ResetChorus(void* module)
{
    ChorusModule& chorus = *static_cast<ChorusModule*>(module);
    for (OutputPort& port : chorus.outputs)
        port.Reset();
    // The interpolation and filter states, the LFO phases and the smoothed values are left as they
    // are.
    ClearLines(chorus);
}

void InitChorus(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<ChorusModule, kTypeChor>(module, params, context);
    ChorusModule& chorus = *static_cast<ChorusModule*>(module);
    for (int k = 0; k < ChorusModule::kLines; ++k)
    {
        chorus.writeIndex[k] = 0;
        chorus.z[k] = 0.0;
        chorus.lowPass[k] = 0.0;
        chorus.previousRead[k] = 0.0;
    }
    for (int k = 0; k < 4; ++k)
    {
        chorus.lfoPhase[k] = 0.0;
        chorus.lfoSine[k] = 0.0;
    }
    // Memory that already carries the marker has been through an init, so its spread and the
    // contents of its lines are kept. Without the marker both start afresh.
    if (chorus.marker != kFreshMarker)
    {
        chorus.smoothedSpread = 0.0f;
        chorus.marker = kFreshMarker;
        ClearLines(chorus);
    }
    if (params != nullptr)
    {
        // Starting at the targets avoids a sweep in the first blocks. The spread is left out and
        // moves from 0, or from its kept value, towards its setting.
        const ChorusParameters& p = params->As<ChorusParameters>();
        chorus.smoothedDelay = p.delay;
        chorus.smoothedRate = p.rate;
        chorus.smoothedAmount = p.amount;
        chorus.smoothedFeedback = p.feedback;
    }
}

// Decodes one parameter; answers false for indices the module does not have.
bool DecodeChorusParameter(ChorusParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.voices = word; break;
    case 8: p.delay = ReadEffectCurve(kDelayPoints, 14, x); break;
    case 9:
        // Both readings of the knob are kept, because parameter 16 chooses between them during
        // processing and can change without parameter 9 being sent again.
        p.rate = ReadEffectCurve(kRatePoints, 9, x);
        p.code = SyncDivisionCode(x);
        break;
    case 10: p.amount = x; break;
    case 11: p.parameter11 = word; break;
    case 12: p.feedback = 0.9f * x; break;
    case 13: p.spread = x; break;
    case 14: p.parameter14 = word; break;
    case 16: p.sync = word; break;
    case 17: p.dryWet = x; break;
    case 18: p.outputGain = EffectOutputLevel(x); break;
    case 19: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadChorus(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    ChorusParameters& p = params->As<ChorusParameters>();
    // A block that ends early leaves the parameters past its end unchanged.
    for (int index = 7; index <= 19 && index < count; ++index)
        DecodeChorusParameter(p, BlockParameter(block, count, index), index);
}

void SetChorusParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    ChorusParameters& p = params->As<ChorusParameters>();
    if (!DecodeChorusParameter(p, value, index))
        return;
    float shown = 0.0f;
    int shownUnit = 4;
    switch (index)
    {
    case 7:
        shown = AsUnsigned(p.voices);
        shownUnit = 7;
        break;
    case 8:
        shown = p.delay;
        shownUnit = 5;
        break;
    case 9:
        shown = p.sync != 0 ? p.code : p.rate;
        shownUnit = p.sync != 0 ? 3 : 1;
        break;
    case 10: shown = p.amount; break;
    case 11:
        shown = AsUnsigned(p.parameter11);
        shownUnit = 7;
        break;
    case 12: shown = p.feedback; break;
    case 13: shown = p.spread; break;
    case 14:
        shown = AsUnsigned(p.parameter14);
        shownUnit = 8;
        break;
    case 16:
        shown = AsUnsigned(p.sync);
        shownUnit = 8;
        break;
    case 17: shown = p.dryWet; break;
    case 18:
        // Converted from the word again, because p.outputGain holds the gain and not the decibels.
        shown = EffectOutputLevelDb(EffectWordValue(value));
        shownUnit = 0;
        break;
    default:
        shown = AsUnsigned(p.bypass);
        shownUnit = 8;
        break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = shownUnit;
}

// Sine recursion of one LFO for a block; it restarts from its phase every block.
struct ChorusLfo
{
    double c;
    double s1;
    double s2;

    ChorusLfo(ChorusModule& chorus, int k, float rate, float invSampleRate)
    {
        const float w = rate * 6.2831855f * invSampleRate;
        double& phase = chorus.lfoPhase[k];
        // The phase grows by one block's advance each time; bringing it back to at most two pi
        // keeps it precise when it is cast to float.
        while (phase > kTwoPi)
            phase -= kTwoPi;
        // Since sin(p) = 2 cos(w) sin(p - w) - sin(p - 2w), starting one and two steps behind the
        // phase makes the first Next() return sin(phase). Starting over in each block lets a new
        // rate take effect without a jump and keeps rounding errors from building up.
        c = 2.0 * static_cast<double>(std::cos(w));
        s1 = std::sin(static_cast<float>(phase) - w);
        s2 = std::sin(static_cast<float>(phase) - 2.0f * w);
        phase += static_cast<double>(w) * kBlockSize;
        mSine = &chorus.lfoSine[k];
    }

    double Next()
    {
        const double y = c * s1 - s2;
        s2 = s1;
        s1 = y;
        return y;
    }

    // The block's values of two LFOs, side by side since each chains from sample to sample;
    // the last value is kept as each one's output.
    static void Fill(ChorusLfo&& a, double (&aValues)[kBlockSize], ChorusLfo&& b, double (&bValues)[kBlockSize])
    {
        for (int n = 0; n < kBlockSize; ++n)
        {
            aValues[n] = a.Next();
            bValues[n] = b.Next();
        }
        *a.mSine = a.s1;
        *b.mSine = b.s1;
    }

private:
    double* mSine;
};

double ClampDelay(double samples)
{
    // Negated so that a NaN also gives the longest delay instead of reaching the index arithmetic.
    if (!(samples < kChorusMaxDelay))
        return kChorusMaxDelay;
    return samples > 0.0 ? samples : 0.0;
}

// One line's state, held apart from the module for a block so that it stays in registers
// while the line's samples are written. Full: every entry was written since the line was
// cleared, so no read needs the age check (entries older than the clearing read as 0).
template <bool Full>
class ChorusLine
{
public:
    // The state is copied in here and copied back by the destructor, so a line may have one
    // ChorusLine at a time, and Plan must run before that object goes.
    ChorusLine(ChorusModule& chorus, int k)
        : mChorus(chorus), mK(k), mLine(chorus.lines[k]), mWrite(chorus.writeIndex[k]), mWritten(chorus.written[k]),
          mZ(chorus.z[k]), mLowPass(chorus.lowPass[k]), mPreviousRead(chorus.previousRead[k])
    {
    }
    // The lines are planned before their samples run, so the block's last write is known.
    ~ChorusLine()
    {
        const int32_t next = mTaps.write[kBlockSize - 1] + 1;
        mChorus.writeIndex[mK] = next < kLength ? next : 0;
        mChorus.written[mK] = mWritten;
        mChorus.z[mK] = mZ;
        mChorus.lowPass[mK] = mLowPass;
        mChorus.previousRead[mK] = mPreviousRead;
    }
    ChorusLine(const ChorusLine&) = delete;
    ChorusLine& operator=(const ChorusLine&) = delete;

    // Entry `index` as sample n reads it.
    double Sample(int n, int index) const
    {
        if (Full)
            return mLine[index];
        // The newest sample has age 1, and the slot about to be written counts as the oldest,
        // kLength back. With the write position at 5, index 3 has age 2 and index 7 has age
        // kLength - 2; each reads as 0 until that many samples have been written.
        int age = mTaps.write[n] - index;
        if (age <= 0)
            age += kLength;
        return age <= mWritten ? mLine[index] : 0.0;
    }

    // Where the line reads in this block at the given delays.
    void Plan(const double* delays, float distance)
    {
        PlanChorusTaps(delays, mWrite, kLength, kChorusMaxDelay, distance, mTaps);
    }

    // All-pass interpolated tap of sample n.
    double Tap(int n, bool flush)
    {
        // A first-order all-pass: the previous output comes back in through the weight, which
        // gives a fractional delay without the loss of treble that linear interpolation brings.
        // The flush comes before mZ is stored, so that tiny values do not circulate.
        double tap = Sample(n, mTaps.older[n]) + mTaps.weight[n] * (Sample(n, mTaps.newer[n]) - mZ);
        if (flush)
            tap = FlushTiny(tap);
        mZ = tap;
        return tap;
    }

    double FeedbackSample(int n) const { return Sample(n, mTaps.feedback[n]); }

    // The parts of sample n's tap, for a caller that interpolates several lines at once.
    double Older(int n) const { return Sample(n, mTaps.older[n]); }
    double Newer(int n) const { return Sample(n, mTaps.newer[n]); }
    double Weight(int n) const { return mTaps.weight[n]; }
    double Z() const { return mZ; }
    void SetZ(double z) { mZ = z; }

    // The stereo lines' feedback: a low pass over the read samples.
    double LowPassFeedback(double v, double fb)
    {
        // A steady v settles at v / 1.7 = 0.588 v, and the factor 1.6 brings that back to about
        // 0.94 v. An input that alternates in sign from sample to sample cancels in the sum.
        mLowPass = FlushTiny(0.5 * (v + mPreviousRead) - 0.699999988 * mLowPass);
        mPreviousRead = v;
        return FlushTiny(fb * mLowPass * 1.600000024);
    }

    // Sample n's value, after its reads.
    void Write(int n, double value)
    {
        // Until this write the slot still counts as the oldest entry, so the reads of sample n
        // must come before it.
        mLine[mTaps.write[n]] = value;
        // The count stops at kLength, from where LinesFull can choose the path without the age
        // check.
        if (!Full && mWritten < kLength)
            ++mWritten;
    }

private:
    ChorusModule& mChorus;
    int mK;
    double* mLine;
    const int32_t mWrite;
    int32_t mWritten;
    double mZ;
    double mLowPass;
    double mPreviousRead;
    ChorusTaps mTaps;
};

// The values of one block that the mono and stereo paths share, worked out once in ProcessChorus.
// An out pointer is null when its audio input is not connected.
struct ChorusBlock
{
    EffectAudioInput in[2];
    float* out[2];
    float rate;
    double spreadFactor;
    double spacing;
    float distance;
    float wet;
    float gain;
};

using BlockValues = double[kBlockSize];

bool LinesFull(const ChorusModule& chorus, int count)
{
    for (int k = 0; k < count; ++k)
        if (chorus.written[k] < kLength)
            return false;
    return true;
}

// The lines run side by side, each reading and writing only itself; their state stays in
// registers for the block. Their arithmetic runs two lines to a vector (lines 0 and 1, lines 2
// and 3), each lane as the scalar steps would. Voices: how many lines beyond the first are heard.
template <bool Full, int Voices>
void RenderMonoLines(ChorusModule& chorus, const BlockValues& x, const BlockValues (&delays)[4], float fb,
                     float distance, BlockValues& sum)
{
    ChorusLine<Full> l0(chorus, 0), l1(chorus, 1), l2(chorus, 2), l3(chorus, 3);
    l0.Plan(delays[0], distance);
    l1.Plan(delays[1], distance);
    l2.Plan(delays[2], distance);
    l3.Plan(delays[3], distance);
    Lanes z01 = Pair(l0.Z(), l1.Z());
    Lanes z23 = Pair(l2.Z(), l3.Z());
    const __m128 feedback = _mm_set1_ps(fb);
    const __m128 tiny = _mm_set1_ps(1e-30f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (int n = 0; n < kBlockSize; ++n)
    {
        // All-pass interpolated taps.
        const Lanes older01 = Pair(l0.Older(n), l1.Older(n));
        const Lanes older23 = Pair(l2.Older(n), l3.Older(n));
        const Lanes newer01 = Pair(l0.Newer(n), l1.Newer(n));
        const Lanes newer23 = Pair(l2.Newer(n), l3.Newer(n));
        // The same step as ChorusLine::Tap without its flush, with the previous outputs held in
        // the vectors.
        z01 = older01 + Pair(l0.Weight(n), l1.Weight(n)) * (newer01 - z01);
        z23 = older23 + Pair(l2.Weight(n), l3.Weight(n)) * (newer23 - z23);
        // The feedback in float, its tiny values flushed to zero.
        const __m128 read = _mm_movelh_ps(_mm_cvtpd_ps(Pair(l0.FeedbackSample(n), l1.FeedbackSample(n))),
                                          _mm_cvtpd_ps(Pair(l2.FeedbackSample(n), l3.FeedbackSample(n))));
        const __m128 scaled = _mm_mul_ps(read, feedback);
        // Lanes below 1e-30 in magnitude become 0, so that a fading echo does not sink into slow
        // denormal numbers.
        const __m128 v = _mm_andnot_ps(_mm_cmplt_ps(_mm_and_ps(scaled, magnitude), tiny), scaled);
        // The feedback is applied a second time: at 0.9 a sample comes back at 0.81 of its size,
        // and it is subtracted from the input.
        const __m128 fed = _mm_mul_ps(feedback, v);
        const Lanes value = _mm_set1_pd(x[n]);
        const Lanes write01 = value - _mm_cvtps_pd(fed);
        // movehl brings the upper two lanes down, because the conversion to double reads the lower
        // two.
        const Lanes write23 = value - _mm_cvtps_pd(_mm_movehl_ps(fed, fed));
        l0.Write(n, Low(write01));
        l1.Write(n, High(write01));
        l2.Write(n, Low(write23));
        l3.Write(n, High(write23));
        double total = 0.0;
        total += Low(z01);
        // Voices decides what is added here and nothing else. All four lines are read and written
        // in any case, so a voice switched on later finds its line filled.
        if (Voices >= 1)
            total += High(z01);
        if (Voices >= 2)
            total += Low(z23);
        if (Voices >= 3)
            total += High(z23);
        sum[n] = total;
    }
    // The destructors store each line's own z, so the vectors must be handed back before the lines
    // go out of scope.
    l0.SetZ(Low(z01));
    l1.SetZ(High(z01));
    l2.SetZ(Low(z23));
    l3.SetZ(High(z23));
}

template <bool Full>
void RenderStereoLines(ChorusModule& chorus, const BlockValues (&x)[2], const BlockValues (&delays)[8], double fb,
                       float distance, BlockValues (&sums)[2])
{
    ChorusLine<Full> l0(chorus, 0), l1(chorus, 1), l2(chorus, 2), l3(chorus, 3);
    ChorusLine<Full> l4(chorus, 4), l5(chorus, 5), l6(chorus, 6), l7(chorus, 7);
    ChorusLine<Full>* const lines[8] = {&l0, &l1, &l2, &l3, &l4, &l5, &l6, &l7};
    for (int k = 0; k < 8; ++k)
        lines[k]->Plan(delays[k], distance);
    for (int n = 0; n < kBlockSize; ++n)
    {
        double total[2] = {0.0, 0.0};
        const auto step = [&](ChorusLine<Full>& line, int k)
        {
            total[k / 4] += line.Tap(n, true);
            const double v = FlushTiny(line.FeedbackSample(n));
            // Here too the feedback counts twice, once inside the filter and once outside: at 0.9
            // a steady signal returns at 0.81 * 0.94 = 0.76 of its size.
            line.Write(n, x[k / 4][n] - fb * line.LowPassFeedback(v, fb));
        };
        step(l0, 0);
        step(l1, 1);
        step(l2, 2);
        step(l3, 3);
        step(l4, 4);
        step(l5, 5);
        step(l6, 6);
        step(l7, 7);
        sums[0][n] = total[0];
        sums[1][n] = total[1];
    }
}

void RenderMono(ChorusModule& chorus, const ChorusBlock& b, int voices)
{
    const double K = b.spreadFactor;
    const double Sb = b.spacing;
    const float invRate = chorus.context->invSampleRate;
    BlockValues lfo[2];
    // The two LFOs use different phases, so the order in which these arguments are built does not
    // matter.
    ChorusLfo::Fill(ChorusLfo(chorus, 0, b.rate, invRate), lfo[0],
                    ChorusLfo(chorus, 1, static_cast<float>(b.rate * K), invRate), lfo[1]);
    const float fb = chorus.smoothedFeedback;
    // When nobody reads the output the mix is skipped, but the LFOs and lines still run, so that a
    // later reader finds an unbroken signal.
    const bool write = chorus.outputs[0].ReferenceCount() > 0 && b.out[0] != nullptr;
    BlockValues x;
    BlockValues delays[4];
    const float a800 = chorus.smoothedAmount * 800.0f;
    for (int n = 0; n < kBlockSize; ++n)
        x[n] = b.in[0].Sample(n);
    // Two samples at a time, each as the scalar sums would.
    const Lanes quarter = _mm_set1_pd(0.25);
    const Lanes half = _mm_set1_pd(0.5);
    const Lanes amount = _mm_set1_pd(a800);
    const Lanes spread = _mm_set1_pd(K);
    const Lanes offsets[4] = {_mm_set1_pd(5), _mm_set1_pd(5 + Sb), _mm_set1_pd(5 + 2 * Sb), _mm_set1_pd(5 + 3 * Sb)};
    for (int n = 0; n < kBlockSize; n += 2)
    {
        const Lanes m1 = (quarter * _mm_loadu_pd(lfo[0] + n) + half) * amount;
        const Lanes m2 = (quarter * _mm_loadu_pd(lfo[1] + n) + half) * amount * spread;
        _mm_storeu_pd(delays[0] + n, offsets[0] + m1);
        _mm_storeu_pd(delays[1] + n, offsets[1] + m2);
        _mm_storeu_pd(delays[2] + n, offsets[2] + m1);
        _mm_storeu_pd(delays[3] + n, offsets[3] + m2);
    }
    BlockValues sum;
    using Render = void (*)(ChorusModule&, const BlockValues&, const BlockValues(&)[4], float, float, BlockValues&);
    static constexpr Render kRenders[2][4] = {
        {RenderMonoLines<false, 0>, RenderMonoLines<false, 1>, RenderMonoLines<false, 2>, RenderMonoLines<false, 3>},
        {RenderMonoLines<true, 0>, RenderMonoLines<true, 1>, RenderMonoLines<true, 2>, RenderMonoLines<true, 3>}};
    // voices indexes the table directly and must be 0 to 3, which ProcessChorus sees to.
    kRenders[LinesFull(chorus, 4) ? 1 : 0][voices](chorus, x, delays, fb, b.distance, sum);
    if (!write)
        return;
    const Lanes dry = _mm_set1_pd(1.0f - b.wet);
    const Lanes wet = _mm_set1_pd(b.wet);
    const Lanes gain = _mm_set1_pd(b.gain);
    // This loop needs a block size that is a multiple of 4; the delay loop above needs an even
    // one. The voices are added at full strength, not divided by their number.
    for (int n = 0; n < kBlockSize; n += 4)
    {
        const Lanes low = (dry * _mm_loadu_pd(x + n) + wet * _mm_loadu_pd(sum + n)) * gain;
        const Lanes high = (dry * _mm_loadu_pd(x + n + 2) + wet * _mm_loadu_pd(sum + n + 2)) * gain;
        StoreFloats(b.out[0] + n, low, high);
    }
}

void RenderStereo(ChorusModule& chorus, const ChorusBlock& b)
{
    const double K = b.spreadFactor;
    const double Sb = b.spacing;
    const float invRate = chorus.context->invSampleRate;
    const float r1 = b.rate;
    // Each LFO runs K times as fast as the one before: at full spread K is 1.774, so a rate of 1
    // Hz gives 1, 1.77, 3.15 and 5.58 Hz. Without spread all four have the same rate.
    const float r2 = static_cast<float>(r1 * K);
    const float r3 = static_cast<float>(r2 * K);
    const float r4 = static_cast<float>(r3 * K);
    BlockValues lfo[4];
    ChorusLfo::Fill(ChorusLfo(chorus, 0, r1, invRate), lfo[0], ChorusLfo(chorus, 1, r2, invRate), lfo[1]);
    ChorusLfo::Fill(ChorusLfo(chorus, 2, r3, invRate), lfo[2], ChorusLfo(chorus, 3, r4, invRate), lfo[3]);
    const double fb = chorus.smoothedFeedback;
    const bool write[2] = {chorus.outputs[0].ReferenceCount() > 0 && b.out[0] != nullptr,
                           chorus.outputs[1].ReferenceCount() > 0 && b.out[1] != nullptr};
    BlockValues xs[2];
    BlockValues delays[8];
    const float a800 = chorus.smoothedAmount * 800.0f;
    const double deep = a800 * K;
    for (int n = 0; n < kBlockSize; ++n)
    {
        xs[0][n] = b.in[0].Sample(n);
        xs[1][n] = b.in[1].Sample(n);
        double m[4];
        for (int k = 0; k < 4; ++k)
            m[k] = (0.25 * lfo[k][n] + 0.5) * a800 * (k == 0 ? 1.0 : K);
        delays[0][n] = 5 + m[0];
        delays[1][n] = 5 + Sb + m[1];
        delays[2][n] = 5 + 2 * Sb + m[2];
        delays[3][n] = 5 + 3 * Sb + m[3];
        delays[4][n] = 5 + K * (a800 - m[0]);
        delays[5][n] = 5 + Sb + (deep - m[1]);
        delays[6][n] = 5 + 2 * Sb + (deep - m[2]);
        delays[7][n] = 5 + 3 * Sb + (deep - m[3]);
    }
    BlockValues sums[2];
    if (LinesFull(chorus, 8))
        RenderStereoLines<true>(chorus, xs, delays, fb, b.distance, sums);
    else
        RenderStereoLines<false>(chorus, xs, delays, fb, b.distance, sums);
    for (int c = 0; c < 2; ++c)
    {
        if (!write[c])
            continue;
        // The four lines of a channel are halved here, unlike in the mono path.
        for (int n = 0; n < kBlockSize; ++n)
            b.out[c][n] =
                static_cast<float>(((1.0f - b.wet) * xs[c][n] + b.wet * FlushTiny(0.5 * sums[c][n])) * b.gain);
    }
}

void ProcessChorus(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    ChorusModule& chorus = *static_cast<ChorusModule*>(module);
    if (counts == nullptr || chorus.params == nullptr || chorus.context == nullptr)
        return;
    ChorusBlock b{};
    if (counts[0] > 0)
    {
        b.in[0] = ReadEffectAudioInput(inputs, sources, 0);
        b.out[0] = chorus.outputs[0].Buffer();
        // Without an output buffer the block ends before the smoothing, so the module's state
        // stands still.
        if (b.out[0] == nullptr)
            return;
    }
    const bool stereo = counts[1] > 0;
    if (stereo)
    {
        b.in[1] = ReadEffectAudioInput(inputs, sources, counts[0]);
        b.out[1] = chorus.outputs[1].Buffer();
        if (b.out[1] == nullptr)
            return;
    }
    float m[4];
    // The modulation connections follow those of both audio inputs, hence the start at counts[0] +
    // counts[1].
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 4, m);
    const ChorusParameters& p = chorus.params->As<ChorusParameters>();
    // Each value closes a fixed share of the gap to its modulated target per block. At 0.01 half
    // the gap is gone after about 69 blocks, at 0.001 after about 693. The amount is the slowest
    // because it moves the read positions by hundreds of samples.
    chorus.smoothedDelay -= (chorus.smoothedDelay - (1.0f + m[0]) * p.delay) * 0.01f;
    chorus.smoothedRate -= (chorus.smoothedRate - (1.0f + m[1]) * p.rate) * 0.005f;
    chorus.smoothedAmount -= (chorus.smoothedAmount - (1.0f + m[2]) * p.amount) * 0.001f;
    chorus.smoothedFeedback -= (chorus.smoothedFeedback - (1.0f + m[3]) * p.feedback) * 0.01f;
    // A modulation of 1 would take the highest setting from 0.9 to 1.8, and the lines would grow
    // without end. At 0.99 the squared feedback is 0.98, so echoes still fade.
    if (chorus.smoothedFeedback > 0.99f)
        chorus.smoothedFeedback = 0.99f;
    chorus.smoothedSpread -= (chorus.smoothedSpread - p.spread) * 0.01f;
    // The smoothing alone would only creep towards 0; the cut makes the spread factor exactly 1.
    if (chorus.smoothedSpread <= 0.00001f)
        chorus.smoothedSpread = 0.0f;

    // A synced rate follows the tempo directly, without smoothing or modulation. smoothedRate goes
    // on tracking the knob meanwhile, so it is up to date when sync is switched off.
    b.rate = p.sync != 0 ? SyncRateHz(p.code, chorus.context->tempo) : chorus.smoothedRate;
    // A spread of 0 gives 1 and a full spread gives 1.059^10 = 1.774, with a line spacing of 1.99
    // and 3.53 samples.
    b.spreadFactor = std::pow(1.059, 10.0 * chorus.smoothedSpread);
    b.spacing = b.spreadFactor * 1.9895347141858912;
    // The delay setting goes to the line planning as a distance of its own, apart from the
    // LFO-driven delays.
    b.distance = static_cast<float>(ClampDelay(chorus.smoothedDelay));
    // Bypass takes out the wet part alone: the output gain still applies, and the lines keep
    // running, so that the effect returns with its history.
    b.wet = p.bypass != 0 ? 0.0f : p.dryWet;
    b.gain = p.outputGain;
    if (stereo)
        RenderStereo(chorus, b);
    else
        RenderMono(chorus, b, p.voices < 0 ? 0 : (p.voices > 3 ? 3 : p.voices));
}

} // namespace

// No state is shared between instances through these functions; each works on the module and
// parameters it is handed.
ModuleOperations ChorOperations()
{
    ModuleOperations ops;
    ops.reset = ResetChorus;
    ops.init = InitChorus;
    ops.load = LoadChorus;
    ops.setParameter = SetChorusParameter;
    ops.process = ProcessChorus;
    ops.output = FixedOutputPort<ChorusModule>;
    return ops;
}

} // namespace corrinv
