/*
 * Reads the standard steady clock and converts it to whole ticks, dropping anything finer than a
 * tick.
 */
#include "DeclarativeUI/Layouts/AnimationClock.h"

#include <chrono>

namespace Quindel::JuceQuindelLib
{
std::int64_t SteadyClockTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace Quindel::JuceQuindelLib
