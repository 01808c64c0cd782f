/*
 * Runs a waveshaper over one block, after turning parameter words into the values the shaping
 * uses. Processing takes audio from the first connection, scales drive and feedback by two
 * modulation values, shapes sample by sample and writes the wet and dry mix to output 0. The
 * filter memories live in the module and carry over between blocks, so initialisation has to clear
 * them and derive the DC blocker coefficient first. Drive and wet scale are stored already mapped
 * for a model, which makes the order of parameter writes matter.
 */
#include "engine/modules/effects/Distortion.h"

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

static_assert(sizeof(DistortionModule) <= sizeof(VoiceModuleWrapperA), "Dist lives in pool class A");

namespace
{

// The curve tables hold values at x = 0, 0.1, 0.2 and so on up to 1, with straight lines between
// them.
const float kFeedbackPoints[11] = {0, 0.003f, 0.01f, 0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 0.8f, 0.9f, 1.0f};
const float kLowPassPoints[11] = {0, 0.003f, 0.01f, 0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 0.8f, 0.9f, 5.0f};
const float kSymmetryPoints[11] = {0.001f, 0.003f, 0.01f, 0.05f, 0.1f, 0.2f, 0.25f, 0.5f, 0.8f, 0.9f, 1.0f};
const float kDriveModel0[11] = {1, 1.2f, 1.5f, 1.8f, 2.1f, 2.6f, 3, 3.7f, 4.9f, 5, 6};
const float kDriveModel2[11] = {1, 1.01f, 1.1f, 1.25f, 1.3f, 1.5f, 1.75f, 2, 3, 5, 10};
// First half and centre of a symmetric 23-tap filter. The full set sums to about 2, which makes up
// for the level lost when a zero is inserted after every sample.
const double kHalfband[12] = {-0.00062701990838, 1.03e-12,  0.00473231950196, -5.55e-12,
                              -0.01964123360432, 1.59e-11,  0.06010721422232, -3.113e-11,
                              -0.16302273418814, 4.545e-11, 0.61844801950169, 0.99999999994862};

float ModelDrive(int model, float x)
{
    switch (model)
    {
    case 0: return ReadEffectCurve(kDriveModel0, 11, x);
    case 2: return ReadEffectCurve(kDriveModel2, 11, x);
    case 3: return static_cast<float>(6.359997 * x + 1.44);
    case 4:
    case 5: return 1.0f;
    default: return x;
    }
}

// The wet scale of a model; model 6 and above keep the given value.
float ModelWetScale(int model, float x)
{
    switch (model)
    {
    case 0: return 0.3f;
    case 1: return 0.000001f;
    case 2:
    case 3:
    case 4:
    case 5: return 1.0f;
    default: return x;
    }
}

// Filter memories and rings are left alone here; they are cleared in InitDistortion.
void ResetDistortion(void* module)
{
    for (OutputPort& port : static_cast<DistortionModule*>(module)->outputs)
        port.Reset();
}

void InitDistortion(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<DistortionModule, kTypeDist>(module, params, context);
    DistortionModule& d = *static_cast<DistortionModule*>(module);
    d.lp = 0.0f;
    for (int r = 0; r < 2; ++r)
    {
        for (double& value : d.rings[r])
            value = 0.0;
        d.ringIndex[r] = 0;
    }
    d.sBefore = 0.0;
    d.sAfter = 0.0;
    d.feedbackWorking = 0.0f;
    d.driveWorking = 0.0f;
    const float rate = context != nullptr ? context->sampleRate : 44100.0f;
    // Dividing by the sample rate keeps the decay the same in seconds at any rate. At 44100 Hz
    // this gives about 0.9917, a corner near 59 Hz.
    d.a = std::pow(10.0f, -160.0f / rate);
    d.oneMinusA = 1.0 - d.a;
}

// The conversions shared by load and set; answers false outside 7..18.
bool DecodeDistortionParameter(DistortionParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.feedback = ReadEffectCurve(kFeedbackPoints, 11, x); break;
    case 8:
        // The curve depends on the model already stored, so a model has to be in place before its
        // drive is decoded.
        p.drive = ModelDrive(p.model, x);
        p.driveMapping = x;
        break;
    case 9:
        p.model = word;
        p.drive = ModelDrive(p.model, p.drive);
        p.wetScale = ModelWetScale(p.model, p.wetScale);
        break;
    case 10: p.parameter10 = static_cast<float>(word); break;
    case 11: p.lowPass = static_cast<float>(word); break;
    case 12: p.quality = word; break;
    case 13: p.parameter13 = word; break;
    case 14: p.dryWet = x; break;
    case 15: p.symmetry = ReadEffectCurve(kSymmetryPoints, 11, x); break;
    case 16: p.wetScale = ModelWetScale(p.model, x); break;
    case 17: p.outputGain = EffectOutputLevel(x); break;
    case 18: p.bypass = word; break;
    // Nothing has been written at this point, so an unknown index leaves the parameters as they
    // were.
    default: return false;
    }
    return true;
}

void LoadDistortion(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    DistortionParameters& p = params->As<DistortionParameters>();
    // The model comes first so the drive and the wet scale follow the block's own model.
    p.model = BlockParameter(block, count, 9);
    // A block shorter than 19 words leaves the parameters past its end at their previous values.
    for (int index = 7; index <= 18 && index < count; ++index)
    {
        // Decoding the model again after the drive would map the drive twice: in model 0 a value
        // of 0.5 gives 2.6, and a second pass would take 2.6 as past the end of the curve and give
        // 6.
        if (index == 9)
            continue;
        const int16_t word = BlockParameter(block, count, index);
        const float x = EffectWordValue(word);
        if (index == 10)
            p.parameter10 = x;
        else if (index == 11)
            p.lowPass = ReadEffectCurve(kLowPassPoints, 11, x);
        else
            DecodeDistortionParameter(p, word, index);
    }
}

void SetDistortionParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    DistortionParameters& p = params->As<DistortionParameters>();
    // An unknown index returns before the readout, so display and unit keep what the caller had in
    // them.
    if (!DecodeDistortionParameter(p, value, index))
        return;
    float shown;
    int shownUnit = 4;
    switch (index)
    {
    case 7: shown = p.feedback; break;
    case 8: shown = p.drive; break;
    case 9:
        shown = static_cast<float>(static_cast<uint32_t>(p.model));
        shownUnit = 7;
        break;
    case 10: shown = p.parameter10; break;
    case 11: shown = p.lowPass; break;
    case 12:
        shown = static_cast<float>(static_cast<uint32_t>(p.quality));
        shownUnit = 7;
        break;
    case 13:
        shown = static_cast<float>(static_cast<uint32_t>(p.parameter13));
        shownUnit = 8;
        break;
    case 14:
        shown = 100.0f * p.dryWet;
        shownUnit = 9;
        break;
    case 15: shown = p.symmetry; break;
    case 16: shown = p.wetScale; break;
    case 17:
        // The stored gain is linear, so the decibel figure is worked out again from the word.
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

// Pushes a value into a halfband ring and answers the filter output.
double PushHalfband(DistortionModule& d, int ring, double value)
{
    double* values = d.rings[ring];
    int& index = d.ringIndex[ring];
    values[index] = value;
    // After the step the index points at the oldest value, which is where the sum below starts.
    index = index + 1 >= DistortionModule::kRingLength ? 0 : index + 1;
    double sum = 0.0;
    for (int k = 0; k < DistortionModule::kRingLength; ++k)
    {
        // Mirrors the stored half: k = 12 uses tap 10 and k = 22 uses tap 0.
        const int tap = k <= 11 ? k : 22 - k;
        // The sum is at most 22 + 22 = 44, so a single subtraction brings it back into the ring.
        int position = index + k;
        if (position >= DistortionModule::kRingLength)
            position -= DistortionModule::kRingLength;
        sum += kHalfband[tap] * values[position];
    }
    return sum;
}

float FoldModel2(float v)
{
    const float third2 = 2.0f / 3.0f;
    // The next test sees the doubled value. An input of 0.2 leaves as 0.4, while 0.4 becomes 0.8,
    // goes through the quadratic to about 0.947 and, being above 2/3, ends at 1.
    if (std::fabs(v) < third2)
        v = 2.0f * v;
    if (std::fabs(v) >= third2)
    {
        if (v > 0.0f)
            v = (3.0f - (2.0f - 3.0f * v) * (2.0f - 3.0f * v)) / 3.0f;
        if (v < 0.0f)
        {
            const float m = std::fabs(v);
            v = -(3.0f - (2.0f - 3.0f * m) * (2.0f - 3.0f * m)) / 3.0f;
        }
        if (std::fabs(v) > third2)
            v = v > 0.0f ? 1.0f : -1.0f;
    }
    return v;
}

// One frame of model 0; answers the wet sample before the dry mix.
float ModelZero(DistortionModule& d, float x, float drive0, bool quality)
{
    // A one-pole average follows the slow part of the signal, and subtracting it leaves a
    // high-pass. A steady offset in x therefore fades out before the shaping.
    d.sBefore = d.a * d.sBefore + d.oneMinusA * x;
    const double v = x - d.sBefore;
    if (!quality)
    {
        const double t = DistortionTanh(static_cast<float>(v * drive0));
        d.sAfter = d.a * d.sAfter + d.oneMinusA * t;
        return static_cast<float>(t - d.sAfter);
    }
    // Oversamples by four in two stages: ring 0 turns the sample and a zero into two values, and
    // ring 1 does the same for each of those. The rings hold history, so the pushes must stay in
    // time order; the braced list below guarantees left-to-right evaluation.
    const double y1 = PushHalfband(d, 0, v);
    const double y2 = PushHalfband(d, 0, 0.0);
    const double z[4] = {PushHalfband(d, 1, y1), PushHalfband(d, 1, 0.0), PushHalfband(d, 1, y2),
                         PushHalfband(d, 1, 0.0)};
    float y = 0.0f;
    // The four shaped values are summed, not averaged, so y can reach 4 in size. The caller's wet
    // scale, 0.3 for this model, brings it down on this path.
    for (double value : z)
        y += static_cast<float>(DistortionTanh(static_cast<float>(drive0 * value)));
    d.sAfter = d.a * d.sAfter + d.oneMinusA * y;
    return FlushTiny(static_cast<float>(y - d.sAfter));
}

void ProcessDistortion(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    DistortionModule& d = *static_cast<DistortionModule*>(module);
    if (counts == nullptr || d.params == nullptr)
        return;
    // With no reader on either output the block is skipped and the filter memories stay frozen.
    if (d.outputs[0].ReferenceCount() == 0 && d.outputs[1].ReferenceCount() == 0)
        return;
    EffectAudioInput in;
    if (counts[0] > 0)
        in = ReadEffectAudioInput(inputs, sources, 0);
    float* out = d.outputs[0].Buffer();
    if (out == nullptr || (counts[1] > 0 && d.outputs[1].Buffer() == nullptr))
        return;
    const DistortionParameters& p = d.params->As<DistortionParameters>();
    if (p.model < 0 || p.model > 6)
        return;
    float m[2];
    // Connections lie in one flat list ordered by input, so modulation starts after those of the
    // first two inputs. Counts of 1, 0, 1, 1 put it at connection 1.
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 2, m);
    // Modulation is relative: 0 leaves the parameter unchanged, and 0.5 turns a drive of 2 into 3.
    d.driveWorking = p.drive * (1.0f + m[0]);
    d.feedbackWorking = p.feedback * (1.0f + m[1]);
    const float fbW = d.feedbackWorking;
    const float driveW = d.driveWorking;
    // For the models that mix with this value, bypass removes the wet share without stopping the
    // shaping, so their state keeps running.
    const float wet = p.bypass == 1 ? 0.0f : p.dryWet;
    const float W = p.dryWet;
    const float G = p.outputGain;
    const float K = p.wetScale;
    const float c = p.lowPass;
    for (int n = 0; n < kBlockSize; ++n)
    {
        const float dry = in.Sample(n);
        const float x = dry * driveW - p.symmetry;
        if (p.model == 0)
        {
            // Modulation reaches this model through x; the gain at the shaper itself is the plain
            // parameter.
            const float w = ModelZero(d, x, p.drive, p.quality != 0);
            out[n] = p.quality != 0 ? (dry * (1.0f - wet) + w * wet * K) * G : (w * wet + dry * (1.0f - wet)) * G;
            continue;
        }
        if (p.model == 1)
        {
            out[n] = dry;
            continue;
        }
        if (p.model == 5)
        {
            // Clearing the feedback memory means a later change of model does not start from an
            // old value.
            d.lp = 0.0f;
            out[n] = dry * (1.0f - wet);
            continue;
        }
        // On entry lp holds the feedback left by the previous sample. With c = 0.25, x = 0.8 and
        // lp = 0.4 it becomes 0.7, and a feedback of 0.5 then gives a shaper input of 1.15.
        d.lp = (1.0f - c) * x + c * d.lp;
        const float shaped = x + fbW * d.lp;
        float y;
        switch (p.model)
        {
        case 2: y = FoldModel2(shaped); break;
        case 3: y = std::sin(shaped * (p.quality != 0 ? 1.0f : 10.0f) * driveW); break;
        case 4:
        {
            const float v = shaped * driveW * 10000.0f;
            // The cubic meets the limit of 1 with zero slope at v = 1, so the join is smooth; v =
            // 0.5 gives 0.6875.
            y = std::fabs(v) < 1.0f ? v * (1.5f - 0.5f * v * v) : (v > 0.0f ? 1.0f : -1.0f);
            break;
        }
        default: y = shaped < 0.0f ? 0.0f : (shaped > 1.0f ? 1.0f : shaped); break;
        }
        // Replaces the filter memory with the shaped feedback for the next sample. The tanh keeps
        // it within -1 to 1 even when modulation pushes the feedback high.
        d.lp = static_cast<float>(PhaserTanh(static_cast<double>(fbW * y)));
        y = FlushTiny(y);
        switch (p.model)
        {
        case 2: out[n] = y * wet * wet * G + dry * (1.0f - wet); break;
        case 3:
            out[n] = p.quality != 0 ? y * wet * K * G + dry * (1.0f - wet) : (dry * (1.0f - wet) + y * wet * K) * G;
            break;
        default: out[n] = dry * (1.0f - W) + y * W * K; break;
        }
    }
}

} // namespace

double DistortionTanh(float v)
{
    const float a = 2.0f * std::fabs(v);
    const float a2 = a * a;
    // Uses tanh(v) = 1 - 2 / (e^(2|v|) + 1) with the exponential cut after its fifth-power term,
    // then restores the sign. For v = 1 the series gives 7.267 and the result 0.758, against a
    // true 0.762.
    const float e = 1.0f + a + a2 / 2.0f + a2 * a / 6.0f + a2 * a2 / 24.0f + a2 * a2 * a / 120.0f;
    const double t = 1.0 - 2.0 / (static_cast<double>(e) + 1.0);
    return v < 0.0f ? -t : t;
}

ModuleOperations DistOperations()
{
    ModuleOperations ops;
    ops.reset = ResetDistortion;
    ops.init = InitDistortion;
    ops.load = LoadDistortion;
    ops.setParameter = SetDistortionParameter;
    ops.process = ProcessDistortion;
    ops.output = FixedOutputPort<DistortionModule>;
    return ops;
}

} // namespace corrinv
