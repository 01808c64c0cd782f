/*
 * Runs the voice amplifier on blocks of 32 samples. Loading turns parameter words into gains and
 * filter coefficients; processing reads the connected sources, works out a control gain and writes
 * to the render targets held in the module's frame. In the usual path a single audio input is
 * added to the left target with a gain that glides from block to block, and right is then copied
 * from left. The previous gain and the started flag carry that glide over from one call to the
 * next.
 */
#include "engine/modules/Amplifier.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"

namespace corrinv
{

// The state is placed in a pool slot of the wrapper's size, so a larger one would run into its
// neighbour.
static_assert(sizeof(AmplifierState) <= sizeof(VoiceModuleWrapperB), "amplifier exceeds its pool slot");

namespace
{

void ResetAmplifier(void* module)
{
    auto* amp = static_cast<AmplifierState*>(module);
    for (OutputPort& port : amp->outputs)
        port.Reset();
    amp->header = 0;
}

void InitAmplifier(void* module, ParameterState* params, ModuleContext* context)
{
    auto* amp = static_cast<AmplifierState*>(module);
    amp->context = context;
    amp->params = params;
    // Without a context the ports get no buffer pool.
    for (OutputPort& port : amp->outputs)
        port.Init(context != nullptr ? context->bufferPool : nullptr);
    amp->header = MakeModuleHeader(kTypeVca);
    // The glide starts from nothing: the first block that ProcessAmplifier completes only records
    // its gain.
    amp->previousGain = 0.0f;
    amp->started = 0;
}

void LoadAmplifier(const int16_t* block, int count, ParameterState* params, ModuleContext* context)
{
    auto word = [&](int index) { return BlockParameter(block, count, index); };
    AmplifierParameters& p = params->As<AmplifierParameters>();
    p.variant = word(3);
    p.levelDb = EffectOutputLevelDb(Q14(word(7)));
    p.gain = EffectOutputLevel(Q14(word(7)));
    p.switchValue = word(8);
    p.spare9 = Q14(word(9));
    p.spare10 = word(10);
    // The coefficients depend on the sample rate at load time, so a change of rate needs another
    // load.
    const double rate = context != nullptr ? context->sampleRate : 44100.0;
    // Feedback of a one-pole average that follows the slow part of the signal. At 44100 Hz it is
    // about 0.99845, which leaves about 0.00155 for each new sample.
    p.dcCoefficient = std::pow(10.0, -29.7 / rate);
    p.oneMinusDc = 1.0 - p.dcCoefficient;
    p.lowPassQ = 1.0 - rate * 2.0 * 0.00125;
    // The divisor equals 1 + rate * 0.0025, so it stays above 1 for a positive rate. At 44100 Hz
    // lowPassQ is -109.25 and this is 1 / 111.25.
    p.lowPassR = 1.0 / (2.0 - p.lowPassQ);
}

void SetAmplifierParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    AmplifierParameters& p = params->As<AmplifierParameters>();
    float shown = 0.0f;
    int code = 0;
    bool writeDisplay = true;
    switch (index)
    {
    case 3:
        // Parameter 3 is only reported: the incoming value is not stored.
        shown = static_cast<float>(static_cast<uint32_t>(p.variant));
        code = 7;
        break;
    case 7:
        p.levelDb = EffectOutputLevelDb(Q14(value));
        p.gain = EffectOutputLevel(Q14(value));
        shown = p.levelDb;
        break;
    case 8:
        p.switchValue = static_cast<int32_t>(Q14(value));
        shown = static_cast<float>(static_cast<uint32_t>(p.switchValue));
        code = 8;
        break;
    case 9:
        p.spare9 = Q14(value);
        shown = p.spare9;
        code = 9;
        break;
    case 10:
        p.spare10 = value;
        writeDisplay = false;
        code = 8;
        break;
    // An unknown index leaves both display and unit untouched.
    default: return;
    }
    if (display != nullptr && writeDisplay)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* AmplifierOutput(void* module, int output)
{
    if (output < 0 || output >= AmplifierState::kOutputCount)
        return nullptr;
    return &static_cast<AmplifierState*>(module)->outputs[output];
}

// Connections and sources lie in flat arrays, grouped by input, with counts giving the size of
// each group. Inputs 0 and 1 are audio, of which only the first connection is used; 2 to 4 are
// control values and 5 is read as 32 samples. An early return leaves the targets and the glide
// state as they were.
void ProcessAmplifier(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    auto& amp = *static_cast<AmplifierState*>(module);
    if (counts == nullptr || amp.params == nullptr)
        return;
    const OutputPort* sourceA = counts[0] > 0 ? sources[0] : nullptr;
    const OutputPort* sourceB = counts[1] > 0 ? sources[counts[0]] : nullptr;
    if ((sourceA != nullptr && !sourceA->IsSignal()) || (sourceB != nullptr && !sourceB->IsSignal()))
        return;
    if ((counts[0] > 0 && sourceA == nullptr) || (counts[1] > 0 && sourceB == nullptr))
        return;
    const int modulation = counts[0] + counts[1];
    float c[3];
    ReadModulationInputs(inputs + modulation, sources + modulation, counts + 2, 3, c);
    float m5[32];
    // The first connection of input 5 comes after those of inputs 0 to 4. With counts 1, 0, 1, 1,
    // 1, 1 it is at index 4.
    const int offsetFirst = modulation + counts[2] + counts[3] + counts[4];
    ReadScaledAudio(inputs + offsetFirst, sources + offsetFirst, counts[5], 1.0f, m5);
    const float level = counts[2] > 0 ? c[2] : 1.0f;
    // The depth is the amount of the connection just before input 4's first one; there is
    // none when inputs 0-3 are all unconnected.
    const int beforeLevel = modulation + counts[2] + counts[3] - 1;
    const float depth =
        counts[4] > 0 && beforeLevel >= 0 ? static_cast<float>(inputs[beforeLevel].amount) / 16384.0f : 0.0f;
    const float a0 = counts[0] > 0 ? static_cast<float>(inputs[0].amount) / 16384.0f : 0.0f;
    const float* bufferA = sourceA != nullptr ? sourceA->Buffer() : nullptr;
    const float* bufferB = sourceB != nullptr ? sourceB->Buffer() : nullptr;
    if ((sourceA != nullptr && bufferA == nullptr) || (sourceB != nullptr && bufferB == nullptr))
        return;
    if (amp.left == nullptr || amp.right == nullptr)
        return;
    // A connection with amount 0 counts as absent, which also decides between the two paths below.
    const bool presentA = bufferA != nullptr && a0 != 0.0f;
    const bool presentB = bufferB != nullptr && inputs[counts[0]].amount != 0;
    const AmplifierParameters& p = amp.params->As<AmplifierParameters>();
    if (presentA && !presentB && amp.outputs[0].Buffer() == nullptr)
    {
        // With level and depth at 1, a control value of 1 gives gain 1, 0 gives 0.5 and -1 gives
        // 0. Anything lower would turn the signal upside down, hence the clamp.
        float g = (1.0f - (depth - c[0]) * 0.5f) * level;
        if (g < 0.0f)
            g = 0.0f;
        if (amp.started != 0)
        {
            // Four frames at a time, each as the scalar steps would: the gain glides from the
            // last block's to this one's.
            const __m128 previous = _mm_set1_ps(amp.previousGain);
            const __m128 target = _mm_set1_ps(g);
            const __m128 gain = _mm_set1_ps(p.gain);
            const __m128 eighth = _mm_set1_ps(0.125f);
            const __m128 one = _mm_set1_ps(1.0f);
            const __m128 amount = _mm_set1_ps(a0);
            for (int i = 0; i < 32; i += 4)
            {
                // The position runs from 0 to 31/32, so the first frame has exactly the last
                // block's gain and the new gain is reached at the start of the next block. That
                // joins the blocks without a step.
                const __m128 t =
                    _mm_div_ps(_mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3)), _mm_set1_ps(32.0f));
                const __m128 glide = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, t), previous), _mm_mul_ps(t, target));
                const __m128 k = _mm_mul_ps(_mm_mul_ps(_mm_add_ps(glide, _mm_loadu_ps(m5 + i)), gain), eighth);
                const __m128 x = _mm_mul_ps(_mm_loadu_ps(bufferA + i), amount);
                // The result is added to what the left target already holds, so voices sharing a
                // target are mixed.
                _mm_storeu_ps(amp.left + i, _mm_add_ps(_mm_loadu_ps(amp.left + i), _mm_mul_ps(x, k)));
            }
        }
        amp.previousGain = g;
    }
    else
    {
        // The configurations the voice patch never reaches: input 5 as the whole gain.
        const float a1 = presentB ? static_cast<float>(inputs[counts[0]].amount) / 16384.0f : 0.0f;
        double s = 0.0;
        for (int i = 0; i < 32; ++i)
        {
            const double x = (presentA ? bufferA[i] * a0 : 0.0f) + (presentB ? bufferB[i] * a1 : 0.0f);
            s = s * p.dcCoefficient + p.oneMinusDc * x;
            // This path overwrites the left target. The running average is subtracted only when
            // both inputs are present, and it starts from 0 in each block.
            amp.left[i] = static_cast<float>((presentA && presentB ? x - s : x) * m5[i]);
        }
    }
    // Right receives the whole accumulated left target, not just this voice's share.
    std::copy(amp.left, amp.left + 32, amp.right);
    amp.started = 1;
}

} // namespace

std::optional<float> AmplifierPeak(const void* module)
{
    const auto* amp = static_cast<const AmplifierState*>(module);
    if (amp->left == nullptr)
        return std::nullopt;
    float peak = 0.0f;
    // Negative samples never raise the peak, since it starts at 0 and no absolute value is taken.
    // The target may hold other voices too, so this is the level of the mix so far.
    for (int i = 0; i < 32; ++i)
        peak = std::fmax(peak, amp->left[i]);
    return peak;
}

ModuleOperations VcaOperations()
{
    ModuleOperations ops;
    ops.reset = ResetAmplifier;
    ops.init = InitAmplifier;
    ops.load = LoadAmplifier;
    ops.setParameter = SetAmplifierParameter;
    ops.process = ProcessAmplifier;
    ops.output = AmplifierOutput;
    return ops;
}

} // namespace corrinv
