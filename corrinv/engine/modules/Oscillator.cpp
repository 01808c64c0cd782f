/*
 * Renders a voice's oscillator block in two stages, so that two voices can share work.
 * PrepareOscillator turns the connected inputs into frequencies, pulse width and noise and notes
 * which waves are wanted. RenderOscillators runs both parabolic saws together if both voices need
 * one, then RunOscillator runs the remaining generators, which leave their results in the state,
 * and copies a wave to an output. Load and setParameter keep the static pitch folded into one base
 * factor. InitOscillator must come first; repeated on the same state, it keeps the running phases.
 */
#include "engine/modules/Oscillator.h"

#include <chrono>
#include <cmath>
#include <initializer_list>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/PreparedProcess.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/OscillatorGenerators.h"
#include "engine/modules/PitchToRatio.h"

namespace corrinv
{

static_assert(sizeof(COscillatorState) <= sizeof(COscillator), "oscillator exceeds its pool slot");

namespace
{

constexpr float kPulseWidthCurve[7] = {0.50408643f, 0.5164f, 0.61195f, 0.7194f, 0.82095f, 0.922459f, 0.9701198f};
constexpr float kPwmDepthCurve[7] = {0.0f, 0.0119f, 0.1107f, 0.2164f, 0.3232f, 0.431f, 0.4671f};
constexpr float kRangePoints[4] = {-12.0f, 0.0f, 12.0f, 24.0f};
constexpr float kOscWaveGain[9] = {0.2973f, 0.2973f, 0.2973f, 0.2973f, 0.2973f, 0.2973f, 0.2973f, 0.2973f, 0.2973f};

enum WaveKind
{
    kSaw = 0,
    kPulse = 1,
    kSine = 2,
    kTriangle = 3,
    kNoise = 5
};

OscillatorParameters& ParametersOf(ParameterState* state)
{
    return state->As<OscillatorParameters>();
}

// Must run after any change to the variant, fine, range or octave setting, because
// ComputeFrequencies reads only the product. A variant outside 0 to 8 uses the last gain. With all
// three ratios at 1 the factor is 0.2973 * 2 = 0.5946.
void UpdateBaseFactor(OscillatorParameters& p)
{
    const int variant = p.variant >= 0 && p.variant <= 8 ? p.variant : 8;
    p.waveGain = kOscWaveGain[variant];
    p.baseFactor = p.waveGain * p.fineRatio * p.rangeRatio * PitchToRatio(p.octaveSemitones) * 2.0f;
}

// Five percent either way around the middle: x = 0 gives 0.95, 0.5 gives 1.0 and 1 gives 1.05.
float FineRatio(float x)
{
    return static_cast<float>(1.0 + static_cast<double>((x - 0.5f) * 2.0f) * 0.05);
}

int64_t ReadCounter(const ModuleContext* context)
{
    if (context != nullptr && context->readPerformanceCounter != nullptr)
        return context->readPerformanceCounter();
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

float SeedPhase(const ModuleContext* context)
{
    const int64_t start = context != nullptr ? context->performanceCounter : 0;
    // Cutting to 32 unsigned bits keeps the remainder within 0 to 255 even if the counter is
    // behind the start. The phase is then at most 255 * 0.0038 = 0.969, below one full cycle.
    const uint32_t low = static_cast<uint32_t>(ReadCounter(context) - start);
    return static_cast<float>(low % 256u) * 0.0038f;
}

void ResetOscillator(void* module)
{
    auto* osc = static_cast<COscillatorState*>(module);
    for (OutputPort& port : osc->outputs)
        port.Reset();
    osc->header = 0;
}

void InitOscillator(void* module, ParameterState* params, ModuleContext* context)
{
    auto* osc = static_cast<COscillatorState*>(module);
    osc->context = context;
    osc->params = params;
    for (OutputPort& port : osc->outputs)
        port.Init(context != nullptr ? context->bufferPool : nullptr);
    for (OscillatorRing* ring : {&osc->sawRing, &osc->pulseRing, &osc->squareRing})
        for (float& sample : ring->samples)
            sample = 0.0f;
    // The voice number is carried over from the old header, since the drift in ComputeFrequencies
    // depends on it.
    osc->header = MakeModuleHeader(kTypeOsc, ModuleHeaderVoice(osc->header));
    // Makes the next ComputeFrequencies jump straight to its targets instead of gliding from
    // values of an earlier use.
    osc->firstBlock = true;
    // These values are set the first time only. A later init finds the mark and lets phases, ring
    // positions and pulse state run on, while everything after this block is cleared on each init.
    if (osc->initialisedMark != kModuleInitialisedMark)
    {
        for (OscillatorRing* ring : {&osc->sawRing, &osc->pulseRing, &osc->squareRing})
        {
            ring->write = 0;
            ring->read = 32;
        }
        osc->sawPhase = SeedPhase(context);
        osc->syncPhase = SeedPhase(context);
        osc->previousFrequency = 20.0f;
        osc->pulseLevel = -0.5f;
        osc->pulseCounter = 0.0f;
        osc->pulseWidth = osc->previousPulseWidth = 0.5;
        osc->sinePhase = 0.0;
        osc->parabolaPhase1 = osc->parabolaPhase2 = 0.01187;
        osc->parabola1 = osc->parabola2 = 0.953;
        osc->initialisedMark = kModuleInitialisedMark;
    }
    for (float& value : osc->syncedSineRing)
        value = 0.0f;
    osc->syncedSineWrite = 0;
    osc->syncedSinePhase = osc->syncedSineSum = osc->sineDc = 0.0;
    for (int k = 0; k < 7; ++k)
        osc->allPassIn[k] = osc->allPassOut[k] = 0.0;
    osc->sineRamp = 0.0f;
    osc->parabolicStarted = false;
    osc->squareLevel = -0.5f;
    osc->squareWidth = 0.5f;
    osc->squareCounter = 0.0f;
    osc->triangleIntegrator = osc->triangleLowPass = osc->triangleRamp = osc->triangleIncrement = 0.0f;
    osc->toneLow1 = osc->toneLow2 = 0.0f;
    const float rate = context != nullptr ? context->sampleRate : 44100.0f;
    // A per-sample decay factor that depends on the rate: at 44100 it is about 0.9785, which
    // leaves 0.0215 for the new value. A higher rate brings it closer to 1, so the smoothing time
    // stays the same.
    osc->smoothing = std::pow(20.0f, -320.0f / rate);
    osc->oneMinusSmoothing = 1.0f - osc->smoothing;
}

void LoadOscillator(const int16_t* block, int count, ParameterState* params, ModuleContext*)
{
    auto word = [&](int index) { return BlockParameter(block, count, index); };
    OscillatorParameters& p = ParametersOf(params);
    // Read first, because the range ratio, the base factor and the pulse width mapping below
    // depend on it.
    p.variant = word(3);
    p.octaveSemitones = static_cast<float>(word(7)) * 12.0f;
    p.pulseWidth = Q14(word(8));
    p.sync = word(11);
    for (int k = 0; k < 5; ++k)
        p.waves[k] = word(12 + k);
    p.lowFrequency = word(17);
    p.spareLevel = Q14(word(18));
    p.rangeRatio = OscillatorRangeRatio(p.variant, Q14(word(10)));
    p.fineRatio = FineRatio(Q14(word(9)));
    // Comes after the octave, range and fine settings, which it multiplies together.
    UpdateBaseFactor(p);
    // Variant 8 passes the knob through the pulse width curve; the others use the knob value
    // itself as the width.
    if (p.variant == 8)
        p.pulseWidth = OscillatorPulseWidth(p.pulseWidth);
}

void SetOscillatorParameter(int16_t value, int index, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    // Rejected indices return before display and unit are written, so the caller's values stay as
    // they were.
    if (index < 3 || index > 18 || (index >= 4 && index <= 6))
        return;
    OscillatorParameters& p = ParametersOf(params);
    const float x = Q14(value);
    float shown = 0.0f;
    int code = 11;
    switch (index)
    {
    case 3:
        p.variant = value;
        UpdateBaseFactor(p);
        shown = static_cast<float>(static_cast<uint32_t>(p.variant));
        code = 7;
        break;
    case 7:
        p.octaveSemitones = static_cast<float>(value) * 12.0f;
        UpdateBaseFactor(p);
        shown = p.octaveSemitones;
        break;
    case 8:
        p.pulseWidth = p.variant == 8 ? OscillatorPulseWidth(x) : x;
        shown = p.pulseWidth;
        code = 4;
        break;
    case 9:
        p.fineRatio = FineRatio(x);
        UpdateBaseFactor(p);
        shown = p.fineRatio;
        code = 4;
        break;
    case 10:
        p.rangeRatio = OscillatorRangeRatio(p.variant, x);
        UpdateBaseFactor(p);
        // Turns the ratio back into semitones. The constant is slightly above 12 / ln 2, so a
        // ratio of 2 gives about 12.002 and truncates to 12, where a hair less would show 11.
        shown = std::trunc(std::log(p.rangeRatio) * 17.316f);
        code = 6;
        break;
    case 11:
        p.sync = value;
        shown = static_cast<float>(static_cast<uint32_t>(value));
        break;
    case 16:
        p.waves[4] = value;
        shown = static_cast<float>(static_cast<uint32_t>(value));
        code = 8;
        break;
    case 17:
        p.lowFrequency = value;
        shown = static_cast<float>(value);
        break;
    case 18:
        p.spareLevel = x;
        shown = x;
        code = 4;
        break;
    // Reached by indices 12 to 15, the wave choices of the first four outputs.
    default:
        p.waves[index - 12] = value;
        shown = static_cast<float>(value);
        break;
    }
    if (display != nullptr)
        *display = shown;
    if (unit != nullptr)
        *unit = code;
}

OutputPort* OscillatorOutput(void* module, int output)
{
    if (output < 0 || output >= COscillatorState::kOutputCount)
        return nullptr;
    return &static_cast<COscillatorState*>(module)->outputs[output];
}

// high is the threshold and highValue the replacement, and the two may differ. The floor of 4
// keeps the frequency above zero for the period division in ComputeFrequencies.
float Clamp(float f, float high, float highValue)
{
    if (f >= high)
        return highValue;
    if (f <= 4.0f)
        return 4.0f;
    return f;
}

// Steps 1-9: pulse width, pitch path, frequencies and the per-block values.
void ComputeFrequencies(COscillatorState& osc, const Connection* inputs, OutputPort* const* sources, const int* counts,
                        int& syncPosition)
{
    const ModuleContext& ctx = *osc.context;
    const OscillatorParameters& p = ParametersOf(osc.params);
    float c[3];
    // The three inputs read here are pitch, one unused below, and pulse width. The answer is the
    // number of connections they hold, which is also the index of the first sync connection.
    syncPosition = ReadModulationInputs(inputs, sources, counts, 3, c);
    const int pwCount = counts != nullptr ? counts[2] : 0;
    if (pwCount > 0)
    {
        const int first = FirstConnectionOf(counts, 2);
        // The first connection's amount sets the modulation depth through its own curve,
        // separately from the shaping already contained in c[2].
        const float d = ReadPointCurve(kPwmDepthCurve, 7, static_cast<float>(inputs[first].amount) / 16384.0f);
        // At full depth, d = 0.4671, a modulation of 1 gives 0.506, 0 gives about 0.74 and -1
        // gives about 0.973.
        osc.pulseWidthTarget = 0.506 + static_cast<double>((1.0f - (c[2] + 1.0f) * 0.5f) * d);
    }
    else
    {
        osc.pulseWidthTarget = p.pulseWidth;
    }
    // Moves a twentieth of the remaining distance per block: from 0.5 towards 0.9 the next width
    // is 0.52.
    osc.pulseWidth = osc.pulseWidth - (osc.pulseWidth - osc.pulseWidthTarget) * 0.05;

    float a0[32] = {};
    osc.audioRate = false;
    const int pitchCount = counts != nullptr ? counts[0] : 0;
    for (int k = 0; k < pitchCount; ++k)
    {
        if (sources[k] == nullptr || !sources[k]->IsSignal())
            continue;
        // Set before the buffer is checked, so a signal source without a buffer still selects the
        // per-sample path, with no offset of its own. Control sources are already contained in
        // c[0].
        osc.audioRate = true;
        const float* buffer = sources[k]->Buffer();
        if (buffer == nullptr)
            continue;
        const float gain = static_cast<float>(inputs[k].amount) / 16384.0f * ConnectionDepthScale(inputs[k].amount2);
        for (int i = 0; i < 32; ++i)
            a0[i] = static_cast<float>(static_cast<double>((buffer[i] + 0.5f) * gain) * 1.7);
    }
    float n5[32];
    // Skips the sync connections to reach the noise input; the frequency offset input follows
    // directly after it. Without counts both reads get a count of 0 and fill their blocks with
    // zeros.
    const int noiseCounts = counts != nullptr ? syncPosition + counts[3] : 0;
    ReadScaledAudio(inputs + noiseCounts, sources + noiseCounts, counts != nullptr ? counts[4] : 0, 1.0f, osc.noise);
    const int offsetFirst = counts != nullptr ? noiseCounts + counts[4] : 0;
    ReadScaledAudio(inputs + offsetFirst, sources + offsetFirst, counts != nullptr ? counts[5] : 0, 1.0f, n5);

    const int voice = ModuleHeaderVoice(osc.header);
    // Voices drift alternately down and up, further with a higher number. With masterDetune at 0,
    // voice 0 gets none because log(1) is 0, voice 1 gets about +0.029 and voice 2 about -0.046,
    // added straight to the frequency.
    const float sign = voice % 2 == 0 ? -1.0f : 1.0f;
    const float drift = static_cast<float>(std::log(static_cast<float>(voice + 1)) * sign *
                                           (static_cast<double>(ctx.masterDetune) + 0.3) * 0.14);
    const float k = ctx.masterTune * p.baseFactor;
    if (osc.audioRate)
    {
        float ratios[32];
        for (int i = 0; i < 32; ++i)
            ratios[i] = c[0] + a0[i];
        // Converted in place. The pitch offsets are added before the conversion and the n5 offset
        // after it, so n5 shifts the frequency by a fixed amount, up to 10 for a sample of 1,
        // whatever the pitch.
        PitchToRatios(ratios, ratios, 32);
        for (int i = 0; i < 32; ++i)
            osc.frequencies[i] = Clamp(ratios[i] * k + n5[i] * 10.0f + drift, 19000.0f, 17900.0f);
    }
    else
    {
        // Without audio-rate pitch only the first entry is written, and the other 31 may hold
        // values from earlier blocks.
        osc.frequencies[0] = Clamp(PitchToRatio(c[0]) * k + n5[0] * 10.0f + drift, 17900.0f, 17900.0f);
    }
    // After an init there is nothing to glide from, so frequency and pulse width start at their
    // targets.
    if (osc.firstBlock)
    {
        osc.previousFrequency = osc.frequencies[0];
        osc.pulseWidth = osc.pulseWidthTarget;
    }
    // Replaces the modulated frequency altogether. It comes after Clamp, so the floor of 4 and the
    // upper limit do not apply: a base factor of 0.5946 gives about 15.46.
    if (p.lowFrequency != 0 && p.variant == 8)
    {
        const int n = osc.audioRate ? 32 : 1;
        for (int i = 0; i < n; ++i)
            osc.frequencies[i] = p.baseFactor * 26.0f;
    }
    // Derived last, so the increment and periods follow the low-frequency override too. They
    // describe the first frame of the block.
    osc.increment = osc.frequencies[0] * ctx.invSampleRate;
    osc.period = ctx.sampleRate / osc.frequencies[0];
    // The period in whole sixty-fourths of a frame: 440 at 44100 lasts about 100.227 frames, which
    // becomes 6414.
    osc.period64 = std::trunc(osc.period * 64.0f);
}

void ApplyToneFilter(COscillatorState& osc, float* out)
{
    const float rate = osc.context->sampleRate;
    // The powers are recomputed only when the sample rate changes. At 44100 the factors are about
    // 0.761 and 0.606.
    if (osc.toneRate != rate)
    {
        osc.toneC1 = std::pow(150.0f, -2400.0f / rate);
        osc.toneC2 = std::pow(250.0f, -4000.0f / rate);
        osc.toneRate = rate;
    }
    const float c1 = osc.toneC1;
    const float c2 = osc.toneC2;
    // In locals: the output buffer could alias the state otherwise, which costs a reload per sample.
    float low1 = osc.toneLow1;
    float low2 = osc.toneLow2;
    for (int i = 0; i < 32; ++i)
    {
        const float x = out[i];
        low1 = x * (1.0f - c1) + low1 * c1;
        low2 = x * (1.0f - c2) + low2 * c2;
        // Adds what lies above the second low-pass to a share of the first, then inverts and
        // amplifies. A constant input of 1 settles at 0.68 * -1.6 = -1.088.
        out[i] = static_cast<float>(static_cast<double>((x - low2) * 0.9f + low1 * 0.68f) * -1.6);
    }
    // Stored back so the next block continues the filter without a jump.
    osc.toneLow1 = low1;
    osc.toneLow2 = low2;
}

// One oscillator's block once its frequencies are known: which waves it renders, and how.
struct OscillatorRun
{
    COscillatorState* osc = nullptr;
    const OscillatorParameters* p = nullptr;
    OscillatorBlock block{};
    bool present[4] = {};
    bool sync = false;
    bool audio = false;

    // The saw that two voices' oscillators can render side by side.
    bool ParabolicSaw() const { return present[kSaw] && !sync && audio; }
};

// Answers false when the oscillator cannot render.
bool PrepareOscillator(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts,
                       OscillatorRun& run)
{
    auto& osc = *static_cast<COscillatorState*>(module);
    // InitOscillator accepts a null context or null parameters, so both are checked here before
    // they are dereferenced.
    if (osc.context == nullptr || osc.params == nullptr)
        return false;
    const OscillatorParameters& p = ParametersOf(osc.params);
    // Cleared in each block, so a pointer from an earlier block cannot outlive its connection or a
    // switched-off sync.
    osc.syncSource = nullptr;
    int syncPosition = 0;
    ComputeFrequencies(osc, inputs, sources, counts, syncPosition);

    run.sync = p.sync != 0;
    if (run.sync && counts != nullptr && counts[3] > 0 && sources[syncPosition] != nullptr)
        osc.syncSource = sources[syncPosition]->Buffer();

    // A wave counts as present if one of the first four outputs has a buffer and selects it.
    // Noise, value 5, is left out because it was already read by ComputeFrequencies and needs no
    // generator.
    for (int k = 0; k < 4; ++k)
        if (osc.outputs[k].Buffer() != nullptr && p.waves[k] >= 0 && p.waves[k] <= kTriangle)
            run.present[p.waves[k]] = true;

    run.osc = &osc;
    run.p = &p;
    // The block points into the oscillator's own frequency array, so a run is valid only until
    // that oscillator is prepared again.
    run.block = OscillatorBlock{osc.frequencies, osc.syncSource, osc.context->sampleRate, osc.context->invSampleRate};
    run.audio = osc.audioRate;
    return true;
}

// The generators and the output stage; the parabolic saw is left out when it ran already.
void RunOscillator(const OscillatorRun& run, bool sawDone)
{
    COscillatorState& osc = *run.osc;
    const OscillatorParameters& p = *run.p;
    const OscillatorBlock& block = run.block;
    const bool* present = run.present;
    const bool sync = run.sync;
    const bool audio = run.audio;
    if (present[kSaw] && !sawDone)
    {
        // Sync takes precedence over audio-rate pitch. A lone parabolic saw goes through the pair
        // routine with the same oscillator in both places, so that routine has to accept identical
        // arguments.
        if (sync)
            RunSyncedStepSaw(osc, block, audio);
        else if (audio)
            RunParabolicSawPair(osc, block, osc, block);
        else
            RunStepSaw(osc, block);
    }
    if (present[kPulse])
    {
        if (sync)
            audio ? RunSyncedStepPulsePerSample(osc, block) : RunSyncedStepPulse(osc, block);
        else
            audio ? RunParabolicPulse(osc, block) : RunStepPulse(osc, block);
    }
    // The triangle has no generator of its own: a square or pulse is run here, and ReadTriangle
    // produces the output from the state later.
    auto runTriangle = [&]
    {
        if (present[kTriangle] && !sync)
            audio ? RunParabolicPulse(osc, block) : RunFixedSquare(osc, block);
    };
    auto runSine = [&]
    {
        if (!present[kSine])
            return;
        if (audio)
            RunPlainSine(osc, block);
        else
            sync ? RunSyncedSine(osc, block) : RunRecursiveSine(osc, block);
    };
    if (!audio && !sync)
    {
        runTriangle();
        runSine();
    }
    else
    {
        runSine();
        runTriangle();
    }
    // The sync markers are computed only when the fifth output has a buffer to take them.
    if (float* markers = osc.outputs[4].Buffer())
        RunSyncMarkers(osc, block, audio, markers);

    for (int k = 0; k < COscillatorState::kOutputCount; ++k)
    {
        float* out = osc.outputs[k].Buffer();
        if (out == nullptr)
            continue;
        // Fixed priority when several waves are present: saw, pulse, triangle, noise, sine. An
        // output that matches none of them is passed over and the next one is tried.
        if (present[kSaw])
            ReadSaw(osc, out);
        else if (present[kPulse])
            ReadPulse(osc, out);
        else if (present[kTriangle])
            ReadTriangle(osc, block, out);
        else if (p.waves[k] == kNoise)
            for (int i = 0; i < 32; ++i)
                out[i] = osc.noise[i];
        else if (present[kSine])
            for (int i = 0; i < 32; ++i)
                out[i] = osc.sine[i];
        else
            continue;
        // Must follow the copy above, since the filter works in place on the finished output.
        if (k == 0 && audio)
            ApplyToneFilter(osc, out);
        break;
    }
    // Saved after the generators have run, so during the block they could still see the frequency
    // of the previous one.
    osc.previousFrequency = osc.frequencies[0];
    osc.firstBlock = false;
}

// Two voices' oscillators: their parabolic saws run side by side.
void RenderOscillators(OscillatorRun* a, OscillatorRun* b)
{
    // Either pointer may be null when a voice runs alone. Unless both oscillators need the
    // parabolic saw, nothing is shared and RunOscillator renders any saw itself.
    const bool paired = a != nullptr && b != nullptr && a->ParabolicSaw() && b->ParabolicSaw();
    if (paired)
        RunParabolicSawPair(*a->osc, a->block, *b->osc, b->block);
    if (a != nullptr)
        RunOscillator(*a, paired);
    if (b != nullptr)
        RunOscillator(*b, paired);
}

} // namespace

float OscillatorRangeRatio(int variant, float x)
{
    const float r = ReadPointCurve(kRangePoints, 4, x);
    // Variant 0 sweeps continuously, while the others are cut to whole semitones towards zero. At
    // x = 0.45 the curve gives 4.2 semitones, which variant 0 keeps and the others turn into 4.
    return PitchToRatio(variant == 0 ? r : std::trunc(r));
}

float OscillatorPulseWidth(float x)
{
    return ReadPointCurve(kPulseWidthCurve, 7, x);
}

ModuleOperations OscOperations()
{
    ModuleOperations ops;
    ops.reset = ResetOscillator;
    ops.init = InitOscillator;
    ops.load = LoadOscillator;
    ops.setParameter = SetOscillatorParameter;
    // Installs the two-stage processing from the prepare and render functions, which is why no
    // process function is assigned here.
    PreparedProcess<OscillatorRun, PrepareOscillator, RenderOscillators>::Install(ops);
    ops.output = OscillatorOutput;
    return ops;
}

} // namespace corrinv
