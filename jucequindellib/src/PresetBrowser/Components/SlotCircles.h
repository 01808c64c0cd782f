#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quindel::JuceQuindelLib
{
// The slot marks of a studio multi: a ring of the diameter whose left edge is
// at x, and for a multi that uses both slots a second ring half a diameter
// to its left. Drawn in the graphics' current colour.
void DrawSlotCircles(juce::Graphics& g, float x, float top, float diameter, bool bothSlots);
} // namespace Quindel::JuceQuindelLib
