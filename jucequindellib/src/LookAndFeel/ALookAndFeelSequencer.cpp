// The look of the range selector, the step sequencer and the time ruler's labels.
#include "LookAndFeel/ALookAndFeel.h"

#include "Ground/NoColour.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// Dark grey at half opacity.
const juce::Colour kSequencerRangeShade = juce::Colour::fromRGB(85, 85, 85).withAlpha(0.5f);
constexpr float kSequencerMarkerHalfWidth = 7.0f;
constexpr float kSequencerMarkerDepth = 10.0f;
} // namespace

void ALookAndFeel::ShadeOutsideRange(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour(kSequencerRangeShade);
    g.fillRect(area);
}

// Draws a triangle hanging from the top edge with its point at x, and a line through the full
// height below it, both in one colour.
void ALookAndFeel::DrawRangeMarker(juce::Graphics& g, float x, int height, juce::Colour colour)
{
    juce::Path triangle;
    // For x 50 the upper corners are at 43 and 57 on y 0, and the tip is at y 10.
    triangle.addTriangle(x - kSequencerMarkerHalfWidth, 0.0f, x + kSequencerMarkerHalfWidth, 0.0f, x,
                         kSequencerMarkerDepth);
    g.setColour(colour);
    g.fillPath(triangle);
    // The cast drops the fraction, as the line fills one whole pixel column: x 50.8 gives column
    // 50, while the triangle keeps 50.8.
    g.drawVerticalLine(static_cast<int>(x), 0.0f, static_cast<float>(height));
}

void ALookAndFeel::DrawStepOutline(juce::Graphics& g, juce::Rectangle<int> area, int thickness, juce::Colour colour)
{
    g.setColour(colour);
    g.drawRect(area, thickness);
}

// The two gradient points share one y, so the colour changes only from left to right: it starts
// from kNoColour at fromX and is full at the right edge. Left of fromX the starting colour
// continues.
void ALookAndFeel::FillStepTrail(juce::Graphics& g, juce::Rectangle<float> area, float fromX, juce::Colour colour)
{
    g.setGradientFill(
        juce::ColourGradient(Ground::kNoColour, fromX, area.getY(), colour, area.getRight(), area.getY(), false));
    g.fillRect(area);
}

// The text is read as UTF-8, and ends in an ellipsis when it is too wide for the area.
void ALookAndFeel::DrawRulerLabel(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                  juce::Colour colour, juce::Rectangle<int> area)
{
    g.setColour(colour);
    g.setFont(font);
    g.drawText(juce::String::fromUTF8(text.c_str()), area, juce::Justification::centred, true);
}
} // namespace Quindel::JuceQuindelLib
