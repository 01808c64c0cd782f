/*
 * Produces an oscillator's saw, pulse, square, sine, triangle and sync signals in blocks of 32
 * samples. The step generators write a plain waveform into a ring and blend every jump over the
 * samples just written, while the parabolic ones difference a squared phase instead. The Read
 * functions then take 32 samples from a ring, so a block's generator must run before its reader,
 * and the output is the block written one call earlier. The sines skip the rings and fill osc.sine
 * directly. Phases, counters and levels persist in the state between blocks, and osc.period64 is
 * shared by several generators.
 */
#include "engine/modules/OscillatorGenerators.h"

#include <cmath>

#include "engine/modules/DoubleLanes.h"
#include "engine/modules/MinBlepTable.h"

namespace corrinv
{

namespace
{

constexpr float kTwoPi = 6.2831855f;

void WriteRing(OscillatorRing& ring, float value)
{
    ring.samples[ring.write] = value;
    ring.write = (ring.write + 1) & 63;
}

// Reader and writer both move by 32 per block, which keeps them half a ring apart. A second read
// of the same ring in one block would return the wrong half and break that spacing.
void ReadRing(OscillatorRing& ring, float* out, float sign)
{
    // Four at a time; the four that straddle the ring's end are gathered.
    const __m128 scale = _mm_set1_ps(sign);
    for (int i = 0; i < 32; i += 4)
    {
        const int at = (ring.read + i) & 63;
        const __m128 four = at <= 60 ? _mm_loadu_ps(ring.samples + at)
                                     : _mm_setr_ps(ring.samples[at], ring.samples[(at + 1) & 63],
                                                   ring.samples[(at + 2) & 63], ring.samples[(at + 3) & 63]);
        _mm_storeu_ps(out + i, _mm_mul_ps(scale, four));
    }
    ring.read = (ring.read + 32) & 63;
}

// value - trunc(value); a phase plus one step (0 <= value < 2) takes a short path, which
// matters because the phases chain from sample to sample.
double Fraction(double value)
{
    if (value >= 0.0 && value < 2.0)
        return value >= 1.0 ? value - 1.0 : value;
    // Truncation goes toward zero, so a negative value keeps its sign: -1.25 gives -0.25, not
    // 0.75.
    return value - std::trunc(value);
}

// The fifth-order series of exp(a), plus one. This is the denominator in tanh(x) = 1 - 2 /
// (exp(2x) + 1) for x >= 0.
float SeriesExpPlusOne(float a)
{
    return ((((a * 0.008333334f + 0.041666668f) * a + 0.16666667f) * a + 0.5f) * a + 1.0f) * a + 1.0f + 1.0f;
}

// The frequency of sample i of a block that glides from the previous block's frequency.
float Glide(const COscillatorState& osc, const OscillatorBlock& block, int i)
{
    // Sample 0 still has the old frequency and sample 31 is 31/32 of the way to the new one. The
    // generators only read previousFrequency, so several can share one glide within a block.
    return osc.previousFrequency + (block.f[0] - osc.previousFrequency) / 32.0f * static_cast<float>(i);
}

void InsertStepAt(OscillatorRing& ring, float d, float h)
{
    const int j0 = static_cast<int>(d);
    InsertStep(ring, j0, d - static_cast<float>(j0), h);
}

} // namespace

// Blends a jump of signed height h into the 31 newest samples, oldest first. j0 is the time since
// the jump in whole 1/64ths of a sample, and t interpolates between neighbouring table entries.
// With j0 = 48 the entries used are 48, 112 and so on up to 1968, each with its successor. The
// sample in which the jump fell must already be written.
void InsertStep(OscillatorRing& ring, int j0, float t, float h)
{
    // Early in a block this reaches back up to 30 samples into the previous block. That works
    // because the reader has not taken those samples yet, which is what the 32-sample delay is
    // for.
    int w = (ring.write - 31) & 63;
    for (int k = 0; k < 31; ++k)
    {
        const int j = j0 + 64 * k;
        ring.samples[w] += (kMinBlepTable[j] + (kMinBlepTable[j + 1] - kMinBlepTable[j]) * t) * h;
        w = (w + 1) & 63;
    }
}

// Computes (1 - tanh(u)) / 2, a gain that goes from 1 to 0 around 5000 Hz. It is 0.5 at 5000 and
// about 0.88 at 4990, so the transition is only some tens of hertz wide.
float HighFrequencyFade(float frequency)
{
    const float u = (frequency - 5000.0f) * 0.1f;
    const float s = u < 0.0f ? -1.0f : 1.0f;
    const float e = SeriesExpPlusOne(2.0f * std::fabs(u));
    return (1.0f - s * (1.0f - 2.0f / e)) * 0.5f;
}

// The phase falls from 0.5 to -0.5 and then jumps up by one. The sample is written before the
// jump, and InsertStep raises the recent samples to meet the new level.
void RunStepSaw(COscillatorState& osc, const OscillatorBlock& block)
{
    // The phase in a local: the ring's writes could alias it otherwise, which costs a reload
    // in the chain from sample to sample.
    float phase = osc.sawPhase;
    for (int i = 0; i < 32; ++i)
    {
        const float g = Glide(osc, block, i);
        osc.increment = g * block.invSampleRate;
        phase -= osc.increment;
        // The frequency-dependent offset goes only into the written sample. Adding it to the phase
        // would shift the wrap point and so the pitch.
        WriteRing(osc.sawRing, phase - g * 0.000641091f);
        if (phase < -0.5f)
        {
            osc.period64 = block.sampleRate / g * 64.0f;
            // Converts the overshoot into 1/64ths of a sample. At 48000 Hz and g = 480, period64
            // is 6400, so a phase of -0.5075 gives 48: the wrap happened three quarters of a
            // sample ago.
            const float d = (-0.5f - phase) * osc.period64;
            int j0 = static_cast<int>(d);
            float t = d - static_cast<float>(j0);
            // Rounding or a fast phase can give 64 or more. The clamp keeps the table position
            // within one sample, with t = 1 selecting entry 64 exactly.
            if (j0 >= 64)
            {
                j0 = 63;
                t = 1.0f;
            }
            phase += 1.0f;
            InsertStep(osc.sawRing, j0, t, 1.0f);
        }
    }
    osc.sawPhase = phase;
}

void RunSyncedStepSaw(COscillatorState& osc, const OscillatorBlock& block, bool perSample)
{
    // At block rate this relies on the osc.period64 left by an earlier call, such as
    // RunSyncMarkers. It is not recomputed here.
    const float wrapPeriod = perSample ? block.sampleRate / block.f[0] * 64.0f : osc.period64;
    for (int i = 0; i < 32; ++i)
    {
        const float g = perSample ? block.f[i] : Glide(osc, block, i);
        osc.increment = g * block.invSampleRate;
        osc.sawPhase -= osc.increment;
        WriteRing(osc.sawRing, osc.sawPhase);
        const float s = block.sync != nullptr ? block.sync[i] : 0.0f;
        if (s != 0.0f)
        {
            // A non-zero marker is the time since the sync event in 1/64ths of a sample, so the
            // phase restarts at 0.5 less what has elapsed since. With an increment of 0.01 and s =
            // 32 it becomes 0.495. The jump is no longer 1 but the distance from the old phase,
            // which is why height is passed on.
            const float phase = 0.5f - osc.increment * s / 64.0f;
            const float height = phase - osc.sawPhase;
            osc.sawPhase = phase;
            InsertStepAt(osc.sawRing, s, height);
        }
        else if (osc.sawPhase < -0.5f)
        {
            const float d = (-0.5f - osc.sawPhase) * wrapPeriod;
            int j0 = static_cast<int>(d);
            float t = d - static_cast<float>(j0);
            if (j0 >= 64)
            {
                j0 = 63;
                t = 1.0f;
            }
            osc.sawPhase += 1.0f;
            InsertStep(osc.sawRing, j0, t, 1.0f);
        }
    }
}

namespace
{

// Fraction lane by lane; both lanes take the scalar path when either is off the short one.
Lanes Fraction(Lanes value)
{
    const Lanes zero = _mm_setzero_pd();
    const Lanes one = _mm_set1_pd(1.0);
    const Lanes shortPath = _mm_and_pd(_mm_cmpge_pd(value, zero), _mm_cmplt_pd(value, _mm_set1_pd(2.0)));
    // Both mask bits must be set for the short path, since the subtraction below can remove at
    // most 1.
    if (_mm_movemask_pd(shortPath) != 3)
        return Pair(Fraction(Low(value)), Fraction(High(value)));
    return value - _mm_and_pd(_mm_cmpge_pd(value, one), one);
}

} // namespace

// Runs two oscillators at once, one per lane. To run a single one, pass the same state and block
// twice. The squared phase is 1 at both ends of the cycle, so it has no jump at the wrap, and its
// slope gives back a saw. Frequencies must not be zero, because the gain divides by them.
void RunParabolicSawPair(COscillatorState& a, const OscillatorBlock& aBlock, COscillatorState& b,
                         const OscillatorBlock& bBlock)
{
    const Lanes one = _mm_set1_pd(1.0);
    const Lanes two = _mm_set1_pd(2.0);
    const Lanes half = _mm_set1_pd(0.5);
    const Lanes four = _mm_set1_pd(4.0);
    const Lanes thousand = _mm_set1_pd(1000.0);
    const Lanes invSampleRate = Pair(aBlock.invSampleRate, bBlock.invSampleRate);
    const Lanes scale = Pair(aBlock.sampleRate, bBlock.sampleRate) * half * _mm_set1_pd(0.001);
    Lanes phase = Pair(a.parabolaPhase1, b.parabolaPhase1);
    Lanes parabola = Pair(a.parabola1, b.parabola1);
    float aOut[32];
    float bOut[32];
    for (int i = 0; i < 32; ++i)
    {
        const Lanes f = Pair(aBlock.f[i], bBlock.f[i]);
        const Lanes h = half * f * invSampleRate;
        // Undoes the slope's dependence on frequency. Together with the factor of 1000 below, the
        // output is about half of u, so it runs from about -0.5 to 0.5 at low frequencies whatever
        // the pitch.
        const Lanes g = scale / ((one - h) * f * four);
        phase = Fraction(phase + h);
        const Lanes u1 = two * phase - one;
        const Lanes q1 = u1 * u1;
        const Lanes d1 = (q1 - parabola) * g;
        phase = Fraction(phase + h);
        const Lanes u2 = two * phase - one;
        parabola = u2 * u2;
        const Lanes d2 = (parabola - q1) * g;
        const Lanes out = (d2 + d1) * thousand;
        aOut[i] = static_cast<float>(Low(out));
        bOut[i] = static_cast<float>(High(out));
    }
    a.parabolaPhase1 = Low(phase);
    a.parabola1 = Low(parabola);
    b.parabolaPhase1 = High(phase);
    b.parabola1 = High(parabola);
    for (const float value : aOut)
        WriteRing(a.sawRing, value);
    // With one oscillator in both lanes, a second write would advance its ring by 64 and put it
    // out of step with the reader.
    if (&b == &a)
        return;
    for (const float value : bOut)
        WriteRing(b.sawRing, value);
}

namespace
{

// One sample of a free-running step pulse; width is the high fraction of the period.
void StepPulseSample(OscillatorRing& ring, float& level, float& counter, float width, float period64, float wrap)
{
    // The counter runs in 1/64ths of a sample from the rising edge, through both halves. With
    // period64 = 6400 and width = 0.25 the level falls at 1600 and rises at 6400.
    const float threshold = level > 0.0f ? width * period64 : period64;
    counter += 64.0f;
    WriteRing(ring, level);
    if (threshold <= counter)
    {
        float d = counter - threshold;
        while (d > wrap)
            d -= wrap;
        const float old = level;
        level = -level;
        // Adds nothing after a falling edge and subtracts one period after a rising edge. The
        // overshoot stays in the counter, so timing errors do not add up.
        counter += (old - 0.5f) * period64;
        InsertStepAt(ring, d, 2.0f * level);
    }
}

} // namespace

void RunStepPulse(COscillatorState& osc, const OscillatorBlock& block)
{
    for (int i = 0; i < 32; ++i)
    {
        const float g = Glide(osc, block, i);
        osc.period64 = block.sampleRate / g * 64.0f;
        StepPulseSample(osc.pulseRing, osc.pulseLevel, osc.pulseCounter, static_cast<float>(osc.pulseWidth),
                        osc.period64, 128.0f);
    }
}

void RunSyncedStepPulse(COscillatorState& osc, const OscillatorBlock& block)
{
    for (int i = 0; i < 32; ++i)
    {
        const float g = Glide(osc, block, i);
        osc.period64 = block.sampleRate / g * 64.0f;
        const float s = block.sync != nullptr ? block.sync[i] : 0.0f;
        if (s == 0.0f)
        {
            StepPulseSample(osc.pulseRing, osc.pulseLevel, osc.pulseCounter, static_cast<float>(osc.pulseWidth),
                            osc.period64, 64.0f);
            continue;
        }
        // Sync restarts the period with the time already elapsed. A low pulse also goes high with
        // a full step, while a high one has no edge to smooth and simply stays high longer.
        osc.pulseCounter = s;
        WriteRing(osc.pulseRing, osc.pulseLevel);
        if (osc.pulseLevel < 0.0f)
        {
            osc.pulseLevel = 0.5f;
            InsertStepAt(osc.pulseRing, s, 1.0f);
        }
    }
}

void RunSyncedStepPulsePerSample(COscillatorState& osc, const OscillatorBlock& block)
{
    const float pw = static_cast<float>(osc.pulseWidth);
    const float blockPeriod64 = osc.period64;
    // Unlike in StepPulseSample, the counter starts afresh at each edge, so the threshold is the
    // length of the current half alone. The first one uses the period left in the state by an
    // earlier call.
    float threshold = std::trunc((osc.pulseLevel < 0.0f ? pw : 1.0f - pw) * blockPeriod64);
    for (int i = 0; i < 32; ++i)
    {
        const float period64 = std::trunc(block.sampleRate / block.f[i] * 64.0f);
        osc.period64 = period64;
        osc.pulseCounter += 64.0f;
        WriteRing(osc.pulseRing, osc.pulseLevel);
        float s = block.sync != nullptr ? block.sync[i] : 0.0f;
        if (s != 0.0f)
        {
            osc.pulseCounter = 0.0f;
            if (osc.pulseLevel < 0.0f)
            {
                osc.pulseLevel = 0.5f;
                while (s > 64.0f)
                    s -= 64.0f;
                InsertStepAt(osc.pulseRing, s, 1.0f);
                threshold = std::trunc(pw * period64);
            }
            else
            {
                threshold = std::trunc((1.0f - pw) * period64);
            }
        }
        else if (osc.pulseCounter > threshold)
        {
            float d = osc.pulseCounter - threshold;
            while (d > 64.0f)
                d -= 64.0f; // keeps the table offset inside one sample
            // Carries the overshoot into the next half, so the edges do not drift later with each
            // flip.
            osc.pulseCounter = osc.pulseCounter - threshold;
            osc.pulseLevel = -osc.pulseLevel;
            InsertStepAt(osc.pulseRing, d, 2.0f * osc.pulseLevel);
            threshold = std::trunc((osc.pulseLevel < 0.0f ? pw : 1.0f - pw) * period64);
        }
    }
}

// A pulse made by subtracting two parabolic saws whose phases differ by the pulse width. The
// result averages about zero at any width: at 0.25 it is near 0.675 for a quarter of the cycle and
// -0.225 for the rest.
void RunParabolicPulse(COscillatorState& osc, const OscillatorBlock& block)
{
    const double sr = block.sampleRate;
    const double pw = osc.pulseWidth;
    if (!osc.parabolicStarted)
    {
        // Places the second saw where a preceding sample would have left it, half an increment
        // beyond the width offset. Without this and the matching parabola2, the first difference
        // would be a spike.
        osc.parabolaPhase2 =
            Fraction(osc.parabolaPhase1 + osc.previousPulseWidth + block.f[0] * 0.5 * block.invSampleRate);
        osc.parabola2 = (2.0 * osc.parabolaPhase2 - 1.0) * (2.0 * osc.parabolaPhase2 - 1.0);
        osc.parabolicStarted = true;
    }
    double p = osc.previousPulseWidth;
    osc.previousPulseWidth = pw;
    // Moves the width in 32 small steps from the last block's value, so a width change does not
    // click.
    const double dp = (pw - p) / 32.0;
    for (int i = 0; i < 32; ++i)
    {
        const double f = block.f[i];
        const double h = 0.5 * f * block.invSampleRate;
        const double g = 1.0 / ((1.0 - h) * f) * (sr * 0.125 * 0.001) * 1.5;
        auto square = [](double phase) { return (2.0 * phase - 1.0) * (2.0 * phase - 1.0); };
        osc.parabolaPhase1 = Fraction(osc.parabolaPhase1 + h);
        double q = square(osc.parabolaPhase1);
        const double a1 = (q - osc.parabola1) * g;
        osc.parabola1 = q;
        // The second phase is derived from the first for every sample, so the two cannot drift
        // apart and the gliding width takes effect at once.
        osc.parabolaPhase2 = osc.parabolaPhase1 + p;
        p += dp;
        osc.parabolaPhase1 = Fraction(osc.parabolaPhase1 + h);
        q = square(osc.parabolaPhase1);
        const double a2 = (q - osc.parabola1) * g;
        osc.parabola1 = q;
        osc.parabolaPhase2 = Fraction(osc.parabolaPhase2 + h);
        double r = square(osc.parabolaPhase2);
        const double b1 = (r - osc.parabola2) * g;
        osc.parabola2 = r;
        osc.parabolaPhase2 = Fraction(osc.parabolaPhase2 + h);
        r = square(osc.parabolaPhase2);
        const double b2 = (r - osc.parabola2) * g;
        osc.parabola2 = r;
        WriteRing(osc.pulseRing, static_cast<float>((a1 + a2 - b1 - b2) * 600.0));
    }
}

void RunFixedSquare(COscillatorState& osc, const OscillatorBlock& block)
{
    for (int i = 0; i < 32; ++i)
    {
        // The period stays in a local, so the square leaves osc.period64 to the other generators.
        const float period64 = block.sampleRate / Glide(osc, block, i) * 64.0f;
        StepPulseSample(osc.squareRing, osc.squareLevel, osc.squareCounter, osc.squareWidth, period64, 128.0f);
    }
}

void RunRecursiveSine(COscillatorState& osc, const OscillatorBlock& block)
{
    const float f0 = block.f[0];
    const double w = f0 * kTwoPi * block.invSampleRate;
    const double twoCos = 2.0 * std::cos(w);
    // Seeds the recurrence y = 2cos(w) * y1 - y2 with the two samples before the block, so its
    // first result is sin(sinePhase). Seeding anew each block stops rounding errors from building
    // up and keeps the phase continuous when the frequency changes.
    double y1 = std::sin(osc.sinePhase - w);
    double y2 = std::sin(osc.sinePhase - 2.0 * w);
    while (osc.sinePhase > kTwoPi)
        osc.sinePhase -= kTwoPi;
    const float rampIncrement = f0 * block.invSampleRate;
    const float mix = HighFrequencyFade(f0);
    for (int i = 0; i < 32; ++i)
    {
        osc.sineRamp -= rampIncrement;
        if (osc.sineRamp < -0.5f)
            osc.sineRamp += 1.0f;
        const double y = y1 * twoCos - y2;
        y2 = y1;
        y1 = y;
        // Adds a faint falling ramp of the same pitch, which fades out around 5000 Hz, before the
        // tanh curve below. A sine peak of 1 without the ramp gives v = 0.5 and an output of about
        // 0.46.
        const double v = osc.sineRamp * mix * 0.03 + 0.5 * y;
        const double b = 2.0 * std::fabs(v);
        const double e = b + 1.0 + b * b / 2.0 + b * b * b / 6.0 + b * b * b * b / 24.0 + b * b * b * b * b / 120.0 +
                         b * b * b * b * b * b / 720.0 + 1.0;
        osc.sine[i] = static_cast<float>((v < 0.0 ? -1.0 : 1.0) * (1.0 - 2.0 / e));
        osc.sinePhase += w;
    }
}

void RunPlainSine(COscillatorState& osc, const OscillatorBlock& block)
{
    for (int i = 0; i < 32; ++i)
    {
        osc.sine[i] = static_cast<float>(std::sin(osc.sinePhase));
        osc.sinePhase += block.invSampleRate * kTwoPi * block.f[i];
    }
    while (osc.sinePhase > kTwoPi)
        osc.sinePhase -= kTwoPi;
}

// Generates the sine at twice the sample rate and halves the rate with two all-pass chains. The
// ring is filled completely before filtering, and the filter reads the 64 values just written, so
// this adds no block delay.
void RunSyncedSine(COscillatorState& osc, const OscillatorBlock& block)
{
    static constexpr double kChain0[4] = {0.0457281, 0.332501, 0.663202, 0.933856};
    static constexpr double kChain1[3] = {0.168088, 0.504486, 0.803781};
    const double increment = block.f[0] * 6.28318 / (2.0 * block.sampleRate);
    for (int u = 0; u < 64; ++u)
    {
        const float s = block.sync != nullptr ? block.sync[u / 2] : 0.0f;
        if (s != 0.0f && ((s < 32.0f && u % 2 == 0) || (s >= 32.0f && u % 2 == 1)))
            osc.syncedSinePhase = 0.0;
        osc.syncedSineRing[(osc.syncedSineWrite + u) & 127] = static_cast<float>(0.004 * osc.syncedSineSum);
        // Summing the sine means a sync reset changes only the slope of the stored signal, not its
        // value, which avoids a hard jump.
        osc.syncedSineSum += std::sin(osc.syncedSinePhase);
        osc.syncedSinePhase += increment;
    }
    auto allPass = [&osc](int section, double a, double x)
    {
        const double y = a * (x - osc.allPassOut[section]) + osc.allPassIn[section];
        osc.allPassIn[section] = x;
        osc.allPassOut[section] = y;
        return y;
    };
    for (int i = 0; i < 32; ++i)
    {
        double x0 = osc.syncedSineRing[(osc.syncedSineWrite + 2 * i) & 127];
        double x1 = osc.syncedSineRing[(osc.syncedSineWrite + 2 * i + 1) & 127];
        // Even values pass through four sections and odd ones through three; their sum is a
        // half-band low-pass filter. Sections 0 to 3 and 4 to 6 keep separate histories.
        for (int k = 0; k < 4; ++k)
            x0 = allPass(k, kChain0[k], x0);
        for (int k = 0; k < 3; ++k)
            x1 = allPass(4 + k, kChain1[k], x1);
        const double y = x0 + x1;
        // Resets can leave the running sum with an offset, so a slow average is tracked and
        // subtracted.
        osc.sineDc = osc.sineDc * osc.smoothing + (1.0 - osc.smoothing) * y;
        osc.sine[i] = static_cast<float>(y - osc.sineDc);
    }
    osc.syncedSineWrite = (osc.syncedSineWrite + 64) & 127;
}

// Writes 0 where nothing happens, and otherwise the time since the phase wrapped in 1/64ths of a
// sample, the form the synced generators expect.
void RunSyncMarkers(COscillatorState& osc, const OscillatorBlock& block, bool perSample, float* out)
{
    if (!perSample)
    {
        osc.increment = block.f[0] * block.invSampleRate;
        osc.period64 = std::trunc(block.sampleRate / block.f[0] * 64.0f);
    }
    // In locals: the output could alias the state otherwise, which costs a reload per sample.
    const float blockIncrement = osc.increment;
    const float period64 = osc.period64;
    float phase = osc.syncPhase;
    for (int i = 0; i < 32; ++i)
    {
        const float increment = perSample ? block.f[i] * block.invSampleRate : blockIncrement;
        phase -= increment;
        float marker = 0.0f;
        if (phase < -0.5f)
        {
            marker = (-0.5f - phase) * period64;
            if (perSample)
            {
                const float whole = std::trunc(marker);
                // Folds the marker into a single sample and keeps its fraction: 130.5 becomes 2.5.
                marker = std::fmod(whole, 64.0f) + (marker - whole);
            }
            phase += 1.0f;
        }
        out[i] = marker;
    }
    osc.syncPhase = phase;
}

void ReadSaw(COscillatorState& osc, float* out)
{
    // The saw phase falls, so the negative sign turns the output into a rising saw.
    ReadRing(osc.sawRing, out, -1.0f);
}

void ReadPulse(COscillatorState& osc, float* out)
{
    ReadRing(osc.pulseRing, out, 1.0f);
}

// Integrates the pulse into a triangle. It consumes the pulse ring just as ReadPulse does, so only
// one of the two may run per block.
void ReadTriangle(COscillatorState& osc, const OscillatorBlock& block, float* out)
{
    float pulse[32];
    ReadRing(osc.pulseRing, pulse, 1.0f);
    for (int i = 0; i < 32; ++i)
    {
        const float f = osc.audioRate ? block.f[i] : block.f[0];
        osc.triangleRamp -= osc.triangleIncrement;
        if (osc.triangleRamp < -0.5f)
            osc.triangleRamp += 1.0f;
        osc.triangleIncrement = f * block.invSampleRate;
        // Scaling by f keeps the height independent of pitch, since a lower note sums more samples
        // per half cycle. For an even pulse of ±0.5 at 48000 Hz the swing is about 27.7, or 1.38
        // after the factor of 0.05.
        osc.triangleIntegrator = f * (1.0f / 520.0f) * 1.2f * pulse[i] + osc.triangleIntegrator;
        osc.triangleLowPass = osc.triangleLowPass * osc.smoothing + osc.triangleIntegrator * osc.oneMinusSmoothing;
        // Subtracting the low-passed copy removes the constant offset that the integrator would
        // otherwise keep.
        const float y = (osc.triangleIntegrator - osc.triangleLowPass) * 0.05f;
        out[i] = y + HighFrequencyFade(f) * osc.triangleRamp * 0.03f;
    }
}

} // namespace corrinv
