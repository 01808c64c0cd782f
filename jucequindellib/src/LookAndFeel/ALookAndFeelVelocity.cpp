// The look's drawing of the velocity curve editor's fading markers.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
const juce::Colour kVelocityLineColour(0xffd3d3d3);
} // namespace

void ALookAndFeel::DrawVelocityLine(juce::Graphics& g, int x, float top, float bottom, float opacity)
{
    g.setColour(kVelocityLineColour.withAlpha(opacity));
    g.drawVerticalLine(x, top, bottom);
}
} // namespace Quindel::JuceQuindelLib
