#pragma once

#include "engine/modules/Oscillator.h"

namespace corrinv
{

// The waveform generators of the oscillator; each writes one block. f is the block's
// frequency array (only f[0] on the block-rate path); sync is the sync-source buffer or null.
struct OscillatorBlock
{
    const float* f;
    const float* sync;
    float sampleRate;
    float invSampleRate;
};

void RunStepSaw(COscillatorState& osc, const OscillatorBlock& block);
void RunSyncedStepSaw(COscillatorState& osc, const OscillatorBlock& block, bool perSample);
// Two oscillators' saws side by side, each as it would sound alone; an oscillator alone is given
// as both.
void RunParabolicSawPair(COscillatorState& a, const OscillatorBlock& aBlock, COscillatorState& b,
                         const OscillatorBlock& bBlock);
void RunStepPulse(COscillatorState& osc, const OscillatorBlock& block);
void RunSyncedStepPulse(COscillatorState& osc, const OscillatorBlock& block);
void RunSyncedStepPulsePerSample(COscillatorState& osc, const OscillatorBlock& block);
void RunParabolicPulse(COscillatorState& osc, const OscillatorBlock& block);
void RunFixedSquare(COscillatorState& osc, const OscillatorBlock& block);
void RunRecursiveSine(COscillatorState& osc, const OscillatorBlock& block);
void RunPlainSine(COscillatorState& osc, const OscillatorBlock& block);
void RunSyncedSine(COscillatorState& osc, const OscillatorBlock& block);
void RunSyncMarkers(COscillatorState& osc, const OscillatorBlock& block, bool perSample, float* out);

// Output stage readers: 32 samples from a ring (advancing its read index).
void ReadSaw(COscillatorState& osc, float* out);
void ReadPulse(COscillatorState& osc, float* out);
void ReadTriangle(COscillatorState& osc, const OscillatorBlock& block, float* out);

// Band-limited step of height h at offset j0 + t (1/64 samples) into the 31 newest samples.
void InsertStep(OscillatorRing& ring, int j0, float t, float h);

// 0.5 (1 - tanh u) by the truncated exponential series the generators share.
float HighFrequencyFade(float frequency);

} // namespace corrinv
