#pragma once

#include <cstdint>
#include <functional>

namespace Quindel::JuceQuindelLib
{
// A monotonic time in 100-nanosecond ticks, read by the timed layouts and
// animators; tests put their own in place.
using AnimationClock = std::function<std::int64_t()>;

// The steady clock in 100-nanosecond ticks.
std::int64_t SteadyClockTicks();

// Ticks per millisecond.
inline constexpr std::int64_t kTicksPerMillisecond = 10000;
} // namespace Quindel::JuceQuindelLib
