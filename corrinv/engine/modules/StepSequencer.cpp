/*
 * Runs a step sequencer of up to three tracks, one block at a time: a trigger starts or stops it,
 * a clock counts out the steps, and each new step sets the glide, pitch, envelope and gate of the
 * enabled tracks. Loading and parameter changes write one parameter struct, which processing reads
 * again in every block. The order within a block matters: gate edges age first, then the trigger
 * is read, the clock advances, a due step starts, and the tracks are rendered from the time since
 * that step. Position, clock and track state stay in the module between blocks.
 */
#include "engine/modules/StepSequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/CrtRandom.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/ModuleNotification.h"

namespace corrinv
{

static_assert(sizeof(StepSequencerModule) <= sizeof(VoiceModuleWrapperC), "Sequ lives in pool class C");

namespace
{

// A track takes 133 words: 5 single values, then 32 envelope bits, 32 glide bits, 32 gate bits and
// 32 step values. Track 1 therefore starts at word 18 + 133 = 151, and the last track ends at word
// 416.
constexpr int kFirstTrackWord = 18;
constexpr int kTrackWords = 133;
// One step is 512 clock units. The 117.1875 in ProcessSequ is 60000 ms / 512, so the two numbers
// must change together.
constexpr int kClockSteps = 512;
constexpr float kMinimumTimeMs = 0.001f;

enum Direction
{
    kForward = 1,
    kBackward = 2,
    kBackAndForth = 3,
    kRandom = 4
};

constexpr float kTimeCurve[13] = {0.0f,   7.5f,   15.0f,   30.0f,   60.0f,   120.0f,  240.0f,
                                  480.0f, 860.0f, 1720.0f, 3440.0f, 6880.0f, 13600.0f};
// Falls from 1 to 0, fast at first. Glides and decays use it as it is, attacks turned upside down.
constexpr float kDecayCurve[32] = {1.0f,     0.90035f, 0.81018f, 0.72859f, 0.65477f, 0.58797f, 0.52753f, 0.47284f,
                                   0.42335f, 0.37857f, 0.33806f, 0.3014f,  0.26823f, 0.23821f, 0.21106f, 0.18648f,
                                   0.16425f, 0.14413f, 0.12592f, 0.10945f, 0.09455f, 0.08106f, 0.06886f, 0.05781f,
                                   0.04782f, 0.03878f, 0.0306f,  0.0232f,  0.0165f,  0.01044f, 0.00496f, 0.0f};

// Stage times are at least 1 µs, so that the rates 32 / time stay finite.
float TimeOf(float x)
{
    return std::max(ReadPointCurve(kTimeCurve, 13, std::clamp(x, 0.0f, 1.0f)), kMinimumTimeMs);
}

float DecayLookup(float y)
{
    // Negated so that a NaN also ends at 0. It keeps i at 30 or less, so that entry i + 1 exists.
    if (!(y < 31.0f))
        return 0.0f;
    if (y < 0.0f)
        y = 0.0f;
    const int i = static_cast<int>(y);
    // Between two points the curve is linear: y = 1.5 gives 0.90035 + (0.81018 - 0.90035) * 0.5 =
    // 0.855265.
    return kDecayCurve[i] + (kDecayCurve[i + 1] - kDecayCurve[i]) * (y - static_cast<float>(i));
}

// The lowest bit of value decides, so 2 clears the bit as 0 does.
void SetBit(uint32_t& mask, int bit, int16_t value)
{
    if (value & 1)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
}

void SetTrackWord(SequencerTrackParameters& track, int offset, int16_t value, float* display, int* unit)
{
    const float x = static_cast<float>(value) * kQ14;
    if (offset == 0)
    {
        track.range = static_cast<float>(value);
    }
    else if (offset == 1)
    {
        track.glideMs = TimeOf(x);
        Show(display, unit, track.glideMs, 5);
    }
    else if (offset == 2)
    {
        track.attackMs = TimeOf(x);
        Show(display, unit, track.attackMs, 5);
    }
    else if (offset == 3)
    {
        track.envelopeAmount = x;
        Show(display, unit, x, 4);
    }
    else if (offset == 4)
    {
        track.decayMs = TimeOf(x);
        Show(display, unit, track.decayMs, 5);
    }
    else if (offset < 37)
    {
        // Offsets 5 to 36 become bits 0 to 31, one per step; the glide and gate masks below follow
        // the same pattern.
        SetBit(track.envelopeMask, offset - 5, value);
    }
    else if (offset < 69)
    {
        SetBit(track.glideMask, offset - 37, value);
    }
    else if (offset < 101)
    {
        SetBit(track.gateMask, offset - 69, value);
    }
    else
    {
        // Maps 0..1 to -1..1, so that an x of 0.5 is the neutral 0.
        track.value[offset - 101] = 2.0f * x - 1.0f;
    }
}

void SetWord(SequencerParameters& params, int index, int16_t value, float* display, int* unit)
{
    const float x = static_cast<float>(value) * kQ14;
    switch (index)
    {
    case 9:
        // An x of 0.5 is tempo 120. The floor keeps the tempo above 0.
        params.tempo = std::max(x * 240.0f, 0.001f);
        Show(display, unit, params.tempo, 2);
        return;
    case 10: params.stepsPerBeat = static_cast<float>(value) * 0.25f; return;
    // The mask keeps both step limits within 0..31, on which the step values and the 32-bit masks
    // rely.
    case 11: params.firstStep = value & 31; return;
    case 12: params.lastStep = value & 31; return;
    case 13:
        // The cap leaves the short step of a swung pair at least 0.02 of its length, so that swing
        // alone cannot stop the clock.
        params.swing = std::min(x, 0.98f);
        Show(display, unit, params.swing * 100.0f, 9);
        return;
    // A value outside the four directions is stored too; NextStep then holds the current step.
    case 14: params.direction = value & 15; return;
    case 15: params.followHost = value & 1; return;
    case 16: params.restart = value & 1; return;
    case 17: params.stopOnRelease = value & 1; return;
    default: break;
    }
    // The division truncates towards zero, so an index just below 18 would also give track 0; the
    // lower bound is tested separately for that reason.
    const int track = (index - kFirstTrackWord) / kTrackWords;
    if (index >= kFirstTrackWord && track < kSequencerTracks)
        SetTrackWord(params.track[track], index - kFirstTrackWord - track * kTrackWords, value, display, unit);
}

void LoadSequ(const int16_t* block, int count, ParameterState* state, ModuleContext*)
{
    SequencerParameters& params = state->As<SequencerParameters>();
    const auto word = [&](int index) { return BlockParameter(block, count, index); };
    // Words 7 and 8 are taken at load alone, as SetSequParameter ignores indices below 9. The
    // number of tracks therefore stays the same until the next load.
    params.stepDisplay = word(7) & 1;
    params.trackCount = word(8) & 3;
    for (int index = 9; index < kFirstTrackWord + kSequencerTracks * kTrackWords; ++index)
        SetWord(params, index, word(index), nullptr, nullptr);
    for (int t = 0; t < kSequencerTracks; ++t)
        params.track[t].enabled = t < params.trackCount ? 1 : 0;
}

void SetSequParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* state, ModuleContext*)
{
    if (paramIndex >= 9)
        SetWord(state->As<SequencerParameters>(), paramIndex, value, display, unit);
}

OutputPort& ValueOutput(StepSequencerModule& sequencer, int t)
{
    return sequencer.outputs[4 * t];
}
OutputPort& PitchOutput(StepSequencerModule& sequencer, int t)
{
    return sequencer.outputs[4 * t + 1];
}
OutputPort& EnvelopeOutput(StepSequencerModule& sequencer, int t)
{
    return sequencer.outputs[4 * t + 2];
}
OutputPort& GateOutput(StepSequencerModule& sequencer, int t)
{
    return sequencer.outputs[4 * t + 3];
}

void InitSequ(void* module, ParameterState* state, ModuleContext* context)
{
    StepSequencerModule* sequencer = static_cast<StepSequencerModule*>(module);
    sequencer->context = context;
    sequencer->params = state;
    for (OutputPort& port : sequencer->outputs)
        port.InitControl();
    sequencer->currentStep = 0;
    sequencer->previousStep = 0;
    sequencer->running = false;
    sequencer->directionUp = true;
    sequencer->swingPhase = false;
    sequencer->restartMark = false;
    sequencer->clock = 0.0f;
    sequencer->msSinceStep = 0.0f;
    for (int t = 0; t < kSequencerTracks; ++t)
    {
        SequencerTrackState& track = sequencer->track[t];
        track = SequencerTrackState{};
        if (state != nullptr && state->As<SequencerParameters>().track[t].enabled)
            track.glideRate = 32.0f / state->As<SequencerParameters>().track[t].glideMs;
    }
    sequencer->header = MakeModuleHeader(kTypeSequ);
}

void ClearLevelOutputs(StepSequencerModule& sequencer)
{
    for (int t = 0; t < kSequencerTracks; ++t)
    {
        ValueOutput(sequencer, t).SetValue(0.0f);
        PitchOutput(sequencer, t).SetValue(0.0f);
        EnvelopeOutput(sequencer, t).SetValue(0.0f);
    }
}

// Answers whether the block goes on after the trigger has been read.
bool ReadTrigger(StepSequencerModule& sequencer, const SequencerParameters& params, int gate)
{
    // A trigger of 1 starts the run. With restart on it also leaves a mark, and ProcessSequ
    // carries out the restart later in the same block. With restart off, the clock and the step go
    // on from where they stood.
    if (gate == 1)
    {
        sequencer.running = true;
        if (params.restart)
        {
            sequencer.directionUp = true;
            sequencer.currentStep = 0;
            sequencer.restartMark = true;
            for (SequencerTrackState& track : sequencer.track)
            {
                track.envelopeTimer = 0.0f;
                track.envelopeStage = 0;
            }
        }
    }
    else if (gate == 3 && params.stopOnRelease)
    {
        // The release clears the level outputs at once; the gates are dropped by the branch below
        // when the trigger reads 0.
        sequencer.running = false;
        ClearLevelOutputs(sequencer);
        return false;
    }
    else if (gate == 0 && params.stopOnRelease && !sequencer.running)
    {
        ClearLevelOutputs(sequencer);
        for (int t = 0; t < kSequencerTracks; ++t)
            GateOutput(sequencer, t).SetGate(0);
        return false;
    }
    // In the remaining cases the run goes on as it was. A stopped sequencer ends its block here
    // and its outputs keep their values.
    return sequencer.running;
}

int RandomStep(int last)
{
    // last is masked to 0..31 when it is set, so the divisor is at least 1.
    return CrtRand() % (last + 1);
}

// Puts the position at the start of the pattern for the direction in use. previousStep must be set
// as well, because StartStep takes the glide flag and the value to glide from out of that step.
void RestartSteps(StepSequencerModule& sequencer, const SequencerParameters& params)
{
    const int last = params.lastStep;
    switch (params.direction)
    {
    case kForward:
    case kBackAndForth:
        // The first pass begins at step 0 whatever firstStep is, since firstStep is where the
        // forward direction wraps to. With first 4 and last 7 the steps run 0 to 7, then 4 to 7
        // over and over.
        sequencer.currentStep = 0;
        sequencer.previousStep = last;
        sequencer.directionUp = true;
        break;
    case kBackward:
        sequencer.currentStep = last;
        sequencer.previousStep = 0;
        sequencer.directionUp = false;
        break;
    case kRandom:
        sequencer.currentStep = RandomStep(last);
        sequencer.previousStep = sequencer.currentStep;
        break;
    default: break;
    }
}

int NextStep(StepSequencerModule& sequencer, const SequencerParameters& params)
{
    const int current = sequencer.currentStep;
    const int last = params.lastStep;
    switch (params.direction)
    {
    // The >= also catches a last step that was lowered below the current one during the run.
    case kForward: return current >= last ? params.firstStep : current + 1;
    case kBackward: return current <= 0 ? last : current - 1;
    // The end steps are played once at each turn: with last 3 the order is 0 1 2 3 2 1 0 1. The
    // max and min hold a pattern with last 0 on step 0.
    case kBackAndForth:
        if (sequencer.directionUp)
        {
            if (current < last)
                return current + 1;
            sequencer.directionUp = false;
            return std::max(current - 1, 0);
        }
        if (current > 0)
            return current - 1;
        sequencer.directionUp = true;
        return std::min(current + 1, last);
    case kRandom:
    {
        // With a single step the loop below could never draw a different one.
        if (last == 0)
            return 0;
        // The caller has already stored the step just played in previousStep, so drawing again
        // until the result differs keeps a step from following itself.
        int step = RandomStep(last);
        while (step == sequencer.previousStep)
            step = RandomStep(last);
        return step;
    }
    default: return current;
    }
}

void StartStep(StepSequencerModule& sequencer, const SequencerParameters& params, bool restarted, float blockMs)
{
    const int current = sequencer.currentStep;
    const int previous = sequencer.previousStep;
    for (int t = 0; t < kSequencerTracks; ++t)
    {
        const SequencerTrackParameters& setting = params.track[t];
        if (!setting.enabled)
            continue;
        SequencerTrackState& track = sequencer.track[t];
        // A glide starts from the previous step's full value and pitch, not from the point an
        // unfinished glide had reached. After a restart the pitch starts from 0.
        track.previousValue = setting.value[previous];
        track.previousPitch = restarted ? 0.0f : track.pitch;
        // The step being left decides whether the sequencer glides into the new one.
        track.glide = (setting.glideMask >> previous) & 1;
        const float value = setting.value[current];
        // Adding half a unit away from zero makes trunc round to the nearest whole. Range 12 and
        // value 0.3 give 3.6 + 0.5 = 4.1, so 4 / 48; value -0.3 gives -4 / 48.
        const float half = value > 0.0f ? 0.5f : (value < 0.0f ? -0.5f : 0.0f);
        track.pitch = std::trunc(setting.range * value + half) / 48.0f;
        if ((setting.envelopeMask >> current) & 1)
        {
            // An attack no longer than one block is skipped and the decay starts at once. On a
            // step without the envelope bit, an envelope still running carries on.
            const bool attack = setting.attackMs > blockMs;
            track.envelopeStage = attack ? 1 : 2;
            // Turns milliseconds into positions on the decay curve: with 100 ms each millisecond
            // is 0.32 of a point, and the curve is through when the time is up.
            track.envelopeRate = 32.0f / (attack ? setting.attackMs : setting.decayMs);
            track.envelopeTimer = 0.0f;
        }
        OutputPort& gate = GateOutput(sequencer, t);
        // Gated steps in a row set 1 again without closing the gate between them, so each one
        // gives a new edge.
        if ((setting.gateMask >> current) & 1)
            gate.SetGate(1);
        else if (gate.Gate() != 0)
            gate.SetGate(0);
    }
}

// At position 0 the result is from, at 31 and beyond it is target. Gliding from -1 to 1, position
// 4 gives 1 + 0.65477 * (-1 - 1) = -0.30954.
float Glide(float target, float from, bool glide, float position)
{
    return glide ? target + DecayLookup(position) * (from - target) : target;
}

void RenderEnvelope(SequencerTrackState& track, const SequencerTrackParameters& setting, OutputPort& output,
                    float blockMs)
{
    // An idle envelope writes nothing, so its output keeps the last value.
    if (track.envelopeStage == 0)
        return;
    float value = 0.0f;
    if (track.envelopeStage == 1)
    {
        // The block that reaches the attack time writes the full 1 and hands over to the decay,
        // whose first block reads 1 as well.
        value = 1.0f - DecayLookup(track.envelopeTimer * track.envelopeRate);
        if (track.envelopeTimer >= setting.attackMs)
        {
            track.envelopeStage = 2;
            track.envelopeRate = 32.0f / setting.decayMs;
            track.envelopeTimer = 0.0f;
        }
        else
        {
            track.envelopeTimer += blockMs;
        }
    }
    else
    {
        // With an unchanged decay time, the last block of the decay is at position 32 and writes 0
        // before the stage goes idle.
        value = DecayLookup(track.envelopeTimer * track.envelopeRate);
        if (track.envelopeTimer >= setting.decayMs)
            track.envelopeStage = 0;
        else
            track.envelopeTimer += blockMs;
    }
    output.SetValue(value * setting.envelopeAmount);
}

void RenderTracks(StepSequencerModule& sequencer, const SequencerParameters& params, float blockMs)
{
    // ProcessSequ adds the block's time after this call, so the first block of a step renders the
    // very start of its glide.
    const float since = sequencer.msSinceStep;
    for (int t = 0; t < kSequencerTracks; ++t)
    {
        const SequencerTrackParameters& setting = params.track[t];
        if (!setting.enabled)
            continue;
        SequencerTrackState& track = sequencer.track[t];
        const float position = since * track.glideRate;
        ValueOutput(sequencer, t)
            .SetValue(Glide(setting.value[sequencer.currentStep], track.previousValue, track.glide, position));
        PitchOutput(sequencer, t).SetValue(Glide(track.pitch, track.previousPitch, track.glide, position));
        RenderEnvelope(track, setting, EnvelopeOutput(sequencer, t), blockMs);
    }
}

void NotifyStep(const StepSequencerModule& sequencer, const SequencerParameters& params)
{
    if (!params.stepDisplay)
        return;
    uint8_t* payload = NewModuleNotification(sequencer, 4);
    if (payload != nullptr)
        WriteNotificationWord(payload, 0, static_cast<int16_t>(sequencer.currentStep));
}

void ProcessSequ(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    StepSequencerModule& sequencer = *static_cast<StepSequencerModule*>(module);
    if (counts == nullptr || counts[0] < 1 || sequencer.params == nullptr || sequencer.context == nullptr)
        return;
    const SequencerParameters& params = sequencer.params->As<SequencerParameters>();
    const ModuleContext& context = *sequencer.context;

    // An edge lasts one block: 1 becomes 2 and 3 becomes 0. This comes before the trigger is read,
    // so that edges age even when the block ends early, and a gate raised below stays at 1 until
    // the next block.
    for (int t = 0; t < kSequencerTracks; ++t)
    {
        OutputPort& gate = GateOutput(sequencer, t);
        if (gate.Gate() == 1)
            gate.SetGate(2);
        else if (gate.Gate() == 3)
            gate.SetGate(0);
    }
    const int trigger = sources[0] != nullptr ? sources[0]->Gate() : 0;
    if (!ReadTrigger(sequencer, params, trigger))
        return;

    const float tempo = params.followHost ? context.tempo : params.tempo;
    for (int t = 0; t < kSequencerTracks; ++t)
        if (params.track[t].enabled)
            sequencer.track[t].glideRate = 32.0f / params.track[t].glideMs;

    float modulation = 0.0f;
    ReadModulationInputs(inputs + counts[0], sources + counts[0], counts + 1, 1, &modulation);
    // The length of a block in milliseconds, 0.667 at 48 kHz; the clock, the glides and the
    // envelopes all advance by it.
    const float blockMs = 32.0f / context.sampleRate * 1000.0f;
    // Long and short steps alternate, so a pair keeps its total length: at 125 ms a step, a swing
    // of 0.2 gives 150 and 100 ms.
    const float factor = sequencer.swingPhase ? 1.0f + params.swing : 1.0f - params.swing;
    const float stretch = (1.0f + modulation) * factor;
    // Tempo 120 with 4 steps per beat is 480 steps a minute; 512 units of 117.1875 / 480 ms then
    // make a step of 125 ms.
    const float stepsPerMinute = params.stepsPerBeat * tempo;
    // A clock that cannot run (no steps per beat, modulation at -1 or below) stands still.
    if (stepsPerMinute > 0.0f && stretch > 0.0f)
        sequencer.clock += blockMs / ((117.1875f / stepsPerMinute) * stretch);

    const bool restarted = sequencer.restartMark;
    bool stepped = restarted;
    if (restarted)
    {
        sequencer.restartMark = false;
        sequencer.msSinceStep = 0.0f;
        // The restarted step is the long one of a swung pair.
        sequencer.swingPhase = true;
        sequencer.clock = 0.0f;
        RestartSteps(sequencer, params);
    }
    else if (sequencer.clock >= kClockSteps)
    {
        sequencer.msSinceStep = 0.0f;
        // Keeping the remainder stops step lengths from being rounded up to whole blocks, so the
        // tempo holds over time. A block enters at most one step.
        sequencer.clock -= kClockSteps;
        sequencer.swingPhase = !sequencer.swingPhase;
        sequencer.previousStep = sequencer.currentStep;
        sequencer.currentStep = NextStep(sequencer, params);
        stepped = true;
    }
    if (stepped)
    {
        NotifyStep(sequencer, params);
        StartStep(sequencer, params, restarted, blockMs);
    }
    RenderTracks(sequencer, params, blockMs);
    sequencer.msSinceStep += blockMs;
}

OutputPort* SequOutput(void* module, int output)
{
    return FixedOutputPort<StepSequencerModule>(module, output);
}

} // namespace

ModuleOperations SequOperations()
{
    ModuleOperations ops;
    ops.init = InitSequ;
    ops.load = LoadSequ;
    ops.setParameter = SetSequParameter;
    ops.process = ProcessSequ;
    ops.output = SequOutput;
    return ops;
}

} // namespace corrinv
