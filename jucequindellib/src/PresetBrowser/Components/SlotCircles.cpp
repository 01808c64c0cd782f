/*
 * Draws slot rings as outlines of fixed line width.
 */
#include "PresetBrowser/Components/SlotCircles.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kSlotLineWidth = 1.5f;
} // namespace

void DrawSlotCircles(juce::Graphics& g, float x, float top, float diameter, bool bothSlots)
{
    g.drawEllipse(x, top, diameter, diameter, kSlotLineWidth);
    // With x 100 and diameter 10 the second ring spans 85 to 95, leaving a gap of 5.
    if (bothSlots)
        g.drawEllipse(x - diameter / 2.0f - diameter, top, diameter, diameter, kSlotLineWidth);
}
} // namespace Quindel::JuceQuindelLib
