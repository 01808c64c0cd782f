#pragma once

namespace corrinv
{

// Semitones to frequency ratio through the engine's one table (-120..+192 semitones).
float PitchToRatio(float semitones);

// The same for `count` values (a multiple of 4), four at a time; `ratios` may be `semitones`.
void PitchToRatios(const float* semitones, float* ratios, int count);

} // namespace corrinv
