#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// A normalised value as a 7-bit MIDI value: x × 127 in single precision, then
// rounded to the nearest integer with halves away from zero. Nothing is
// clamped, so a value outside 0..1 gives a result outside 0..127.
int NormalizedToMidiValue(float x);

// A MIDI value (its low 8 bits) as a normalised value: v × 1/127 in single
// precision, so that 127 gives exactly 1.0.
float MidiValueToNormalized(std::uint8_t value);
} // namespace Quindel::JuceQuindelLib
