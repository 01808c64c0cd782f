#pragma once

#include <juce_events/juce_events.h>

namespace Quindel::JuceQuindelLib::Testing
{
// Runs the timer's callback as its ticks would, without waiting: times calls.
void FireTimer(juce::Timer& timer, int times = 1);
// Fires the timer while it runs, at most maxTicks times; answers the ticks fired.
int FireTimerUntilStopped(juce::Timer& timer, int maxTicks = 1000);
} // namespace Quindel::JuceQuindelLib::Testing
