/*
 * Calls timer callbacks directly on the caller's thread, so no message loop is needed; the tick
 * limit ends the loop for timers that keep running.
 */
#include "Timers.h"

namespace Quindel::JuceQuindelLib::Testing
{
void FireTimer(juce::Timer& timer, int times)
{
    for (int tick = 0; tick < times; ++tick)
        timer.timerCallback();
}

int FireTimerUntilStopped(juce::Timer& timer, int maxTicks)
{
    int ticks = 0;
    while (timer.isTimerRunning() && ticks < maxTicks)
    {
        timer.timerCallback();
        ++ticks;
    }
    return ticks;
}
} // namespace Quindel::JuceQuindelLib::Testing
