#include "Preferences/MidiValueConversions.h"

#include <climits>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kMidiStep = 1.0f / 127.0f;
} // namespace

int NormalizedToMidiValue(float x)
{
    const float scaled = x * 127.0f;
    const double rounded = scaled >= 0.0f ? static_cast<double>(scaled) + 0.5 : static_cast<double>(scaled) - 0.5;
    // A value no int can hold (NaN included) gives INT_MIN, the x86
    // conversion's answer, instead of an undefined conversion.
    if (!(rounded > static_cast<double>(INT_MIN) - 1.0 && rounded < static_cast<double>(INT_MAX) + 1.0))
        return INT_MIN;
    return static_cast<int>(rounded);
}

float MidiValueToNormalized(std::uint8_t value)
{
    return static_cast<float>(value) * kMidiStep;
}
} // namespace Quindel::JuceQuindelLib
