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
#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{

static_assert(sizeof(ChorusModule) <= sizeof(VoiceModuleWrapperE), "Chor lives in pool class E");

namespace
{

constexpr int kLength = ChorusModule::kLineLength;
constexpr int32_t kFreshMarker = 143943;
// The read wraps only once and the interpolation reads one sample further.
constexpr double kMaxDelay = kLength - 2;
constexpr double kTwoPi = 6.2831854820251465;

const float kDelayPoints[14] = {1, 10, 50, 100, 150, 200, 250, 300, 400, 500, 1000, 1500, 2250, 3500};
const float kRatePoints[9] = {0.01f, 0.03f, 0.1f, 0.4f, 0.7f, 1.0f, 1.8f, 2.9f, 5.0f};

void ClearLines(ChorusModule& chorus)
{
    std::fill(std::begin(chorus.written), std::end(chorus.written), 0);
}

// Entry index of line k; 0 when it was not written since the line was cleared.
double LineSample(const ChorusModule& chorus, int k, int index)
{
    int age = chorus.writeIndex[k] - index;
    if (age <= 0)
        age += kLength;
    return age <= chorus.written[k] ? chorus.lines[k][index] : 0.0;
}

void ResetChorus(void* module)
{
    ChorusModule& chorus = *static_cast<ChorusModule*>(module);
    for (OutputPort& port : chorus.outputs)
        port.Reset();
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
    if (chorus.marker != kFreshMarker)
    {
        chorus.smoothedSpread = 0.0f;
        chorus.marker = kFreshMarker;
        ClearLines(chorus);
    }
    if (params != nullptr)
    {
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
    for (int index = 7; index <= 19 && index < count; ++index)
        DecodeChorusParameter(p, BlockParameter(block, count, index), index);
}

float AsUnsigned(int32_t value)
{
    return static_cast<float>(static_cast<uint32_t>(value));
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
        while (phase > kTwoPi)
            phase -= kTwoPi;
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
        *mSine = y;
        return y;
    }

private:
    double* mSine;
};

double ClampDelay(double samples)
{
    if (!(samples < kMaxDelay))
        return kMaxDelay;
    return samples > 0.0 ? samples : 0.0;
}

// All-pass interpolated tap of line k at delay d.
double ReadTap(ChorusModule& chorus, int k, double delay, bool flush)
{
    const double d = ClampDelay(delay);
    const int i = static_cast<int>(d);
    const double f = d - i;
    int r = chorus.writeIndex[k] - i;
    if (r < 0)
        r += kLength;
    const int p = r == 0 ? kLength - 1 : r - 1;
    double tap = LineSample(chorus, k, p) + (1.0 - f) * (LineSample(chorus, k, r) - chorus.z[k]);
    if (flush)
        tap = FlushTiny(tap);
    chorus.z[k] = tap;
    return tap;
}

int FeedbackIndex(const ChorusModule& chorus, int k, float distance)
{
    int j = static_cast<int>(static_cast<float>(chorus.writeIndex[k]) - distance);
    if (j < 0)
        j += kLength;
    return j;
}

void WriteLine(ChorusModule& chorus, int k, double value)
{
    chorus.lines[k][chorus.writeIndex[k]] = value;
    if (chorus.written[k] < kLength)
        ++chorus.written[k];
    if (++chorus.writeIndex[k] >= kLength)
        chorus.writeIndex[k] = 0;
}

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

void RenderMono(ChorusModule& chorus, const ChorusBlock& b, int voices)
{
    const double K = b.spreadFactor;
    const double Sb = b.spacing;
    const float invRate = chorus.context->invSampleRate;
    ChorusLfo lfo1(chorus, 0, b.rate, invRate);
    ChorusLfo lfo2(chorus, 1, static_cast<float>(b.rate * K), invRate);
    const float fb = chorus.smoothedFeedback;
    const bool write = chorus.outputs[0].ReferenceCount() > 0 && b.out[0] != nullptr;
    for (int n = 0; n < kBlockSize; ++n)
    {
        const double x = b.in[0].Sample(n);
        const float a800 = chorus.smoothedAmount * 800.0f;
        const double m1 = (0.25 * lfo1.Next() + 0.5) * a800;
        const double m2 = (0.25 * lfo2.Next() + 0.5) * a800 * K;
        const double delays[4] = {5 + m1, 5 + Sb + m2, 5 + 2 * Sb + m1, 5 + 3 * Sb + m2};
        double taps[4];
        for (int k = 0; k < 4; ++k)
        {
            taps[k] = ReadTap(chorus, k, delays[k], false);
            const float v =
                FlushTiny(static_cast<float>(LineSample(chorus, k, FeedbackIndex(chorus, k, b.distance))) * fb);
            WriteLine(chorus, k, x - fb * v);
        }
        double sum = 0.0;
        for (int k = 0; k <= voices; ++k)
            sum += taps[k];
        if (write)
            b.out[0][n] = static_cast<float>(((1.0f - b.wet) * x + b.wet * sum) * b.gain);
    }
}

void RenderStereo(ChorusModule& chorus, const ChorusBlock& b)
{
    const double K = b.spreadFactor;
    const double Sb = b.spacing;
    const float invRate = chorus.context->invSampleRate;
    const float r1 = b.rate;
    const float r2 = static_cast<float>(r1 * K);
    const float r3 = static_cast<float>(r2 * K);
    const float r4 = static_cast<float>(r3 * K);
    ChorusLfo lfos[4] = {ChorusLfo(chorus, 0, r1, invRate), ChorusLfo(chorus, 1, r2, invRate),
                         ChorusLfo(chorus, 2, r3, invRate), ChorusLfo(chorus, 3, r4, invRate)};
    const double fb = chorus.smoothedFeedback;
    const bool write[2] = {chorus.outputs[0].ReferenceCount() > 0 && b.out[0] != nullptr,
                           chorus.outputs[1].ReferenceCount() > 0 && b.out[1] != nullptr};
    for (int n = 0; n < kBlockSize; ++n)
    {
        const double xs[2] = {b.in[0].Sample(n), b.in[1].Sample(n)};
        const float a800 = chorus.smoothedAmount * 800.0f;
        double m[4];
        for (int k = 0; k < 4; ++k)
            m[k] = (0.25 * lfos[k].Next() + 0.5) * a800 * (k == 0 ? 1.0 : K);
        const double deep = a800 * K;
        const double delays[8] = {5 + m[0],
                                  5 + Sb + m[1],
                                  5 + 2 * Sb + m[2],
                                  5 + 3 * Sb + m[3],
                                  5 + K * (a800 - m[0]),
                                  5 + Sb + (deep - m[1]),
                                  5 + 2 * Sb + (deep - m[2]),
                                  5 + 3 * Sb + (deep - m[3])};
        double sums[2] = {0.0, 0.0};
        for (int k = 0; k < 8; ++k)
        {
            sums[k / 4] += ReadTap(chorus, k, delays[k], true);
            const double v = FlushTiny(LineSample(chorus, k, FeedbackIndex(chorus, k, b.distance)));
            chorus.lowPass[k] = FlushTiny(0.5 * (v + chorus.previousRead[k]) - 0.699999988 * chorus.lowPass[k]);
            chorus.previousRead[k] = v;
            const double t = FlushTiny(fb * chorus.lowPass[k] * 1.600000024);
            WriteLine(chorus, k, xs[k / 4] - fb * t);
        }
        for (int c = 0; c < 2; ++c)
        {
            if (write[c])
                b.out[c][n] = static_cast<float>(((1.0f - b.wet) * xs[c] + b.wet * FlushTiny(0.5 * sums[c])) * b.gain);
        }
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
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 4, m);
    const ChorusParameters& p = chorus.params->As<ChorusParameters>();
    chorus.smoothedDelay -= (chorus.smoothedDelay - (1.0f + m[0]) * p.delay) * 0.01f;
    chorus.smoothedRate -= (chorus.smoothedRate - (1.0f + m[1]) * p.rate) * 0.005f;
    chorus.smoothedAmount -= (chorus.smoothedAmount - (1.0f + m[2]) * p.amount) * 0.001f;
    chorus.smoothedFeedback -= (chorus.smoothedFeedback - (1.0f + m[3]) * p.feedback) * 0.01f;
    if (chorus.smoothedFeedback > 0.99f)
        chorus.smoothedFeedback = 0.99f;
    chorus.smoothedSpread -= (chorus.smoothedSpread - p.spread) * 0.01f;
    if (chorus.smoothedSpread <= 0.00001f)
        chorus.smoothedSpread = 0.0f;

    b.rate = p.sync != 0 ? SyncRateHz(p.code, chorus.context->tempo) : chorus.smoothedRate;
    b.spreadFactor = std::pow(1.059, 10.0 * chorus.smoothedSpread);
    b.spacing = b.spreadFactor * 1.9895347141858912;
    b.distance = static_cast<float>(ClampDelay(chorus.smoothedDelay));
    b.wet = p.bypass != 0 ? 0.0f : p.dryWet;
    b.gain = p.outputGain;
    if (stereo)
        RenderStereo(chorus, b);
    else
        RenderMono(chorus, b, p.voices < 0 ? 0 : (p.voices > 3 ? 3 : p.voices));
}

} // namespace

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
