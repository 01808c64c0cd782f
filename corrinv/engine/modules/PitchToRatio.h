#pragma once

namespace corrinv
{

// Semitones to frequency ratio through the engine's one table (-120..+192 semitones).
float PitchToRatio(float semitones);

} // namespace corrinv
