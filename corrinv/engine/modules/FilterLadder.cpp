/*
 * Runs a four-stage ladder with feedback, two filters at a time in the two lanes of an SSE2
 * vector. PrepareLadder turns cutoff and resonance into a LadderBlock of target values, and
 * RunLadderPair glides to these from the last block's values, with two passes of the ladder per
 * sample. The stage values go from block to block through FilterState, so a filter's blocks must
 * be prepared and run in order.
 */
#include "engine/modules/FilterLadder.h"

#include "engine/ModuleContext.h"
#include "engine/SignalBufferPool.h"
#include "engine/modules/DoubleLanes.h"

namespace corrinv
{

LadderBlock PrepareLadder(FilterState& filter, const FilterParameters& p, double fc, double q, const float* in,
                          float* out, const float* modulation)
{
    const ModuleContext& ctx = *filter.context;
    float f = static_cast<float>(fc);
    float k;
    // Only a rate of exactly 96000 takes the first fit, with f limited to 30000; any other rate
    // takes the second, limited to 18500.
    if (ctx.sampleRate == 96000.0f)
    {
        f = f < 10.0f ? 10.0f : (f > 30000.0f ? 30000.0f : f);
        k = 0.9995f + 1.8039e-05f * f - 4.3173e-10f * f * f + 9.5031e-15f * f * f * f - 2.7246e-19f * f * f * f * f;
    }
    else
    {
        f = f < 10.0f ? 10.0f : (f > 18500.0f ? 18500.0f : f);
        k = 1.0003f + 4.1825e-05f * f - 1.9622e-09f * f * f + 2.0765e-14f * f * f * f - 1.2589e-18f * f * f * f * f;
    }
    const float w = f * ctx.invSampleRate;
    const float e = (1.873f * w * w * w + 0.4955f * w * w - 0.649f * w + 0.9988f) * -6.2831854820251465f *
                    (f * ctx.invDoubleSampleRate);
    // Taylor series of exp(e) up to the fifth power. With f = 1000 at 44100 Hz and
    // invDoubleSampleRate at 1/88200, e is about -0.0701 and the stage coefficient 1 - e5 about
    // 0.0677.
    const float e5 = ((((e * 0.008333334f + 0.041666668f) * e + 0.16666667f) * e + 0.5f) * e + 1.0f) * e + 1.0f;
    LadderBlock block;
    block.filter = &filter;
    block.in = in;
    block.out = out;
    block.modulation = modulation;
    block.q = q;
    block.inputGain = p.inputGain;
    block.gEnd = (1.0 - e5) * 40000.0 * 2.5e-05;
    block.k = k;
    block.fourth = p.fourthStage != 0;
    return block;
}

namespace
{

void FinishBlock(FilterState& filter, const LadderBlock& block, double s1, double s2, double s3, double s4,
                 double feedbackSum)
{
    filter.s1 = s1;
    filter.s2 = s2;
    filter.s3 = s3;
    filter.s4 = s4;
    // Stored as the mean of the last two fourth-stage values, and doubled again when RunLadderPair
    // loads it.
    filter.feedback = 0.5 * feedbackSum;
    filter.previousS4 = s4;
    // The target without the per-sample modulation, so that modulation does not shift the start of
    // the next glide.
    filter.previousG = block.gEnd;
    filter.previousK = block.k;
}

} // namespace

// Filter a in the low lane, filter b in the high one, so that the feedback chain is walked once
// for both.
void RunLadderPair(const LadderBlock& a, const LadderBlock& b)
{
    FilterState& fa = *a.filter;
    FilterState& fb = *b.filter;
    const Lanes one = _mm_set1_pd(1.0);
    const Lanes previousG = Pair(fa.previousG, fb.previousG);
    const Lanes previousK = Pair(fa.previousK, fb.previousK);
    const Lanes gEnd = Pair(a.gEnd, b.gEnd);
    const Lanes k = Pair(a.k, b.k);
    const Lanes inputGain = Pair(a.inputGain, b.inputGain);
    const Lanes halfQ = Pair(0.5 * a.q, 0.5 * b.q);
    const Lanes fourth = LaneMask(a.fourth, b.fourth);
    Lanes s1 = Pair(fa.s1, fb.s1);
    Lanes s2 = Pair(fa.s2, fb.s2);
    Lanes s3 = Pair(fa.s3, fb.s3);
    Lanes s4 = Pair(fa.s4, fb.s4);
    Lanes feedbackSum = Pair(2.0 * fa.feedback, 2.0 * fb.feedback);
    // Each stage s += (x - s) * g is s * (1 - g) + x * g. Every stage of a pass is written out
    // from the states before the pass, so that the four stages are computed side by side and
    // only the feedback (the sum of the last two fourth stages) chains from pass to pass.
    for (int i = 0; i < kBlockSize; ++i)
    {
        // t starts at 0, so sample 0 uses the last block's values exactly; the new target would be
        // met at sample 32, one past the last t of 31/32.
        const Lanes t = _mm_set1_pd(i / 32.0);
        const Lanes g = (one - t) * previousG + t * gEnd + Pair(a.modulation[i], b.modulation[i]);
        const Lanes ki = (one - t) * previousK + t * k;
        const Lanes h = one - g;
        const Lanes g2 = g * g;
        const Lanes g3 = g2 * g;
        const Lanes hg = h * g;
        const Lanes hg2 = h * g2;
        const Lanes hg3 = h * g3;
        const Lanes drive1 = Pair(a.in[i], b.in[i]) * inputGain * g;
        const Lanes drive2 = drive1 * g;
        const Lanes drive3 = drive2 * g;
        const Lanes drive4 = drive3 * g;
        const Lanes feed1 = halfQ * ki * g;
        const Lanes feed2 = feed1 * g;
        const Lanes feed3 = feed2 * g;
        const Lanes feed4 = feed3 * g;
        Lanes sum = _mm_setzero_pd();
        for (int pass = 0; pass < 2; ++pass)
        {
            // With all states at 0, a scaled input of 1 and g = 0.5, one pass gives 0.5, 0.25,
            // 0.125 and 0.0625: each stage already sees this pass's value of the stage before it.
            const Lanes n1 = (s1 * h + drive1) - feedbackSum * feed1;
            const Lanes n2 = (s2 * h + (s1 * hg + drive2)) - feedbackSum * feed2;
            const Lanes n3 = ((s3 * h + s2 * hg) + (s1 * hg2 + drive3)) - feedbackSum * feed3;
            const Lanes n4 = ((s4 * h + s3 * hg) + (s2 * hg2 + (s1 * hg3 + drive4))) - feedbackSum * feed4;
            // Must come before s4 is overwritten, since it needs both the new and the old value.
            feedbackSum = n4 + s4;
            s1 = n1;
            s2 = n2;
            s3 = n3;
            s4 = n4;
            sum = sum + Select(fourth, s4, s2);
        }
        const Lanes half = sum * _mm_set1_pd(0.5);
        a.out[i] = static_cast<float>(Low(half));
        b.out[i] = static_cast<float>(High(half));
    }
    FinishBlock(fa, a, Low(s1), Low(s2), Low(s3), Low(s4), Low(feedbackSum));
    FinishBlock(fb, b, High(s1), High(s2), High(s3), High(s4), High(feedbackSum));
}

} // namespace corrinv
