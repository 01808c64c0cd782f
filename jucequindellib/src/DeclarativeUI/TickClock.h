#pragma once

#include <cstdint>
#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The time source of the timed behaviours, in 100-nanosecond units; a test
// hands its own so that it steps time without waiting.
using TickClock = std::function<std::int64_t()>;

// The monotonic system clock (std::chrono::steady_clock) in 100-nanosecond
// units: a change of the wall-clock time never makes an animation jump.
std::int64_t SteadyClockTicks();

// The units of a TickClock in one millisecond.
constexpr std::int64_t kTicksPerMillisecond = 10000;
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
