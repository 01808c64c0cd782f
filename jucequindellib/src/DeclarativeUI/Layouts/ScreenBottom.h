#pragma once

#include <functional>
#include <optional>

namespace Quindel::JuceQuindelLib
{
// The bottom of the screen in desktop coordinates, or none when no display is
// known (then nothing is limited by it).
using ScreenBottomSource = std::function<std::optional<int>()>;

// The bottom of the bounding rectangle of all displays' user areas.
std::optional<int> GetDisplaysUserAreaBottom();
} // namespace Quindel::JuceQuindelLib
