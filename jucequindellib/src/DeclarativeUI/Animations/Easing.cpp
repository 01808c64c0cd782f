/*
 * Turns curve names into indices and evaluates the curves by index, so that names are compared
 * only while a step is read and a tick passes just an integer.
 */
#include "DeclarativeUI/Animations/Easing.h"

#include <array>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// The position here is the index Ease switches on, so the order must follow EasingType; a list
// shorter than kEasingCount would leave null pointers for GetEasingIndex to compare.
constexpr std::array<const char*, kEasingCount> kEasingNames = {
    "Linear",  "InQuad",   "OutQuad",    "InOutQuad", "InCubic",  "OutCubic",  "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart", "InQuint",   "OutQuint", "InOutQuint"};

float Cube(float x)
{
    return x * x * x;
}

float Fourth(float x)
{
    return x * x * x * x;
}

float Fifth(float x)
{
    return x * x * x * x * x;
}
} // namespace

std::int32_t GetEasingIndex(const std::string& name)
{
    for (std::size_t i = 0; i < kEasingNames.size(); ++i)
        if (name == kEasingNames[i])
            return static_cast<std::int32_t>(i);
    return kEaseLinear;
}

float Ease(float x, std::int32_t easing)
{
    switch (easing)
    {
    case kEaseInQuad: return x * x;
    case kEaseOutQuad: return x * (2.0f - x);
    // Both halves meet at x = 0.5: 2 * 0.25 = 0.5 and (4 - 1) * 0.5 - 1 = 0.5.
    case kEaseInOutQuad: return x < 0.5f ? 2.0f * x * x : (4.0f - 2.0f * x) * x - 1.0f;
    case kEaseInCubic: return Cube(x);
    case kEaseOutCubic: return Cube(x - 1.0f) + 1.0f;
    case kEaseInOutCubic: return x < 0.5f ? 4.0f * Cube(x) : (x - 1.0f) * (2.0f * x - 2.0f) * (2.0f * x - 2.0f) + 1.0f;
    case kEaseInQuart: return Fourth(x);
    case kEaseOutQuart: return 1.0f - Fourth(x - 1.0f);
    case kEaseInOutQuart: return x < 0.5f ? 8.0f * Fourth(x) : 1.0f - 8.0f * Fourth(x - 1.0f);
    case kEaseInQuint: return Fifth(x);
    case kEaseOutQuint: return Fifth(x - 1.0f) + 1.0f;
    case kEaseInOutQuint: return x < 0.5f ? 16.0f * Fifth(x) : 16.0f * Fifth(x - 1.0f) + 1.0f;
    default: return x;
    }
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
