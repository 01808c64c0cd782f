#pragma once

#include <cstdint>

#include "engine/modules/ModulationInputs.h"

namespace corrinv
{

struct Connection;
class OutputPort;

// Building blocks shared by the effect modules, the amplifier, the equaliser and the ring
// modulator.

// Output-level curve: decibels of a normalised value, and the gain of those decibels.
float EffectOutputLevelDb(float x);
float EffectOutputLevel(float x);

// Tempo-sync division code of a normalised value: -8..-2, then 1..9 (no -1 or 0).
float SyncDivisionCode(float x);
// Rate in Hz of a division code at a tempo in beats per minute.
float SyncRateHz(float code, float tempo);

// The four 257-entry LFO wave tables (ramp, square, sine, triangle); null outside 0..3.
const float* PhaserLfoTable(int shape);

// The tanh approximation of the phaser and the delay.
double PhaserTanh(double v);

// An n-point curve read at x: the first point below 0, the last at or above 1, linear between.
float ReadEffectCurve(const float* points, int count, float x);

// A module word as a normalised value.
inline float EffectWordValue(int16_t word)
{
    return static_cast<float>(word) / 16384.0f;
}

// A parameter shown as the unsigned number its bits spell.
inline float AsUnsigned(int32_t value)
{
    return static_cast<float>(static_cast<uint32_t>(value));
}

inline double FlushTiny(double v)
{
    return (v < 1e-30 && v > -1e-30) ? 0.0 : v;
}
inline float FlushTiny(float v)
{
    return (v < 1e-30f && v > -1e-30f) ? 0.0f : v;
}

// One audio input: the source buffer of a connection and its amount / 16384. A missing
// or control source leaves buffer null; EffectSample then reads silence.
struct EffectAudioInput
{
    const float* buffer = nullptr;
    float gain = 0.0f;

    float Sample(int frame) const { return buffer != nullptr ? buffer[frame] * gain : 0.0f; }
};
EffectAudioInput ReadEffectAudioInput(const Connection* inputs, OutputPort* const* sources, int connection);

// Sums of n modulation inputs whose connections start at index connection, with counts
// the connection counts of those inputs.
void ReadEffectModulation(const Connection* inputs, OutputPort* const* sources, const int* counts, int connection,
                          int n, float* out);

// Semitones to frequency ratio (the engine's one lookup).
float EffectPitchToRatio(float semitones);

} // namespace corrinv
