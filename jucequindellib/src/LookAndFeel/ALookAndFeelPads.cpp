// The look's drawing of the plain XY pad and its dots.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
const juce::Colour kPadColour(0xff008b8b);
const juce::Colour kDotColour(0xffffc0cb);
const juce::Colour kHoveredDotColour(0xffff0000);
} // namespace

void ALookAndFeel::DrawXYPad(juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour(kPadColour);
    g.fillRect(area);
}

void ALookAndFeel::DrawXYDot(juce::Graphics& g, const juce::Path& dot, bool hovered)
{
    g.setColour(hovered ? kHoveredDotColour : kDotColour);
    g.fillPath(dot);
}
} // namespace Quindel::JuceQuindelLib
