/*
 * Produces a low-frequency wave, one value per 32-sample block, on three outputs that share one
 * phase. Loading or setting a knob fills LfoParameters; ProcessLfo then restarts on a gate, works
 * out the rate, moves the phase, writes the outputs and last updates the fade for the next block.
 * A trigger drops the fade level to 0, and the delay and fade-in bring the outputs back up. With
 * nothing connected to its inputs the module does no work, so its phase stands still.
 */
#include "engine/modules/Lfo.h"

#include <cmath>

#include "engine/ModuleContext.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"
#include "engine/SignalOutputModule.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/LfoWaveTables.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/ModuleNotification.h"

namespace corrinv
{

static_assert(sizeof(LfoModule) <= sizeof(VoiceModuleWrapperC), "Lfo lives in pool class C");

namespace
{

constexpr int kInputCount = 6;
// The counter must exceed this, so a message is due on every 51st processed block.
constexpr int kNotificationBlocks = 50;
// Matches no branch in ProcessLfo, so the output repeats the wave last worked out for an earlier
// output in the same block, or 0 if there is none.
constexpr int kWavePrevious = 4;
constexpr int kWaveSampleHold = 5;

constexpr float kLfoRateCurve[13] = {0.04192f, 0.04592f, 0.0856f,  0.15798f,  0.32552f,  0.63508f, 1.12108f,
                                     2.13493f, 4.83559f, 8.30565f, 16.50165f, 31.84713f, 32.89474f};
constexpr float kDelayCurve[13] = {1.0f,   5.0f,     13.3f,   45.0f,   109.5f,   240.0f,  4195.0f,
                                   904.0f, 15646.0f, 2293.0f, 4901.0f, 10194.0f, 11173.0f};
constexpr float kFadeCurve[13] = {3.5f,    3.5f,     7.0f,     35.0f,    175.0f, 770.0f, 2110.0f,
                                  5950.0f, 15365.0f, 34825.0f, 38500.0f, 0.5f,   0.5f};
constexpr float kShapeLine[11] = {0.01f, 0.05f, 0.1f, 0.125f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};

float SampleRateOf(const ModuleContext* context)
{
    return context != nullptr ? context->sampleRate : 44100.0f;
}

void SetRate(LfoParameters& params, float x, const ModuleContext* context)
{
    params.rateHz = ReadPointCurve(kLfoRateCurve, 13, x);
    // Rate and divisor are both kept, so that switching tempo sync later needs no new look at the
    // knob.
    params.syncDivisor = LfoSyncDivisor(x);
    const int period = static_cast<int>(SampleRateOf(context) / params.rateHz);
    // ProcessLfo divides by this, so it is at least 1. At 44100 Hz, a rate of 2 Hz gives 22050.
    params.periodSamples = period > 0 ? period : 1;
}

void LoadLfo(const int16_t* block, int count, ParameterState* state, ModuleContext* context)
{
    LfoParameters& params = state->As<LfoParameters>();
    const auto word = [&](int index) { return BlockParameter(block, count, index); };
    const auto x = [&](int index) { return static_cast<float>(word(index)) * kQ14; };
    params.variant = word(3);
    SetRate(params, x(8), context);
    params.storedWord9 = word(9);
    params.shape = ReadPointCurve(kShapeLine, 11, x(10));
    params.tempoSync = static_cast<float>(word(11));
    params.storedWord12 = x(12);
    params.delayMs = ReadPointCurve(kDelayCurve, 13, x(13));
    params.fadeInMs = ReadPointCurve(kFadeCurve, 13, x(14));
    params.freeRunning = x(15);
    for (int k = 0; k < 3; ++k)
        params.wave[k] = word(16 + k);
}

void SetLfoParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* state,
                     ModuleContext* context)
{
    LfoParameters& params = state->As<LfoParameters>();
    const float x = static_cast<float>(value) * kQ14;
    switch (paramIndex)
    {
    case 3:
        params.variant = value;
        Show(display, unit, static_cast<float>(static_cast<uint32_t>(params.variant)), 7);
        break;
    case 8:
        SetRate(params, x, context);
        if (params.tempoSync != 0.0f)
            Show(display, unit, static_cast<float>(params.syncDivisor), 3);
        else
            Show(display, unit, params.rateHz, 1);
        break;
    case 10:
        params.shape = x;
        Show(display, unit, x, 4);
        break;
    case 11:
        params.tempoSync = static_cast<float>(value);
        Show(display, unit, params.tempoSync, 11);
        break;
    case 12:
        params.storedWord12 = x;
        if (display != nullptr)
            *display = x;
        break;
    case 13:
        params.delayMs = ReadPointCurve(kDelayCurve, 13, x);
        Show(display, unit, params.delayMs, 5);
        break;
    case 14:
        params.fadeInMs = ReadPointCurve(kFadeCurve, 13, x);
        Show(display, unit, params.fadeInMs, 5);
        break;
    case 16:
    case 17:
    case 18:
        params.wave[paramIndex - 16] = value;
        Show(display, unit, static_cast<float>(value), 11);
        break;
    default: break;
    }
}

void InitLfo(void* module, ParameterState* params, ModuleContext* context)
{
    LfoModule* lfo = static_cast<LfoModule*>(module);
    lfo->context = context;
    lfo->params = params;
    for (OutputPort& port : lfo->outputs)
        port.InitControl();
    lfo->phase = 0;
    lfo->effectiveRate = 0.0f;
    lfo->fadeLevel = 0.0f;
    lfo->fadeSlope = 0.0f;
    lfo->msSinceTrigger = 0.0f;
    lfo->delayDone = false;
    lfo->sampleCounter = 0;
    lfo->heldValue = 0.0f;
    lfo->notificationCounter = 0;
    lfo->header = MakeModuleHeader(kTypeLfo);
}

bool HasConnections(const int* counts)
{
    if (counts == nullptr)
        return false;
    for (int p = 0; p < kInputCount; ++p)
        if (counts[p] > 0)
            return true;
    return false;
}

// The value input 5 offers the sample and hold: a control value or the first sample.
float SampleHoldSource(OutputPort* const* sources, const int* counts, int position)
{
    // The counts are tested first, because with nothing on inputs 4 and 5 sources[position] need
    // not be a valid entry.
    if (counts[4] + counts[5] < 1 || sources[position] == nullptr)
        return 0.0f;
    const OutputPort& source = *sources[position];
    if (!source.IsSignal())
        return source.Value() * 0.5f;
    const float* buffer = source.Buffer();
    return buffer != nullptr ? buffer[0] * 0.5f : 0.0f;
}

float EffectiveRate(const LfoParameters& params, const ModuleContext& context, float modulation)
{
    float rate = params.rateHz;
    if (params.tempoSync != 0.0f)
        rate = LfoSyncRate(params.syncDivisor, context.tempo);
    // Modulation of 0.125 doubles the rate and 1 raises it by eight octaves. A rate of 2 Hz with
    // 0.5 would be 32 Hz and is cut to 20.
    rate *= std::pow(256.0f, modulation);
    if (rate < 0.0001f)
        rate = 0.001f;
    return rate > 20.0f ? 20.0f : rate;
}

float WaveValue(int wave, uint32_t phase)
{
    const float value = ReadLfoWave(LfoWaveTable(static_cast<LfoWave>(wave)), phase);
    // The table rises from -1 to 1, so the ramp comes out falling.
    return wave == kLfoWaveRamp ? -value : value;
}

void UpdateFade(LfoModule& lfo, const LfoParameters& params, float sampleRate)
{
    lfo.msSinceTrigger += (1000.0f / sampleRate) * 32.0f;
    const auto slopeOver = [&](float ms)
    {
        const float samples = ms * sampleRate / 1000.0f;
        // The slope is per block: a 7 ms fade from 0 at 44100 Hz is 308.7 samples, or about 0.104
        // a block. With no time left the slope is 1, which fills the fade in one step.
        return samples > 0.0f ? (1.0f - lfo.fadeLevel) * 32.0f / samples : 1.0f;
    };
    // The delay goes this way only the first time after init, since a gate does not clear
    // delayDone.
    if (!lfo.delayDone)
    {
        if (lfo.msSinceTrigger >= params.delayMs)
        {
            lfo.msSinceTrigger = 0.0f;
            lfo.delayDone = true;
            lfo.fadeSlope = slopeOver(params.fadeInMs);
        }
    }
    else if (lfo.msSinceTrigger >= params.delayMs)
    {
        // After a later trigger the wait ends here instead, and the time already waited counts as
        // part of the fade-in. The slope is worked out anew each block from the level and the time
        // still left.
        lfo.fadeSlope = slopeOver(params.fadeInMs - lfo.msSinceTrigger);
    }
    // During the delay the slope is 0, so the level rests at 0.
    if (lfo.fadeLevel >= 0.0f && lfo.fadeLevel < 1.0f)
        lfo.fadeLevel += lfo.fadeSlope;
    else
        lfo.fadeLevel = 1.0f;
}

void Notify(const LfoModule& lfo, float wave)
{
    // A null payload means that this message is dropped. A wave of -1, 0 or 1 is sent as 0, 8192
    // or 16384.
    uint8_t* payload = NewModuleNotification(lfo, 4);
    if (payload != nullptr)
        WriteNotificationWord(payload, 0, static_cast<int16_t>((wave + 1.0f) * 0.5f * 16384.0f));
}

void ProcessLfo(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    LfoModule& lfo = *static_cast<LfoModule*>(module);
    if (!HasConnections(counts) || lfo.params == nullptr || lfo.context == nullptr)
        return;
    const LfoParameters& params = lfo.params->As<LfoParameters>();
    const ModuleContext& context = *lfo.context;

    if (counts[0] > 0 && sources[0] != nullptr && sources[0]->Gate() == 1)
    {
        lfo.fadeLevel = 0.0f;
        lfo.fadeSlope = 0.0f;
        lfo.msSinceTrigger = 0.0f;
        // Free running keeps the phase through a trigger; the fade restarts either way.
        if (params.freeRunning == 0.0f)
            lfo.phase = 0;
    }
    float modulation[4];
    const int holdPosition = ReadModulationInputs(inputs, sources, counts, 4, modulation);
    lfo.effectiveRate = EffectiveRate(params, context, modulation[2]);

    // Read before the advance, so that the block with the trigger plays phase 0. The sum wraps at
    // 2^32, which is one full cycle.
    const uint32_t phase = lfo.phase;
    lfo.phase += LfoBlockIncrement(lfo.effectiveRate, context.sampleRate);

    float wave = 0.0f;
    for (int k = 0; k < LfoModule::kOutputCount; ++k)
    {
        OutputPort& port = lfo.outputs[k];
        const int shape = params.wave[k];
        // An output skipped here is not written at all, and it leaves wave as it was for the next
        // one.
        if (port.ReferenceCount() == 0 || shape == -1)
            continue;
        if (shape >= 0 && shape < kWavePrevious)
        {
            wave = WaveValue(shape, phase);
        }
        else if (shape == kWaveSampleHold)
        {
            // The counter moves by 32, so a window of 34 samples lets no period pass without a
            // block in it; two blocks can fall in one window. The period comes from the rate knob
            // alone, without sync or modulation.
            if (lfo.sampleCounter % static_cast<uint32_t>(params.periodSamples) <= 33)
                lfo.heldValue = SampleHoldSource(sources, counts, holdPosition);
            wave = lfo.heldValue;
        }
        port.SetValue(lfo.fadeLevel * wave);
    }

    if (++lfo.notificationCounter > kNotificationBlocks)
    {
        lfo.notificationCounter = 0;
        Notify(lfo, wave);
    }
    lfo.sampleCounter += 32;
    UpdateFade(lfo, params, context.sampleRate);
}

OutputPort* LfoOutput(void* module, int output)
{
    return FixedOutputPort<LfoModule>(module, output);
}

} // namespace

ModuleOperations LfoOperations()
{
    ModuleOperations ops;
    ops.init = InitLfo;
    ops.load = LoadLfo;
    ops.setParameter = SetLfoParameter;
    ops.process = ProcessLfo;
    ops.output = LfoOutput;
    return ops;
}

} // namespace corrinv
