/*
 * Filters audio in 32-sample blocks with a high pass or a ladder, as coreType says, running two
 * voices at once when both use the same kind. Knob words are stored first, then turned into
 * cutoff, resonance and gain according to variant and mode. For each block PrepareFilter reads the
 * inputs, moves the smoothers on and fills a FilterBlock; RenderFilters then derives the
 * coefficients and runs the samples. Preparation changes the filter's state, so it must happen
 * once per block and before rendering.
 */
#include "engine/modules/Filter.h"

#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/PreparedProcess.h"
#include "engine/modules/DoubleLanes.h"
#include "engine/modules/FilterLadder.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/PitchToRatio.h"

namespace corrinv
{

static_assert(sizeof(FilterState) <= sizeof(VoiceModuleWrapperD), "filter exceeds its pool slot");

namespace
{

constexpr float kCutoffCurve[13] = {13.9f, 39.02f,    62.2f, 125,        235,   451,  814,
                                    1800,  3259.559f, 6456,  12186.849f, 16050, 16050};
constexpr float kHighPassCurve[7] = {3, 229.192f, 696.23926f, 1263, 1701, 2529, 2914};
constexpr float kResonanceCurve[13] = {0.0001f, 0.001f, 0.03f,  0.067f, 0.17f,     0.3f,     0.42f,
                                       0.546f,  0.633f, 0.735f, 0.849f, 0.883955f, 0.883955f};
constexpr float kResonanceCurve4[11] = {0.01f, 0.01f, 0.01f, 0.01f, 0.5f, 0.76f, 0.99f, 1.01f, 1.03f, 1, 1};
// 2 pi rounded to float and then widened; a more exact constant would shift the low bits of every
// coefficient.
constexpr double kTwoPi = 6.2831854820251465;

// Turns the stored knob position into a cutoff, so variant and mode must be set first. The power
// formulas climb by nearly a semitone per unit of exponent: in mode 4 the knob runs from 5 to
// about 550, and in mode 0 of the other variants from 10 to about 9700.
void ApplyCutoff(FilterParameters& p)
{
    const float x = p.cutoffX;
    if (p.variant == 8)
    {
        switch (p.mode)
        {
        case 0:
        case 1: p.cutoff = ReadPointCurve(kCutoffCurve, 13, x); break;
        case 4: p.cutoff = 5.0f * std::pow(1.059f, 82.0f * x); break;
        case 6: p.cutoff = ReadPointCurve(kHighPassCurve, 7, x); break;
        default: p.cutoff = x; break;
        }
        if (p.mode == 1)
            p.inputGain = 1.0f;
        return;
    }
    switch (p.mode)
    {
    case 0: p.cutoff = 10.0f * std::pow(1.059f, 120.0f * x); break;
    case 1: p.cutoff = ReadPointCurve(kCutoffCurve, 13, x); break;
    case 4: p.cutoff = 5.0f * std::pow(1.059f, 82.0f * x); break;
    default: p.cutoff = x; break;
    }
}

// The factor 4 brings a knob range of 0 to 1 to the feedback scale PrepareFilter expects. A curve
// end of 0.883955 becomes about 3.54 and is cut to 3.5 there.
void ApplyResonance(FilterParameters& p)
{
    const float x = p.resonanceX;
    if (p.variant != 8)
        p.resonance = x * 4.0f;
    else if (p.mode == 0 || p.mode == 1)
        p.resonance = ReadPointCurve(kResonanceCurve, 13, x) * 4.0f;
    else if (p.mode == 4)
        p.resonance = ReadPointCurve(kResonanceCurve4, 11, x) * 4.0f;
    else
        p.resonance = x;
}

// Modes 0 and 1 impose their own input gain over the one word 13 gave; modes 4 and 6 keep that
// gain and only clear fourthStage. Other modes change neither.
void ApplyMode(FilterParameters& p)
{
    switch (p.mode)
    {
    case 0:
        p.inputGain = 1.1f;
        p.fourthStage = 0;
        break;
    case 1:
        p.inputGain = 1.0f;
        p.fourthStage = 1;
        break;
    case 4:
    case 6: p.fourthStage = 0; break;
    default: break;
    }
}

void ResetFilter(void* module)
{
    auto* filter = static_cast<FilterState*>(module);
    filter->output.Reset();
    filter->header = 0;
}

void InitFilter(void* module, ParameterState* params, ModuleContext* context)
{
    auto* filter = static_cast<FilterState*>(module);
    filter->context = context;
    filter->params = params;
    filter->output.Init(context != nullptr ? context->bufferPool : nullptr);
    filter->header = MakeModuleHeader(kTypeFilt);
    // All running state is cleared, so nothing of an earlier note is heard. Only smootherA starts
    // at its target; the high pass coefficient, smootherB and the resonance rise from 0 over the
    // first blocks.
    filter->s1 = filter->s2 = filter->s3 = filter->s4 = filter->previousS4 = filter->feedback = 0.0;
    filter->previousG = filter->previousK = 0.0;
    filter->highPassInput = filter->highPassLow = 0.0;
    filter->highPassCoefficient = 0.0f;
    filter->smootherA = params != nullptr ? params->As<FilterParameters>().cutoff : 0.0f;
    filter->smootherB = filter->resonanceSmoother = 0.0;
}

// Cutoff and resonance are stored as knob positions only; the Apply functions must run before they
// take effect.
void StoreFilterWord(FilterParameters& p, int index, int16_t value)
{
    switch (index)
    {
    case 3: p.variant = value; break;
    case 7: p.cutoffX = Q14(value); break;
    case 8: p.resonanceX = Q14(value); break;
    case 9: p.spare9 = Q14(value); break;
    case 10: p.spare10 = Q14(value); break;
    case 11: p.mode = value; break;
    case 12: p.spare12 = value; break;
    case 13:
        p.inputGainWord = value;
        p.inputGain = Q14(value) / 16384.0f;
        break;
    case 14: p.spare14 = Q14(value) / 16384.0f; break;
    case 15: p.spare15 = value; break;
    case 16: p.spare16 = Q14(value); break;
    case 17: p.coreType = value; break;
    default: break;
    }
}

void LoadFilter(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    FilterParameters& p = params->As<FilterParameters>();
    StoreFilterWord(p, 3, BlockParameter(block, count, 3));
    for (int index = 7; index <= 17; ++index)
        StoreFilterWord(p, index, BlockParameter(block, count, index));
    // Deriving waits until all words are in, because the mode arrives in word 11, after the cutoff
    // and resonance words that depend on it. ApplyMode comes after word 13 so that its gain wins.
    ApplyCutoff(p);
    ApplyResonance(p);
    ApplyMode(p);
}

// Only words 7, 8 and 11 are changed here; the other accepted indexes just report the stored
// value. Indexes outside 3 and 7 to 17 leave display and unit unwritten.
void SetFilterParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    if (index != 3 && (index < 7 || index > 17))
        return;
    FilterParameters& p = params->As<FilterParameters>();
    float shown = 0.0f;
    int code = 4;
    switch (index)
    {
    case 3:
        shown = static_cast<float>(p.variant);
        code = 7;
        break;
    case 7:
        p.cutoffX = Q14(value);
        ApplyCutoff(p);
        shown = p.cutoff;
        code = 1;
        break;
    case 8:
        p.resonanceX = Q14(value);
        ApplyResonance(p);
        shown = p.resonance;
        break;
    case 9:
        shown = p.spare9;
        code = 9;
        break;
    case 10:
        shown = p.spare10;
        code = 1;
        break;
    case 11:
        p.mode = value;
        ApplyMode(p);
        shown = static_cast<float>(p.mode);
        code = 11;
        break;
    case 12:
        shown = static_cast<float>(p.spare12);
        code = 7;
        break;
    case 13:
    {
        const float gain = Q14(p.inputGainWord) / 16384.0f;
        // Shown in decibels, so 0.1 reads as -20; a gain of 0 or less has no logarithm and shows
        // as 0.
        shown = gain > 0.0f ? 20.0f * std::log10(gain) : 0.0f;
        code = 0;
        break;
    }
    case 14:
        shown = p.spare14;
        code = 7;
        break;
    case 15:
        shown = static_cast<float>(p.spare15);
        code = 8;
        break;
    case 16:
        shown = p.spare16;
        code = 1;
        break;
    default: shown = static_cast<float>(p.coreType); break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* FilterOutput(void* module, int output)
{
    return output == 0 ? &static_cast<FilterState*>(module)->output : nullptr;
}

// One high pass's block: its coefficient glides from the last block's to this block's.
struct HighPassBlock
{
    FilterState* filter;
    const float* in;
    float* out;
    double coefficient;
    double step;
};

HighPassBlock PrepareHighPass(FilterState& filter, double fc, const float* in, float* out, const float* m)
{
    double f = fc + m[0];
    f = f >= 17000.0 ? 17000.0 : (f <= 5.0 ? 5.0 : f);
    const double w = f * kTwoPi * filter.context->invSampleRate;
    // w is the cutoff in radians per sample and g the one-pole coefficient fitted to it: 1000 Hz
    // at 48 kHz gives w of about 0.131 and g of about 0.122.
    const double g = 0.9892 * w - 0.4342 * w * w + 0.1381 * w * w * w - 0.0202 * w * w * w * w;
    // The old coefficient is read before the new one replaces it. The block then walks from one to
    // the other in 32 equal steps, which avoids a jump at the block edge; a second call for the
    // same block would find almost no distance left to glide.
    const double coefficient = filter.highPassCoefficient;
    filter.highPassCoefficient = static_cast<float>(g);
    return HighPassBlock{&filter, in, out, coefficient, (g - coefficient) / 32.0};
}

// High pass a in the low lane, b in the high one; the state stays in registers for the block.
void RunHighPassPair(const HighPassBlock& a, const HighPassBlock& b)
{
    const Lanes quarter = _mm_set1_pd(0.25);
    const Lanes older = _mm_set1_pd(0.23076923);
    const Lanes newer = _mm_set1_pd(0.7692308);
    const Lanes step = Pair(a.step, b.step);
    Lanes coefficient = Pair(a.coefficient, b.coefficient);
    Lanes input = Pair(a.filter->highPassInput, b.filter->highPassInput);
    Lanes low = Pair(a.filter->highPassLow, b.filter->highPassLow);
    for (int i = 0; i < 32; ++i)
    {
        const Lanes u = Pair(a.in[i], b.in[i]) * quarter;
        // The two weights add up to 1, so p is a short average of the last two inputs. A low pass
        // follows it, and subtracting that from u leaves the high part: a constant input of 0.4
        // gives u of 0.1, low creeps up to 0.1 and the output dies away to 0.
        const Lanes p = input * older + u * newer;
        input = u;
        low = (p - low) * coefficient + low;
        const Lanes y = u - low;
        a.out[i] = static_cast<float>(Low(y));
        b.out[i] = static_cast<float>(High(y));
        coefficient = coefficient + step;
    }
    // When one filter fills both lanes, a and b are the same and these lines store the same values
    // twice.
    a.filter->highPassInput = Low(input);
    a.filter->highPassLow = Low(low);
    b.filter->highPassInput = High(input);
    b.filter->highPassLow = High(low);
}

// What one filter's block needs once its inputs are read and its smoothers moved on.
struct FilterBlock
{
    FilterState* filter = nullptr;
    const FilterParameters* p = nullptr;
    double fc = 0.0;
    double q = 0.0;
    const float* in = nullptr;
    float* out = nullptr;
    float m[32] = {};
};

// Answers false when the filter has nothing to render this block.
bool PrepareFilter(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts,
                   FilterBlock& block)
{
    auto& filter = *static_cast<FilterState*>(module);
    float* out = filter.output.Buffer();
    if (out == nullptr || filter.context == nullptr || filter.params == nullptr)
        return false;
    const ModuleContext& ctx = *filter.context;
    FilterParameters& p = filter.params->As<FilterParameters>();
    const int voice = ModuleHeaderVoice(filter.header);
    const int instance = counts != nullptr && counts[0] > 0 ? inputs[0].DestinationInstance() : filter.params->instance;
    const float spread = (ctx.voiceSpread != nullptr ? ctx.voiceSpread[voice % kVoiceCount] : 0.0f) +
                         (ctx.instanceSpread != nullptr ? ctx.instanceSpread[instance % 41] : 0.0f);
    // Even with masterDetune at 0 a spread of 1 moves the cutoff by 3 %; at masterDetune 1 it is
    // 11 %.
    const double d = spread * (ctx.masterDetune * 0.08f + 0.03f) + 1.0;
    float c[2] = {};
    float* m = block.m;
    if (counts != nullptr)
    {
        // Input 0 is taken to hold exactly one connection.
        ReadModulationInputs(inputs + 1, sources + 1, counts + 1, 2, c);
        // Connections lie flat, input after input, so those of inputs 0 to 2 are skipped: counts
        // of 1, 2 and 0 put input 3 at index 3.
        const int noise = 1 + counts[1] + counts[2];
        ReadScaledAudio(inputs + noise, sources + noise, counts[3], 6.0f, m);
    }
    // Two smoothers in a row keep knob moves from clicking. When the cutoff jumps from 1000 to
    // 2000, smootherA covers 2 % of the way and reaches 1020 in the first block, and smootherB,
    // following it by 87 %, about 1017.
    filter.smootherA += (p.cutoff - filter.smootherA) * 0.02;
    ApplyMode(p);
    filter.smootherB = filter.smootherB - (filter.smootherB - filter.smootherA) * 0.86965;
    const double ratio = PitchToRatio(c[0] + m[0]);
    filter.resonanceSmoother =
        filter.resonanceSmoother - (filter.resonanceSmoother - (c[1] + 1.0f) * p.resonance) * 0.44436965;
    double q = filter.resonanceSmoother + m[0];
    q = q > 3.5 ? 3.5 : (q <= 1e-5 ? 1e-5 : q);
    // Checked only after the smoothers have moved, so a filter without a source still follows its
    // knobs and does not sweep from an old cutoff once sound arrives.
    const float* in = counts != nullptr && counts[0] > 0 && sources[0] != nullptr ? sources[0]->Buffer() : nullptr;
    if (in == nullptr)
        return false;
    block.filter = &filter;
    block.p = &p;
    block.fc = filter.smootherB * ratio * d + m[0];
    block.q = q;
    block.in = in;
    block.out = out;
    return true;
}

bool IsHighPass(const FilterBlock& block)
{
    return block.p->coreType == 0;
}

bool IsLadder(const FilterBlock& block)
{
    return block.p->coreType == 2;
}

HighPassBlock HighPassOf(FilterBlock& block)
{
    return PrepareHighPass(*block.filter, block.fc, block.in, block.out, block.m);
}

LadderBlock LadderOf(FilterBlock& block)
{
    return PrepareLadder(*block.filter, *block.p, block.fc, block.q, block.in, block.out, block.m);
}

// The core is picked by coreType, not by mode; with a value other than 0 or 2 nothing runs and the
// output buffer is left as it was.
void RunFilter(FilterBlock& block)
{
    if (IsHighPass(block))
    {
        // Prepared once and handed over twice: preparing each lane separately would move the
        // stored coefficient on before the second lane read it.
        const HighPassBlock highPass = HighPassOf(block);
        RunHighPassPair(highPass, highPass);
    }
    else if (IsLadder(block))
    {
        const LadderBlock ladder = LadderOf(block);
        RunLadderPair(ladder, ladder);
    }
}

// Two ladders or two high passes of two voices run side by side.
void RenderFilters(FilterBlock* a, FilterBlock* b)
{
    if (a != nullptr && b != nullptr && IsLadder(*a) && IsLadder(*b))
    {
        RunLadderPair(LadderOf(*a), LadderOf(*b));
        return;
    }
    if (a != nullptr && b != nullptr && IsHighPass(*a) && IsHighPass(*b))
    {
        RunHighPassPair(HighPassOf(*a), HighPassOf(*b));
        return;
    }
    // Reached for a single filter or two of unlike kinds; each then runs alone in both lanes, and
    // a null side is skipped.
    if (a != nullptr)
        RunFilter(*a);
    if (b != nullptr)
        RunFilter(*b);
}

} // namespace

ModuleOperations FiltOperations()
{
    ModuleOperations ops;
    ops.reset = ResetFilter;
    ops.init = InitFilter;
    ops.load = LoadFilter;
    ops.setParameter = SetFilterParameter;
    // Preparing and rendering are separate steps so that two voices can both be ready before
    // RenderFilters decides whether they can share the lanes.
    PreparedProcess<FilterBlock, PrepareFilter, RenderFilters>::Install(ops);
    ops.output = FilterOutput;
    return ops;
}

} // namespace corrinv
