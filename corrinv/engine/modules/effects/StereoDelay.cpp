/*
 * Runs two delay lines with damped, saturated feedback, each also feeding the other, and sends
 * each line's echo to the opposite output. Load and set turn parameter words into delay times in
 * samples, gains and a damping frequency, which processing reads once per block. For every sample,
 * DelayFrame reads and filters one channel, then AdvanceWrite stores the result and moves that
 * channel's position, first for channel 0 and then for channel 1. Smoothed times, filter states
 * and cross-feed values persist in the module, so InitDelay has to come first.
 */
#include "engine/modules/effects/StereoDelay.h"

#include <cmath>
#include <cstring>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(StereoDelayModule) <= sizeof(VoiceModuleWrapperF), "Dlay lives in pool class F");

namespace
{

constexpr int kStereoDelayLength = StereoDelayModule::kLineLength;
// The longest usable delay: the read wraps only once and the interpolation reads one further.
constexpr float kStereoMaxDelay = static_cast<float>(kStereoDelayLength - 2);

const float kTimePoints[11] = {200, 400, 800, 1600, 3200, 6400, 12800, 17000, 22050, 44100, 88200};
const float kParameter15Points[11] = {0.01f, 0.01f, 0.01f, 0.01f, 0.5f, 0.76f, 0.99f, 1.01f, 1.03f, 1.0f, 1.0f};

float TimeSamples(float x)
{
    // Doubling the table gives a span of 400 to 176,400 samples. These are sample counts, so the
    // time in milliseconds depends on the engine rate.
    return 2.0f * ReadEffectCurve(kTimePoints, 11, x);
}
float DampingHz(float x)
{
    // Runs from 10 Hz at x = 0 to about 9.7 kHz at x = 1.
    return 10.0f * std::pow(1.059f, 120.0f * x);
}

void ResetDelay(void* module)
{
    for (OutputPort& port : static_cast<StereoDelayModule*>(module)->outputs)
        port.Reset();
}

void InitDelay(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<StereoDelayModule, kTypeDlay>(module, params, context);
    StereoDelayModule* delay = static_cast<StereoDelayModule*>(module);
    const StereoDelayParameters* p = params != nullptr ? &params->As<StereoDelayParameters>() : nullptr;
    for (int c = 0; c < 2; ++c)
    {
        delay->writeIndex[c] = 0;
        delay->cross[c] = 0.0;
        delay->channels[c] = StereoDelayChannel{};
        // Must follow the clearing above. Starting at the stored time avoids a long glide up from
        // zero when the first notes arrive.
        delay->channels[c].time = p != nullptr ? p->time[c] : 0.0;
    }
    std::memset(delay->lines, 0, sizeof(delay->lines));
}

void LoadDelay(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    StereoDelayParameters& p = params->As<StereoDelayParameters>();
    for (int index = 7; index <= 20 && index < count; ++index)
    {
        const int16_t word = BlockParameter(block, count, index);
        const float x = EffectWordValue(word);
        switch (index)
        {
        case 7:
        case 8:
            // One word yields both a free time and a sync division, so sync can be switched later
            // without decoding the word again.
            p.time[index - 7] = TimeSamples(x);
            p.code[index - 7] = SyncDivisionCode(x);
            break;
        case 9:
        case 10: p.feedback[index - 9] = x; break;
        case 11:
        // Loads take the word at full scale, while SetDelayParameter halves it: a word worth 0.8
        // is stored as 0.8 here and as 0.4 there.
        case 12: p.crossFeedback[index - 11] = x; break;
        case 13: p.parameter13 = word; break;
        case 14: p.dampingHz = DampingHz(x); break;
        case 15: p.parameter15 = ReadEffectCurve(kParameter15Points, 11, x); break;
        // The word in the block is ignored, so a loaded delay starts unlinked with its two times
        // independent.
        case 16: p.link = 0; break;
        case 17: p.dryWet = x; break;
        case 18: p.sync = static_cast<float>(word); break;
        case 19: p.outputGain = EffectOutputLevel(x); break;
        case 20: p.bypass = word; break;
        default: break;
        }
    }
}

void SetDelayParameter(int16_t value, int index, float* display, int* unit, ParameterState* params,
                       ModuleContext* context)
{
    StereoDelayParameters& p = params->As<StereoDelayParameters>();
    const float x = EffectWordValue(value);
    float shown = 0.0f;
    int shownUnit = 4;
    switch (index)
    {
    case 7:
    case 8:
    {
        const int c = index - 7;
        // While linked, an edit of the second time is dropped and the first channel's pair is
        // copied over it. Edits of the first time are passed on to the second.
        if (c == 1 && p.link != 0)
        {
            p.time[1] = p.time[0];
            p.code[1] = p.code[0];
        }
        else
        {
            p.time[c] = TimeSamples(x);
            p.code[c] = SyncDivisionCode(x);
            if (c == 0 && p.link != 0)
            {
                p.time[1] = p.time[0];
                p.code[1] = p.code[0];
            }
        }
        if (p.sync != 0.0f)
        {
            shown = p.code[c];
            shownUnit = 3;
        }
        else
        {
            const float rate = context != nullptr ? context->sampleRate : 44100.0f;
            // Samples to milliseconds: 22,050 samples at 44,100 Hz show as 500.
            shown = p.time[c] * 1000.0f / rate;
            shownUnit = 5;
        }
        break;
    }
    case 9:
        p.feedback[0] = x;
        if (p.link != 0)
            p.feedback[1] = x;
        shown = x;
        break;
    case 10:
        // Stored even while linked. ProcessDelay then uses the first gain for both channels, so
        // this value is heard only if the link is released before the first gain is edited again.
        p.feedback[1] = x;
        shown = x;
        break;
    case 11:
        p.crossFeedback[0] = 0.5f * x;
        if (p.link != 0)
            p.crossFeedback[1] = 0.5f * x;
        shown = 0.5f * x;
        break;
    case 12:
        p.crossFeedback[1] = 0.5f * x;
        shown = 0.5f * x;
        break;
    case 13:
        p.parameter13 = value;
        shown = static_cast<float>(static_cast<uint32_t>(p.parameter13));
        shownUnit = 7;
        break;
    case 14:
        p.dampingHz = DampingHz(x);
        shown = p.dampingHz;
        shownUnit = 1;
        break;
    case 15:
        p.parameter15 = ReadEffectCurve(kParameter15Points, 11, x);
        shown = p.parameter15;
        break;
    case 16:
        p.link = value;
        shown = static_cast<float>(static_cast<uint32_t>(p.link));
        shownUnit = 8;
        break;
    case 17:
        p.dryWet = x;
        shown = x;
        shownUnit = 8;
        break;
    case 18:
        p.sync = static_cast<float>(value);
        shown = p.sync;
        shownUnit = 8;
        break;
    case 19:
        p.outputGain = EffectOutputLevel(x);
        shown = EffectOutputLevelDb(x);
        shownUnit = 0;
        break;
    case 20:
        p.bypass = value;
        shown = static_cast<float>(static_cast<uint32_t>(p.bypass));
        shownUnit = 8;
        break;
    default: return;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = shownUnit;
}

float ClampDelay(float samples)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends up at the
    // maximum, as infinity does. Negative values become 0.
    if (!(samples < kStereoMaxDelay))
        return kStereoMaxDelay;
    return samples > 0.0f ? samples : 0.0f;
}

struct DampingCoefficients
{
    float f;
    float q;
};

// Coefficients for a state-variable filter that runs twice per sample, hence 88,200 for a 44,100
// Hz rate. The frequency is capped at w = 0.25, where f is about 1.414.
DampingCoefficients Damping(float hz)
{
    float w = hz * (1.0f / 88200.0f);
    if (w > 0.25f)
        w = 0.25f;
    DampingCoefficients k;
    k.f = static_cast<float>(2.0 * std::sin(M_PI * w));
    // Limits the damping term as f rises: at f = 1.414 it is about 0.707, while for f below about
    // 1.236 the cap of 1 applies. At 0 Hz the division is infinite, and the negated test catches
    // it.
    float q = 2.0f / k.f - k.f / 2.0f;
    if (!(q <= 2.0f))
        q = 2.0f;
    if (q > 1.0f)
        q = 1.0f;
    k.q = q;
    return k;
}

// One channel's frame: answers the tap and leaves the saturated line input in saturated.
double DelayFrame(StereoDelayModule& delay, int c, double x, float target, float feedback, float crossFeedback,
                  const DampingCoefficients& k, double& saturated)
{
    StereoDelayChannel& ch = delay.channels[c];
    double* line = delay.lines[c];
    const int w = delay.writeIndex[c];
    // Moves one ten-thousandth of the way per sample, so a changed time is heard as a pitch glide.
    // From 400 to 800 samples, the first step is 0.04.
    ch.time = ch.time - (ch.time - target) * 0.0001;
    const float d = ClampDelay(static_cast<float>(ch.time));
    const int i = static_cast<int>(d);
    const double f = static_cast<double>(d - static_cast<float>(i));
    int r = w - i;
    if (r < 0)
        r += kStereoDelayLength;
    const int p = r == 0 ? kStereoDelayLength - 1 : r - 1;
    // All-pass interpolation between neighbouring samples, with the fraction deciding the weight
    // and z keeping the last output. This tap goes only to the output.
    const double tap = FlushTiny(line[p] + (1.0 - f) * (line[r] - ch.z));
    ch.z = tap;

    // The feedback uses the whole-sample read, which keeps the interpolator's own memory out of
    // the loop.
    const double u = x + static_cast<double>(static_cast<float>(line[r]) * feedback);
    // Two filter passes on the same input u. The second starts from low1 and band1, so the order
    // of these lines matters, and the two low-pass results are averaged below.
    const double low1 = ch.low + k.f * ch.band;
    const double high1 = u - k.q * ch.band - low1;
    const double band1 = k.f * high1 + ch.band;
    const double h = u - k.q * band1;
    const double low2 = k.f * band1 + low1;
    const double high2 = h - low2;
    const double band2 = k.f * high2 + band1;
    ch.high = FlushTiny(high2);
    ch.band = FlushTiny(band2);
    ch.low = FlushTiny(low2);
    ch.secondHigh = FlushTiny(h);
    const double lp = FlushTiny(0.5 * low1 + 0.5 * low2);
    saturated = FlushTiny(3.0 * PhaserTanh(0.3 * lp));
    delay.cross[c] = FlushTiny(crossFeedback * saturated);
    return tap;
}

// Call once per sample after DelayFrame for the same channel, since that function measures its
// reads from the position moved here.
void AdvanceWrite(StereoDelayModule& delay, int c, double value)
{
    delay.lines[c][delay.writeIndex[c]] = value;
    if (++delay.writeIndex[c] >= kStereoDelayLength)
        delay.writeIndex[c] = 0;
}

void ProcessDelay(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    StereoDelayModule& delay = *static_cast<StereoDelayModule*>(module);
    if (counts == nullptr || delay.params == nullptr || delay.context == nullptr)
        return;
    if (delay.outputs[0].ReferenceCount() == 0 && delay.outputs[1].ReferenceCount() == 0)
        return;
    EffectAudioInput in[2];
    float* out[2] = {nullptr, nullptr};
    for (int c = 0; c < 2; ++c)
    {
        // Exactly one connection is required; with none or several, the channel keeps its default
        // input.
        if (counts[c] != 1)
            continue;
        in[c] = ReadEffectAudioInput(inputs, sources, c == 0 ? 0 : counts[0]);
        out[c] = delay.outputs[c].Buffer();
        if (out[c] == nullptr)
            return;
    }
    const StereoDelayParameters& p = delay.params->As<StereoDelayParameters>();
    const ModuleContext& context = *delay.context;
    // Bypass mutes the echoes but leaves the lines running, so they are still there when it is
    // turned off.
    const float wet = p.bypass == 1 ? 0.0f : p.dryWet;
    const float gain = p.outputGain;
    const bool linked = static_cast<int>(static_cast<float>(p.link)) != 0;
    // Targets are in samples: a sync rate of 2 Hz at 44,100 Hz asks for 22,050.
    float target[2];
    // Clamped before smoothing: a tempo of 0 with sync on asks for an infinite time, which
    // would leave the smoothed time non-finite for good.
    for (int c = 0; c < 2; ++c)
        target[c] = ClampDelay(p.sync != 0.0f ? context.sampleRate / SyncRateHz(p.code[c], context.tempo) : p.time[c]);
    const float feedback[2] = {p.feedback[0], linked ? p.feedback[0] : p.feedback[1]};
    if (linked)
        target[1] = target[0];
    const DampingCoefficients k = Damping(p.dampingHz);
    const bool write[2] = {delay.outputs[0].ReferenceCount() > 0 && delay.outputs[0].Buffer() != nullptr,
                           delay.outputs[1].ReferenceCount() > 0 && delay.outputs[1].Buffer() != nullptr};
    // Fetched regardless of the input counts, because an output whose own input is unconnected
    // still carries the other channel's echo.
    float* const buffer[2] = {delay.outputs[0].Buffer(), delay.outputs[1].Buffer()};
    for (int n = 0; n < kBlockSize; ++n)
    {
        const float dry[2] = {in[0].Sample(n), in[1].Sample(n)};
        double saturated[2];
        const double tap1 = DelayFrame(delay, 0, dry[0], target[0], feedback[0], p.crossFeedback[0], k, saturated[0]);
        // Still the value from the previous sample, as channel 1 has not run yet. Channel 0
        // therefore gets its cross-feed one sample late, while channel 1 gets the current one;
        // swapping these calls would change that.
        const double previousCross2 = delay.cross[1];
        AdvanceWrite(delay, 0, saturated[0] + previousCross2);
        const double tap2 = DelayFrame(delay, 1, dry[1], target[1], feedback[1], p.crossFeedback[1], k, saturated[1]);
        AdvanceWrite(delay, 1, saturated[1] + delay.cross[0]);
        // The outputs carry the other channel.
        if (write[0])
            buffer[0][n] = static_cast<float>((static_cast<double>((1.0f - wet) * dry[1]) + wet * tap2) * gain);
        if (write[1])
            buffer[1][n] = static_cast<float>((static_cast<double>((1.0f - wet) * dry[0]) + wet * tap1) * gain);
    }
}

} // namespace

ModuleOperations DlayOperations()
{
    ModuleOperations ops;
    ops.reset = ResetDelay;
    ops.init = InitDelay;
    ops.load = LoadDelay;
    ops.setParameter = SetDelayParameter;
    ops.process = ProcessDelay;
    ops.output = FixedOutputPort<StereoDelayModule>;
    return ops;
}

} // namespace corrinv
