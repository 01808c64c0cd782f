#pragma once

#include <cstdint>

namespace corrinv
{

// One cycle in 256 steps plus the closing point, read at phase >> 24 with the low 24 bits
// as the fraction.
constexpr int kLfoWavePoints = 257;

enum LfoWave
{
    kLfoWaveRamp = 0,
    kLfoWaveSquare = 1,
    kLfoWaveSine = 2,
    kLfoWaveTriangle = 3
};

const float* LfoWaveTable(LfoWave wave);

// Linear interpolation in a wave table at a 32-bit phase.
float ReadLfoWave(const float* table, uint32_t phase);

// The synchronised divisor of a rate knob x: -8 .. -2, then 1 .. 9, one step per 0.0625.
int LfoSyncDivisor(float x);

// Cycles per second of divisor d at tempo bpm: d < 0 one cycle per |d| beats, else d per beat.
float LfoSyncRate(int divisor, float tempo);

// Phase increment of one 32-frame block at rate Hz, truncated and wrapping.
uint32_t LfoBlockIncrement(float rateHz, float sampleRate);

} // namespace corrinv
