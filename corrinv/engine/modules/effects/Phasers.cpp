/*
 * Sweeps chains of six first-order all-pass stages with an LFO and mixes them with the dry signal,
 * in a saturating single-channel form and a linear two-channel form. Parameter words are decoded
 * into the ParameterState by the load and set calls; the process functions read them once per
 * block, derive a stage coefficient from the LFO, then run the samples. LFO phase and chain
 * history persist in the module between blocks. The last chain output feeds back into the next
 * sample, so samples must be processed in order.
 */
#include "engine/modules/effects/Phasers.h"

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

static_assert(sizeof(LinePhaserModule) <= sizeof(VoiceModuleWrapperA), "APhs lives in pool class A");
static_assert(sizeof(MasterPhaserModule) <= sizeof(VoiceModuleWrapperA), "ADPh lives in pool class A");

namespace
{

const float kLineRatePoints[11] = {0.001f, 0.02f, 0.05f, 0.1f, 0.5f, 1, 3.5f, 9, 15, 30, 50};
const float kMasterRatePoints[11] = {0.001f, 0.02f, 0.05f, 0.1f, 0.5f, 1, 3.5f, 5, 8, 10, 12};
// About -2/3, the same input scale that MasterStage writes out directly.
const double kLineStageFactor = -1000.0 * 0.0006666666595265269;

// Either pointer may be null. A negative unit writes the value but leaves the caller's unit as it
// was.
void WriteDisplay(float* display, int* unit, float shown, int shownUnit)
{
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr && shownUnit >= 0)
        *unit = shownUnit;
}

// LFO value at a phase; shapes outside 0..3 give the phase fraction itself.
float LfoValue(uint32_t phase, int shape)
{
    // The top 8 bits choose one of 256 steps and the low 24 are the fraction: 0x40800000 reads
    // halfway between entries 64 and 65. Step 255 reads entry 256, hence the 257-entry tables, and
    // unsigned overflow wraps the phase to the next cycle.
    const uint32_t index = phase >> 24;
    const float f = static_cast<float>(phase & 0xFFFFFF) * (1.0f / 16777216.0f);
    const float* table = PhaserLfoTable(shape);
    if (table == nullptr)
        return f;
    return (1.0f - f) * table[index] + f * table[index + 1];
}

// One first-order stage of the saturating line phaser.
double LineStage(PhaserChain& chain, int stage, double u, double k)
{
    // p holds the stage's previous input and s its state. For small signals this behaves like the
    // linear stage, while the tanh limits how far one sample can move the state when the signal is
    // loud.
    const double v = (u + chain.p[stage] + chain.s[stage]) * kLineStageFactor;
    chain.s[stage] += PhaserTanh(v) * k;
    chain.p[stage] = u;
    return chain.s[stage] + u;
}

// One first-order stage of the linear master phaser.
double MasterStage(PhaserChain& chain, int stage, double u, double g)
{
    // The output s + u is an all-pass: level is kept and only the phase turns. With a steady input
    // of 1 the state settles at -2, where v is 0, and the output is -1; at half the sample rate
    // the inputs cancel in pairs and the signal passes uninverted.
    const double v = (u + chain.p[stage] + chain.s[stage]) * (-2.0 / 3.0);
    // Flushing stops a decaying state from lingering in denormal numbers, which are slow on many
    // processors.
    chain.s[stage] = FlushTiny(chain.s[stage] + v * g);
    chain.p[stage] = u;
    return chain.s[stage] + u;
}

// Third-order series for exp(-2*pi*f/rate): 1000 Hz at 48,000 Hz gives about 0.8773. It strays at
// high frequencies, giving about -0.66 instead of 0.10 for 16,000 Hz at 44,100 Hz, and below -1 a
// stage would no longer settle. The callers' 16,000 Hz cap therefore matters.
double StageCoefficient(float frequency, float invSampleRate)
{
    const float w = invSampleRate * frequency * -6.2831855f;
    const double wd = w;
    const double e = 1.0 + wd + wd * wd / 2.0 + wd * wd * wd / 6.0;
    return e;
}

// --- APhs ---

bool DecodeLinePhaser(LinePhaserParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.stages = word; break;
    case 8: p.feedback = x; break;
    // Maps 0..1 to 20..1020 Hz, so 0.5 gives 520 Hz.
    case 9: p.sweepStart = 1000.0f * x + 20.0f; break;
    case 10: p.sweepAmount = x; break;
    case 11:
        // One word yields both the free rate and the tempo division, so switching sync needs no
        // second decode of it.
        p.rate = ReadEffectCurve(kLineRatePoints, 11, x);
        p.code = SyncDivisionCode(x);
        break;
    case 12: p.parameter12 = word; break;
    case 13: p.dryWet = x; break;
    case 14: p.shape = word; break;
    case 15: p.parameter15 = word; break;
    case 16: p.parameter16 = word; break;
    case 17: p.sync = word; break;
    case 18: p.outputGain = EffectOutputLevel(x); break;
    case 19: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadLinePhaser(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    LinePhaserParameters& p = params->As<LinePhaserParameters>();
    // Ends at the block's length, so parameters beyond a short block keep their values.
    for (int index = 7; index <= 19 && index < count; ++index)
        DecodeLinePhaser(p, BlockParameter(block, count, index), index);
}

void SetLinePhaser(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    LinePhaserParameters& p = params->As<LinePhaserParameters>();
    if (!DecodeLinePhaser(p, value, index))
        return;
    const float x = EffectWordValue(value);
    switch (index)
    {
    case 7: WriteDisplay(display, unit, AsUnsigned(p.stages), 7); break;
    case 9: WriteDisplay(display, unit, p.sweepStart, 1); break;
    // What is shown depends on the sync setting stored at this moment: the division code when
    // synced, otherwise the rate in Hz.
    case 11: WriteDisplay(display, unit, p.sync != 0 ? p.code : p.rate, p.sync != 0 ? 3 : 1); break;
    case 12:
    case 17:
    case 19: WriteDisplay(display, unit, AsUnsigned(value), 8); break;
    case 14:
    case 15: WriteDisplay(display, unit, AsUnsigned(value), 7); break;
    case 16: WriteDisplay(display, unit, AsUnsigned(value), -1); break;
    case 18: WriteDisplay(display, unit, EffectOutputLevelDb(x), 0); break;
    default: WriteDisplay(display, unit, x, 4); break;
    }
}

void ResetPhaser(void* module)
{
    for (OutputPort& port : static_cast<LinePhaserModule*>(module)->outputs)
        port.Reset();
}

void ResetMasterPhaser(void* module)
{
    for (OutputPort& port : static_cast<MasterPhaserModule*>(module)->outputs)
        port.Reset();
}

void InitLinePhaser(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<LinePhaserModule, kTypeAPhs>(module, params, context);
    LinePhaserModule& phaser = *static_cast<LinePhaserModule*>(module);
    phaser.chain = PhaserChain{};
    phaser.phase = 0;
    // The smoothed values start from zero and close a tenth of the gap per block, reaching about
    // 65% of a steady target after ten blocks.
    phaser.smoothedRate = 0.0f;
    phaser.depth = 0.0f;
    phaser.smoothedStart = 0.0f;
    phaser.smoothedFrequency = 0.0f;
}

void ProcessLinePhaser(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    LinePhaserModule& phaser = *static_cast<LinePhaserModule*>(module);
    if (counts == nullptr || phaser.params == nullptr || phaser.context == nullptr)
        return;
    // With no reader on either output the block is skipped and the LFO stands still, so the sweep
    // later resumes where it stopped.
    if (phaser.outputs[0].ReferenceCount() == 0 && phaser.outputs[1].ReferenceCount() == 0)
        return;
    // An unconnected input reads as silence and the chain still runs, which lets the feedback tail
    // die away.
    EffectAudioInput in;
    if (counts[0] > 0)
        in = ReadEffectAudioInput(inputs, sources, 0);
    float* out = phaser.outputs[0].Buffer();
    if (out == nullptr)
        return;
    const LinePhaserParameters& p = phaser.params->As<LinePhaserParameters>();
    const ModuleContext& context = *phaser.context;
    float m[4];
    // The modulation sums are, in order, rate, sweep start, feedback and depth. Depth is added to
    // its parameter; the other three scale theirs by 1 + m.
    ReadEffectModulation(inputs, sources, counts + 2, counts[0] + counts[1], 4, m);

    const float rate = p.sync != 0 ? SyncRateHz(p.code, context.tempo) : p.rate;
    phaser.smoothedRate = static_cast<float>(phaser.smoothedRate - (phaser.smoothedRate - (1.0 + m[0]) * rate) * 0.1);
    // The rate must stay above zero because a negative float cannot be converted to the unsigned
    // phase step. From a standstill, a 5 Hz target gives 0.5 Hz in the first block.
    if (phaser.smoothedRate > 50.0f)
        phaser.smoothedRate = 50.0f;
    else if (phaser.smoothedRate <= 0.0f)
        phaser.smoothedRate = 0.01f;
    const float lfo = LfoValue(phaser.phase, p.shape);
    // A fixed step per block whatever the sample rate.
    phaser.phase += static_cast<uint32_t>(phaser.smoothedRate * 256.0f * 0.00072568940f * 16777216.0f);

    float depth = p.sweepAmount + m[3];
    depth = depth > 10.0f ? 10.0f : (depth <= 0.0f ? 0.01f : depth);
    phaser.depth = depth;
    phaser.smoothedStart -= (phaser.smoothedStart - (1.0f + m[1]) * p.sweepStart) * 0.1f;
    if (phaser.smoothedStart > 2000.0f)
        phaser.smoothedStart = 2000.0f;
    else if (phaser.smoothedStart <= 0.0f)
        phaser.smoothedStart = 0.01f;
    // The exponent counts semitones: depth 0.1 with an LFO value of 1 gives 11, which raises a 500
    // Hz start to about 944 Hz.
    const float target = static_cast<float>(std::pow(1.059463094359295, depth * lfo * 110.0) * phaser.smoothedStart);
    phaser.smoothedFrequency -= (phaser.smoothedFrequency - target) * 0.1f;
    // A target outside the limits skips the glide and sets the limit at once. Otherwise the glide
    // stays between the old frequency and the target, so it cannot pass 16,000 Hz.
    if (target < 10.0f)
        phaser.smoothedFrequency = 10.0f;
    if (target > 16000.0f)
        phaser.smoothedFrequency = 16000.0f;

    const float g = static_cast<float>(1.0 - StageCoefficient(phaser.smoothedFrequency, context.invSampleRate));
    // The factor 1.5 cancels the stage's 2/3, so the first stage gets the full coefficient g; 1.35
    // leaves the other stages at 0.9 * g.
    const double k1 = 1.5 * g;
    const double k = 1.35 * g;
    const double fb = (1.0f + m[2]) * p.feedback;
    const float wet = p.bypass == 1 ? 0.0f : p.dryWet;
    // The stored word is unclamped, so it is limited here before it indexes outputs.
    const int selected = p.stages < 1 ? 1 : (p.stages > 6 ? 6 : p.stages);
    for (int n = 0; n < kBlockSize; ++n)
    {
        const float x = in.Sample(n);
        double outputs[6];
        // The feedback is the previous sample's selected output, taken in after the first stage.
        // Its tanh bounds the loop however high the modulated feedback goes.
        outputs[0] = LineStage(phaser.chain, 0, x, k1) - PhaserTanh(fb * phaser.chain.last);
        double u = outputs[0];
        // All six stages run whatever the selection, so the unused ones hold current history when
        // the stage count changes.
        for (int stage = 1; stage < 6; ++stage)
            u = outputs[stage] = LineStage(phaser.chain, stage, u, k);
        phaser.chain.last = outputs[selected - 1];
        const float y = FlushTiny(static_cast<float>(phaser.chain.last));
        out[n] = (x * (1.0f - wet) + y * wet) * p.outputGain;
    }
}

// --- ADPh ---

bool DecodeMasterPhaser(MasterPhaserParameters& p, int16_t word, int index)
{
    const float x = EffectWordValue(word);
    switch (index)
    {
    case 7: p.parameter7 = x; break;
    case 8:
    // The comparison serves as the channel number: index 8 writes element 0 and index 13 element
    // 1.
    case 13: p.feedback[index == 13] = x; break;
    case 9:
    case 14: p.base[index == 14] = 1000.0f * x + 20.0f; break;
    case 10:
    case 15: p.depth[index == 15] = x; break;
    case 11:
    case 16: p.shape[index == 16] = word; break;
    case 12:
    case 17:
        p.rate[index == 17] = ReadEffectCurve(kMasterRatePoints, 11, x);
        p.code[index == 17] = SyncDivisionCode(x);
        break;
    case 18: p.parameter18 = x; break;
    case 19: p.parameter19 = word; break;
    case 20: p.sync = word; break;
    case 21:
    case 22: p.link = word; break;
    case 23: p.parameter23 = x; break;
    case 24: p.parameter24 = x; break;
    case 25: p.dryWet = x; break;
    case 26: p.parameter26 = word; break;
    case 27: p.parameter27 = word; break;
    case 28: p.outputGain = EffectOutputLevel(x); break;
    case 29: p.bypass = word; break;
    default: return false;
    }
    return true;
}

void LoadMasterPhaser(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    MasterPhaserParameters& p = params->As<MasterPhaserParameters>();
    for (int index = 7; index <= 29 && index < count; ++index)
    {
        // Word 22 decodes into the same field as word 21 and would overwrite it, so a loaded block
        // takes link from 21 alone. Through SetMasterPhaser the latest write of either wins.
        if (index != 22)
            DecodeMasterPhaser(p, BlockParameter(block, count, index), index);
    }
}

void SetMasterPhaser(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    MasterPhaserParameters& p = params->As<MasterPhaserParameters>();
    if (!DecodeMasterPhaser(p, value, index))
        return;
    const float x = EffectWordValue(value);
    switch (index)
    {
    case 9: WriteDisplay(display, unit, p.base[0], 1); break;
    case 14: WriteDisplay(display, unit, p.base[1], 4); break;
    case 11: WriteDisplay(display, unit, AsUnsigned(value), 7); break;
    case 16: WriteDisplay(display, unit, AsUnsigned(value), 4); break;
    case 12:
    case 17:
    {
        const int c = index == 17;
        WriteDisplay(display, unit, p.sync != 0 ? p.code[c] : p.rate[c], p.sync != 0 ? 3 : 1);
        break;
    }
    case 19:
    case 20:
    case 21:
    case 22:
    case 26:
    case 27:
    case 29: WriteDisplay(display, unit, AsUnsigned(value), 8); break;
    case 28: WriteDisplay(display, unit, EffectOutputLevelDb(x), 0); break;
    default: WriteDisplay(display, unit, x, 4); break;
    }
}

void InitMasterPhaser(void* module, ParameterState* params, ModuleContext* context)
{
    InitSignalOutputModule<MasterPhaserModule, kTypeADPh>(module, params, context);
    MasterPhaserModule& phaser = *static_cast<MasterPhaserModule*>(module);
    for (int c = 0; c < 2; ++c)
    {
        phaser.chains[c] = PhaserChain{};
        // Both phases start together, so with equal rates and shapes the channels stay exact
        // mirror images of each other.
        phaser.phase[c] = 0;
    }
}

void ProcessMasterPhaser(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    MasterPhaserModule& phaser = *static_cast<MasterPhaserModule*>(module);
    if (counts == nullptr || phaser.params == nullptr || phaser.context == nullptr)
        return;
    if (phaser.outputs[0].ReferenceCount() == 0 && phaser.outputs[1].ReferenceCount() == 0)
        return;
    EffectAudioInput in[2];
    if (counts[0] > 0)
        in[0] = ReadEffectAudioInput(inputs, sources, 0);
    if (counts[1] > 0)
        in[1] = ReadEffectAudioInput(inputs, sources, counts[0]);
    float* out[2] = {phaser.outputs[0].Buffer(), phaser.outputs[1].Buffer()};
    // Unlike the line phaser, this one writes both outputs and needs both buffers.
    if (out[0] == nullptr || out[1] == nullptr)
        return;
    const MasterPhaserParameters& p = phaser.params->As<MasterPhaserParameters>();
    const ModuleContext& context = *phaser.context;
    double g[2];
    for (int c = 0; c < 2; ++c)
    {
        const float rate = p.sync != 0 ? SyncRateHz(p.code[c], context.tempo) : p.rate[c];
        float lfo = LfoValue(phaser.phase[c], p.shape[c]);
        // Inverting the second channel's LFO makes it sweep down while the first sweeps up, which
        // widens the stereo image.
        if (c == 1)
            lfo = -lfo;
        // The step covers 32 frames of time: 1 Hz at 48,000 Hz is 1/1500 of a cycle. Going through
        // int64_t lets a negative step, or one too large for 32 bits, wrap around the cycle.
        phaser.phase[c] +=
            static_cast<uint32_t>(static_cast<int64_t>(rate * 256.0f * (32.0f / context.sampleRate) * 16777216.0f));
        // Full swing is 50 semitones at depth 1; depth 0.24 with an LFO value of 1 gives 12 and
        // doubles the base frequency.
        float frequency = p.base[c] * EffectPitchToRatio(p.depth[c] * lfo * 50.0f);
        frequency = frequency < 10.0f ? 10.0f : (frequency > 16000.0f ? 16000.0f : frequency);
        g[c] = static_cast<float>((1.0 - StageCoefficient(frequency, context.invSampleRate)) * 1.35);
    }
    const float wet = p.bypass == 1 ? 0.0f : p.dryWet;
    const float link = static_cast<float>(p.link);
    for (int n = 0; n < kBlockSize; ++n)
    {
        float x[2];
        float y[2];
        for (int c = 0; c < 2; ++c)
        {
            PhaserChain& chain = phaser.chains[c];
            x[c] = in[c].Sample(n);
            // The feedback enters after the first stage as in the line phaser, but linearly and
            // from the sixth stage.
            double u = MasterStage(chain, 0, x[c], g[c]) - p.feedback[c] * chain.last;
            for (int stage = 1; stage < 6; ++stage)
                u = MasterStage(chain, stage, u, g[c]);
            chain.last = u;
            y[c] = static_cast<float>(u);
        }
        y[0] = FlushTiny(y[0]);
        // Both channels are finished before either is mixed. A link of 0 keeps them apart, while 1
        // gives both outputs the same sum of wet signals; the dry parts are not crossed.
        out[0][n] = ((link * y[1] + y[0]) * wet + x[0] * (1.0f - wet)) * p.outputGain;
        out[1][n] = ((link * y[0] + y[1]) * wet + x[1] * (1.0f - wet)) * p.outputGain;
    }
}

} // namespace

ModuleOperations APhsOperations()
{
    // These callbacks receive the module as void* and cast it to LinePhaserModule, so the table is
    // valid only for modules of that type.
    ModuleOperations ops;
    ops.reset = ResetPhaser;
    ops.init = InitLinePhaser;
    ops.load = LoadLinePhaser;
    ops.setParameter = SetLinePhaser;
    ops.process = ProcessLinePhaser;
    ops.output = FixedOutputPort<LinePhaserModule>;
    return ops;
}

ModuleOperations ADPhOperations()
{
    ModuleOperations ops;
    ops.reset = ResetMasterPhaser;
    ops.init = InitMasterPhaser;
    ops.load = LoadMasterPhaser;
    ops.setParameter = SetMasterPhaser;
    ops.process = ProcessMasterPhaser;
    ops.output = FixedOutputPort<MasterPhaserModule>;
    return ops;
}

} // namespace corrinv
