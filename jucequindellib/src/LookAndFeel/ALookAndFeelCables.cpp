// The look's drawing of the patch cables.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
void ALookAndFeel::DrawCableStroke(juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour)
{
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(width, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
}
} // namespace Quindel::JuceQuindelLib
