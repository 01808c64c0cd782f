#pragma once

#include <cstdint>

namespace corrinv
{

// Knob words are Q14 fixed point: 16384 is 1.0.
constexpr float kQ14 = 1.0f / 16384.0f;

constexpr float Q14(int16_t value)
{
    return static_cast<float>(value) * kQ14;
}

// Hands a parameter's display value and unit code to whoever asked for them.
inline void Show(float* display, int* unit, float value, int code)
{
    if (display != nullptr)
        *display = value;
    if (unit != nullptr)
        *unit = code;
}

} // namespace corrinv
