/*
 * Runs three LFOs once per block and publishes seven control values: the three waves, their mean,
 * the point formed by the first two after rotation by an angle the third sweeps, and the mean of
 * that point's coordinates. Load and setParameter fill NebrixParameters; ProcessNbrx turns them
 * into rates, reads each wave at its phase and then advances the phase. On every eleventh
 * processed block the rotated point goes to StoreDisplayFrame, which gathers five frames and sends
 * them as one notification.
 */
#include "engine/modules/NebrixModulation.h"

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

static_assert(sizeof(NebrixModule) <= sizeof(VoiceModuleWrapperC), "Nbrx lives in pool class C");

namespace
{

// Eleven points over the knob's travel: x = 0.55 lands at 5.5, halfway between 1.0 and 3.5, and
// gives 2.25 Hz.
constexpr float kNebrixRateCurve[11] = {0.0f, 0.02f, 0.05f, 0.1f, 0.5f, 1.0f, 3.5f, 9.0f, 15.0f, 30.0f, 50.0f};
constexpr float kAngleScale = 6.283f;
constexpr int kDisplayBlocks = 10;
// Five frames of four values, each in a 4-byte word: 80 bytes.
constexpr int kPayloadBytes = NebrixModule::kFrames * 4 * 4;

// As the LFO's divisor, except that a knob at or below 0 stands still.
void SetRate(NebrixParameters& params, int lfo, float x)
{
    // Both forms of the rate are stored, so switching tempoSync later needs no recomputation here.
    params.rateHz[lfo] = ReadPointCurve(kNebrixRateCurve, 11, x);
    params.syncDivisor[lfo] = x <= 0.0f ? 0 : LfoSyncDivisor(x);
}

void LoadNbrx(const int16_t* block, int count, ParameterState* state, ModuleContext*)
{
    NebrixParameters& params = state->As<NebrixParameters>();
    const auto word = [&](int index) { return BlockParameter(block, count, index); };
    const auto x = [&](int index) { return static_cast<float>(word(index)) * kQ14; };
    for (int k = 0; k < 3; ++k)
    {
        params.wave[k] = word(8 + k);
        SetRate(params, k, x(11 + k));
    }
    for (int k = 0; k < 6; ++k)
        params.stored[k] = x(14 + k);
    params.baseAngle = x(20) * kAngleScale;
    params.tempoSync = word(21);
    params.freeRunning = word(22);
}

void SetNbrxParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* state, ModuleContext*)
{
    NebrixParameters& params = state->As<NebrixParameters>();
    const float x = static_cast<float>(value) * kQ14;
    const float plain = static_cast<float>(static_cast<uint32_t>(static_cast<int32_t>(value)));
    if (paramIndex >= 8 && paramIndex <= 10)
    {
        params.wave[paramIndex - 8] = value;
        Show(display, unit, plain, 11);
    }
    else if (paramIndex >= 11 && paramIndex <= 13)
    {
        const int lfo = paramIndex - 11;
        SetRate(params, lfo, x);
        // The same knob is shown as a divisor or as a rate in Hz, whichever ProcessNbrx will use.
        if (params.tempoSync != 0)
            Show(display, unit, static_cast<float>(params.syncDivisor[lfo]), 3);
        else
            Show(display, unit, params.rateHz[lfo], 1);
    }
    else if (paramIndex >= 14 && paramIndex <= 19)
    {
        params.stored[paramIndex - 14] = static_cast<float>(value);
        Show(display, unit, plain, paramIndex <= 16 ? 10 : 5);
    }
    else if (paramIndex == 20)
    {
        // Kept in radians but shown in degrees: x = 0.5 stores 3.1415 and shows 180.
        params.baseAngle = x * kAngleScale;
        Show(display, unit, x * 360.0f, 10);
    }
    else if (paramIndex == 21)
    {
        params.tempoSync = value;
        Show(display, unit, plain, 11);
    }
    else if (paramIndex == 22)
    {
        params.freeRunning = value;
        Show(display, unit, plain, 11);
    }
}

void InitNbrx(void* module, ParameterState* params, ModuleContext* context)
{
    NebrixModule* nebrix = static_cast<NebrixModule*>(module);
    nebrix->context = context;
    nebrix->params = params;
    for (OutputPort& port : nebrix->outputs)
        port.InitControl();
    for (int k = 0; k < 3; ++k)
    {
        nebrix->phase[k] = 0;
        nebrix->rate[k] = 0.0f;
    }
    nebrix->blockCounter = 0;
    nebrix->frameIndex = 0;
    for (auto& frame : nebrix->frames)
        for (float& value : frame)
            value = 0.0f;
    nebrix->header = MakeModuleHeader(kTypeNbrx);
}

float LfoValue(int wave, uint32_t phase, bool stepped)
{
    if (wave < 0 || wave > 3)
        return 0.0f;
    const float* table = LfoWaveTable(static_cast<LfoWave>(wave));
    // The top eight bits index the table directly, so phase 0x80000000 reads entry 128. The third
    // LFO's ramp therefore moves in steps.
    if (stepped && wave == kLfoWaveRamp)
        return table[phase >> 24];
    return ReadLfoWave(table, phase);
}

// A port nobody references keeps its old value.
void SetOutput(OutputPort& port, float value)
{
    if (port.ReferenceCount() > 0)
        port.SetValue(value);
}

void StoreDisplayFrame(NebrixModule& nebrix, float x, float y, float cosTheta, float sinTheta)
{
    float* frame = nebrix.frames[nebrix.frameIndex];
    // With a and b within -1 to 1, rotation can stretch a coordinate to about 1.414. The factor
    // 0.35 turns that into 0.495, so the result stays between 0.005 and 0.995 and fits the 16-bit
    // word after scaling by 16384.
    frame[0] = x * 0.35f + 0.5f;
    frame[1] = y * 0.35f + 0.5f;
    frame[2] = (cosTheta + 1.0f) * 0.5f;
    frame[3] = (sinTheta + 1.0f) * 0.5f;
    if (++nebrix.frameIndex < NebrixModule::kFrames)
        return;
    // The index wraps before the payload is requested, so when no notification is available this
    // batch is dropped and collecting simply starts over.
    nebrix.frameIndex = 0;
    uint8_t* payload = NewModuleNotification(nebrix, kPayloadBytes);
    if (payload == nullptr)
        return;
    int slot = 0;
    for (const auto& stored : nebrix.frames)
        for (float value : stored)
            WriteNotificationWord(payload, slot++, static_cast<int16_t>(value * 16384.0f));
}

void ProcessNbrx(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
{
    NebrixModule& nebrix = *static_cast<NebrixModule*>(module);
    if (counts == nullptr || nebrix.params == nullptr || nebrix.context == nullptr)
        return;
    const NebrixParameters& params = nebrix.params->As<NebrixParameters>();
    const ModuleContext& context = *nebrix.context;

    // The phases restart before the waves are read, so the block that carries the gate-on edge
    // already begins at phase 0.
    if (counts[0] > 0 && sources[0] != nullptr && sources[0]->Gate() == 1 && params.freeRunning == 0)
        for (uint32_t& phase : nebrix.phase)
            phase = 0;
    float modulation[4];
    // Only the fourth value is used below, but the inputs are packed one after another, so the
    // earlier three have to be walked to reach it.
    ReadModulationInputs(inputs, sources, counts, 4, modulation);

    float value[3];
    for (int k = 0; k < 3; ++k)
    {
        // Divisor 0 marks a knob at or below zero and must not reach LfoSyncRate; the LFO then has
        // rate 0.
        float rate = params.tempoSync != 0
                         ? (params.syncDivisor[k] == 0 ? 0.0f : LfoSyncRate(params.syncDivisor[k], context.tempo))
                         : params.rateHz[k];
        // Exponential modulation of the third LFO, applied to synced and free rates alike: 0
        // leaves the rate alone, 0.125 doubles it and -0.125 halves it.
        if (k == 2)
            rate *= std::pow(256.0f, modulation[3]);
        nebrix.rate[k] = rate;
        // The wave is read before the phase moves on, so a restarted LFO puts out the value at
        // phase 0.
        value[k] = LfoValue(params.wave[k], nebrix.phase[k], k == 2) * 0.99999f;
        nebrix.phase[k] += LfoBlockIncrement(rate, context.sampleRate);
    }
    const float a = value[0], b = value[1], c = value[2];
    // The third wave covers one full turn: c = -1 gives angle 0 and leaves the point as it is, c =
    // 0 gives half a turn, so x = -a and y = -b, before baseAngle is added.
    const float theta = (c + 1.0f) * 3.1415927f + params.baseAngle;
    const float cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    const float x = a * cosTheta - b * sinTheta;
    const float y = a * sinTheta + b * cosTheta;
    SetOutput(nebrix.outputs[0], a);
    SetOutput(nebrix.outputs[1], b);
    SetOutput(nebrix.outputs[2], c);
    SetOutput(nebrix.outputs[3], (a + b + c) * 0.3333333f);
    SetOutput(nebrix.outputs[4], x);
    SetOutput(nebrix.outputs[5], y);
    SetOutput(nebrix.outputs[6], (x + y) * 0.5f);

    if (++nebrix.blockCounter > kDisplayBlocks)
    {
        nebrix.blockCounter = 0;
        StoreDisplayFrame(nebrix, x, y, cosTheta, sinTheta);
    }
}

OutputPort* NbrxOutput(void* module, int output)
{
    return FixedOutputPort<NebrixModule>(module, output);
}

} // namespace

ModuleOperations NbrxOperations()
{
    ModuleOperations ops;
    ops.init = InitNbrx;
    ops.load = LoadNbrx;
    ops.setParameter = SetNbrxParameter;
    ops.process = ProcessNbrx;
    ops.output = NbrxOutput;
    return ops;
}

} // namespace corrinv
