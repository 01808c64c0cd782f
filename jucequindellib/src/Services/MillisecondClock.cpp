/*
 * Reads JUCE's millisecond counter through a replaceable clock; the 32-bit count wraps after about
 * 49.7 days, so elapsed time needs unsigned subtraction.
 */
#include "Services/MillisecondClock.h"

#include <juce_core/juce_core.h>

namespace Quindel::JuceQuindelLib
{
std::uint32_t BasicMillisecondClock::Now()
{
    return juce::Time::getMillisecondCounter();
}

template <>
IMillisecondClock& MillisecondClocks::Default()
{
    static BasicMillisecondClock clock;
    return clock;
}

std::uint32_t MillisecondsNow()
{
    return MillisecondClocks::Current().Now();
}
} // namespace Quindel::JuceQuindelLib
