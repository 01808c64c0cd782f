#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The easing curves of the timed behaviours, by their index in the table.
enum EasingType : std::int32_t
{
    kEaseLinear = 0,
    kEaseInQuad,
    kEaseOutQuad,
    kEaseInOutQuad,
    kEaseInCubic,
    kEaseOutCubic,
    kEaseInOutCubic,
    kEaseInQuart,
    kEaseOutQuart,
    kEaseInOutQuart,
    kEaseInQuint,
    kEaseOutQuint,
    kEaseInOutQuint,
    kEasingCount
};

// The index of the curve named exactly so ("InQuad"); 0 ("Linear") for any
// other name.
std::int32_t GetEasingIndex(const std::string& name);

// The curve at x (normally 0 .. 1) in single precision; an index outside the
// table eases as "Linear".
float Ease(float x, std::int32_t easing);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
