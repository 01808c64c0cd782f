/*
 * Produces a stereo reverb tail by circulating two input channels through eight delay lines that
 * feed back into one another. Parameter words come in through load or set, are decoded into
 * ReverbParameters, and are read again at the start of each processed block. Every sample passes
 * its channel's pre-delay, joins the mixed feedback and is written to the lines, while slowly
 * wandering taps supply the output. Write positions, filter memories and the wander counter live
 * in the module between blocks, so InitReverb has to run before the first ProcessReverb.
 */
#include "engine/modules/effects/Reverb.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(ReverbModule) <= sizeof(VoiceModuleWrapperF), "FRev lives in pool class F");

namespace
{

constexpr int kReverbLength = ReverbModule::kLineLength;
constexpr int kPreLength = ReverbModule::kPreDelayLength;

// Nominal delays in samples. Even with the largest wander added, the longest read is about 4200
// samples back, well under kReverbLength, so a single addition is enough to wrap an index.
const int kLineLengths[8] = {2473, 2767, 3217, 3557, 3907, 4127, 2143, 1933};
const float kWanderDepths[8] = {44.1f, 48.51f, 74.97f, 26.46f, 44.1f, 48.51f, 74.97f, 26.46f};
const int kWanderPeriods[8] = {14225, 12600, 40090, 11099, 18838, 23247, 49494, 13691};
const double kWanderStart[8] = {44.45045846782744,  40.71478007158053, 83.5962111729715,  28.01021325133661,
                                27.597800061184138, 49.07166963201261, 49.25765298057277, 34.98595464538654};
const float kLowDampingPoints[4] = {60, 200, 300, 400};
const float kPreDelayPoints[8] = {1, 25, 50, 75, 100, 125, 150, 200};

float HighDampingHz(float x)
{
    // Exponential mapping: x = 0 gives 40 Hz and x = 1 gives 40 * 1.059^80, about 3.9 kHz.
    return 40.0f * std::pow(1.059f, 80.0f * x);
}

void ResetReverb(void* module)
{
    // Only the ports are reset; the delay memory and filter states keep their contents until
    // InitReverb clears them.
    for (OutputPort& port : static_cast<ReverbModule*>(module)->outputs)
        port.Reset();
}

void InitReverb(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<ReverbModule, kTypeFRev>(module, params, context);
    ReverbModule& reverb = *static_cast<ReverbModule*>(module);
    const float preDelay = params != nullptr ? params->As<ReverbParameters>().preDelayMs : 0.0f;
    // Starts the smoother on its target, so a new instance does not glide up from zero. Without a
    // context it assumes 44.1 samples per millisecond.
    reverb.smoothedPreDelay = (context != nullptr ? context->samplesPerMs : 44.1f) * preDelay;
    for (int i = 0; i < ReverbModule::kLines; ++i)
    {
        reverb.writeIndex[i] = 0;
        reverb.state[i] = ReverbLine{};
        // Assigned after the line state is cleared, since the clearing would otherwise wipe it.
        // Each line begins at its own offset, so the taps are already spread out.
        reverb.state[i].wander = kWanderStart[i];
    }
    for (int c = 0; c < 2; ++c)
    {
        reverb.preWriteIndex[c] = 0;
        reverb.preDelayed[c] = 0.0;
    }
    reverb.counter = 0;
    std::memset(reverb.lines, 0, sizeof(reverb.lines));
    std::memset(reverb.preLines, 0, sizeof(reverb.preLines));
}

// Decodes one parameter the way set does; answers false for indices outside 7..16.
bool DecodeReverbParameter(ReverbParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    // The 0.95 keeps the feedback gain set here below one for x up to 1, so the tail decays.
    case 7: p.size = 0.95f * x; break;
    case 8: p.parameter8 = 0.95f * x; break;
    case 9: p.highDampingHz = HighDampingHz(x); break;
    case 10: p.parameter10 = HighDampingHz(x); break;
    case 11: p.lowDampingHz = ReadEffectCurve(kLowDampingPoints, 4, x); break;
    case 12: p.preDelayMs = ReadEffectCurve(kPreDelayPoints, 8, x); break;
    case 13: p.dryWet = x; break;
    case 14: p.stereo = word; break;
    case 15: p.outputGain = EffectOutputLevel(x); break;
    case 16: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadReverb(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    ReverbParameters& p = params->As<ReverbParameters>();
    // Indices at or beyond count are skipped and keep their earlier values. The result is ignored
    // because every index from 7 to 16 is known to the decoder.
    for (int index = 7; index <= 16 && index < count; ++index)
        DecodeReverbParameter(p, BlockParameter(block, count, index), index);
    // Loads keep the full size and always run in stereo.
    if (count > 7)
        p.size = EffectWordValue(BlockParameter(block, count, 7));
    // Overwrites the scaled value from the loop: a word worth 0.8 is decoded to 0.76 there and
    // ends as 0.8 here.
    if (count > 8)
        p.parameter8 = EffectWordValue(BlockParameter(block, count, 8));
    p.stereo = 1;
}

void SetReverbParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    ReverbParameters& p = params->As<ReverbParameters>();
    // An unknown index leaves the parameters, display and unit untouched. It also means the
    // default case below can only be index 16.
    if (!DecodeReverbParameter(p, value, index))
        return;
    float shown = 0.0f;
    int shownUnit = 4;
    switch (index)
    {
    case 7: shown = p.size; break;
    case 8: shown = p.parameter8; break;
    case 9:
        shown = p.highDampingHz;
        shownUnit = 1;
        break;
    case 10:
        shown = p.parameter10;
        shownUnit = 1;
        break;
    case 11:
        shown = p.lowDampingHz;
        shownUnit = 1;
        break;
    case 12:
        shown = p.preDelayMs;
        shownUnit = 5;
        break;
    case 13: shown = p.dryWet; break;
    case 14:
        shown = static_cast<float>(p.stereo);
        shownUnit = 8;
        break;
    case 15:
        // The stored value is a linear gain, so the decibel figure is worked out from the word
        // again.
        shown = EffectOutputLevelDb(EffectWordValue(value));
        shownUnit = 0;
        break;
    default:
        shown = static_cast<float>(p.bypass);
        shownUnit = 8;
        break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = shownUnit;
}

// Biquad coefficients scaled so that a0 is 1; ProcessReverb subtracts the two a terms.
struct HighPass
{
    float b0, b1, b2, a1, a2;
};

// Second-order Butterworth high-pass, prewarped for 44,100 Hz whatever the engine rate.
HighPass MakeHighPass(float hz)
{
    // The tangent bends the cutoff to suit the bilinear transform. At 200 Hz, k is about 0.01425
    // and n about 0.980. The b terms n, -2n and n sum to zero, so a constant offset cannot build
    // up in the feedback loop.
    const float k = std::tan(static_cast<float>(M_PI) * hz / 44100.0f);
    const float root2 = 1.41421356f;
    const float n = 1.0f / (1.0f + root2 * k + k * k);
    return HighPass{n, -2.0f * n, n, 2.0f * (k * k - 1.0f) * n, (1.0f - root2 * k + k * k) * n};
}

// Reads before it writes, so a delay of 1 returns the sample stored by the previous call. The
// index is wrapped once only, so delay must not exceed kPreLength. Call it once per channel and
// sample, because it also advances the write position.
double ReadPreDelay(ReverbModule& reverb, int c, int delay, double input)
{
    int r = reverb.preWriteIndex[c] - delay;
    if (r < 0)
        r += kPreLength;
    const double out = reverb.preLines[c][r];
    reverb.preLines[c][reverb.preWriteIndex[c]] = input;
    if (++reverb.preWriteIndex[c] >= kPreLength)
        reverb.preWriteIndex[c] = 0;
    return out;
}

void ProcessReverb(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    ReverbModule& reverb = *static_cast<ReverbModule*>(module);
    if (counts == nullptr || reverb.params == nullptr || reverb.context == nullptr)
        return;
    // With nobody listening the network is not advanced, so the tail stays frozen until an output
    // is referenced again.
    if (reverb.outputs[0].ReferenceCount() == 0 && reverb.outputs[1].ReferenceCount() == 0)
        return;
    EffectAudioInput in[2];
    float* out[2] = {nullptr, nullptr};
    for (int c = 0; c < 2; ++c)
    {
        // Connections are stored port after port, so the second channel starts at counts[0] and
        // the modulation at counts[0] + counts[1]. An unconnected channel keeps a null out pointer
        // and is never written.
        if (counts[c] <= 0)
            continue;
        in[c] = ReadEffectAudioInput(inputs, sources, c == 0 ? 0 : counts[0]);
        out[c] = reverb.outputs[c].Buffer();
        if (out[c] == nullptr)
            return;
    }
    const ReverbParameters& p = reverb.params->As<ReverbParameters>();
    const ModuleContext& context = *reverb.context;
    float m[4];
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 4, m);
    const float highHz = EffectPitchToRatio(107.0f * m[2]) * p.highDampingHz;
    // Solves for the one-pole coefficient that is 3 dB down at highHz. A cutoff at a quarter of
    // the sample rate gives b = 2 and a pole of about 0.268; lower cutoffs move the pole towards
    // 1.
    const float b = static_cast<float>(2.0 - std::cos(2.0 * M_PI * highHz * context.invSampleRate));
    const float pole = b - std::sqrt(b * b - 1.0f);
    const HighPass hp = MakeHighPass(p.lowDampingHz);
    // Bypass silences only the wet part. The lines still run, and the output gain still applies to
    // the dry signal.
    const float wet = p.bypass == 1 ? 0.0f : p.dryWet;
    const float gain = p.outputGain;
    // Covers one hundredth of the remaining distance per block. Going from 10 ms to 20 ms at 44.1
    // samples per ms, the first block moves from 441 to 445.41 and reads 445 samples back.
    reverb.smoothedPreDelay -= (reverb.smoothedPreDelay - context.samplesPerMs * p.preDelayMs) * 0.01f;
    int preDelay = static_cast<int>(reverb.smoothedPreDelay);
    preDelay = preDelay < 0 ? 0 : (preDelay >= kPreLength ? kPreLength - 1 : preDelay);
    const bool write[2] = {reverb.outputs[0].ReferenceCount() > 0 && out[0] != nullptr,
                           reverb.outputs[1].ReferenceCount() > 0 && out[1] != nullptr};

    // Where each line is in its wander period, kept from sample to sample rather than divided
    // out of the counter every time.
    int32_t wanderPhase[ReverbModule::kLines];
    for (int i = 0; i < ReverbModule::kLines; ++i)
        wanderPhase[i] = reverb.counter % kWanderPeriods[i];
    for (int n = 0; n < kBlockSize; ++n)
    {
        // Sums the damped outputs before any line is updated, so all eight lines see the same
        // feedback whatever order they run in. The factor is 2/8, as in a Householder matrix for
        // eight lines.
        double h = 0.0;
        for (const ReverbLine& line : reverb.state)
            h += line.lowPass;
        h = FlushTiny(0.25 * h);
        const double x[2] = {in[0].Sample(n), in[1].Sample(n)};
        for (int c = 0; c < 2; ++c)
            reverb.preDelayed[c] = ReadPreDelay(reverb, c, preDelay, x[c]);
        double taps[8];
        for (int i = 0; i < ReverbModule::kLines; ++i)
        {
            ReverbLine& s = reverb.state[i];
            double* buffer = reverb.lines[i];
            const int w = reverb.writeIndex[i];
            if (wanderPhase[i] == 0)
            {
                reverb.random = reverb.random * 296314169u + 970633518u;
                s.wanderTarget =
                    (static_cast<float>(reverb.random) * 4.656612873e-10f + 1.0f) * 0.5f * kWanderDepths[i];
            }
            // Approaches the target with a time constant of 25,000 samples, so a new target bends
            // the pitch gently instead of causing a click.
            s.wander -= (s.wander - s.wanderTarget) * 0.00004;
            const double d = kLineLengths[i] + s.wander;
            const int whole = static_cast<int>(d);
            const double f = d - whole;
            int r = w - whole;
            if (r < 0)
                r += kReverbLength;
            // An all-pass interpolator between two neighbouring samples, with z holding its last
            // output. With w = 100 and d = 2517.45, r is 5775, previous is 5774 and the weight is
            // 0.55.
            const int previous = r == 0 ? kReverbLength - 1 : r - 1;
            taps[i] = FlushTiny(buffer[previous] + (1.0 - f) * (buffer[r] - s.z));
            s.z = taps[i];

            // The feedback is read at the fixed nominal length, so the wander colours only the
            // output taps and does not build up with each pass round the loop.
            int j = w - kLineLengths[i];
            if (j < 0)
                j += kReverbLength;
            const double v = p.size * buffer[j];
            const double y = FlushTiny(hp.b0 * v + hp.b1 * s.x1 + hp.b2 * s.x2 - hp.a1 * s.y1 - hp.a2 * s.y2);
            s.x2 = s.x1;
            s.x1 = v;
            s.y2 = s.y1;
            s.y1 = y;
            s.lowPass = FlushTiny((s.lowPass - y) * pole + y);
            buffer[w] = h + reverb.preDelayed[i < 4 ? 0 : 1] - s.lowPass;
            reverb.writeIndex[i] = w + 1 >= kReverbLength ? 0 : w + 1;
        }
        // Starts again at 0 rather than overflowing after about 13.5 hours at 44.1 kHz.
        reverb.counter = reverb.counter == std::numeric_limits<int32_t>::max() ? 0 : reverb.counter + 1;
        // Keeps each phase equal to counter % period, including when the counter restarts, so the
        // modulo at the start of the next block carries on without a jump.
        for (int i = 0; i < ReverbModule::kLines; ++i)
            wanderPhase[i] = reverb.counter == 0 || wanderPhase[i] + 1 == kWanderPeriods[i] ? 0 : wanderPhase[i] + 1;
        double sums[2] = {taps[0] + taps[1] + taps[2] + taps[3], taps[4] + taps[5] + taps[6] + taps[7]};
        // In mono both outputs carry the sum of all eight taps, while the dry parts stay separate.
        if (p.stereo == 0)
            sums[0] = sums[1] = sums[0] + sums[1];
        for (int c = 0; c < 2; ++c)
        {
            if (write[c])
                out[c][n] = static_cast<float>(((1.0f - wet) * x[c] + wet * sums[c]) * gain);
        }
    }
}

} // namespace

ModuleOperations FRevOperations()
{
    ModuleOperations ops;
    ops.reset = ResetReverb;
    ops.init = InitReverb;
    ops.load = LoadReverb;
    ops.setParameter = SetReverbParameter;
    ops.process = ProcessReverb;
    ops.output = FixedOutputPort<ReverbModule>;
    return ops;
}

} // namespace corrinv
