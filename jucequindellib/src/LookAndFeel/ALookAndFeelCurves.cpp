// The look's drawing of the curve widgets: backgrounds, axis arrows, dots,
// strokes, and the note curve's grid, labels, markers, pixels and points.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kALookAndFeelCurvesPointInset = 0.3f;
constexpr float kPointRingThickness = 2.0f;
constexpr float kPointFillAlpha = 0.8f;
} // namespace

void ALookAndFeel::FillCurveBackground(juce::Graphics& g, juce::Colour colour)
{
    g.fillAll(colour);
}

void ALookAndFeel::DrawCurveArrow(juce::Graphics& g, juce::Line<float> line, float thickness, float headWidth,
                                  float headLength, juce::Colour colour)
{
    g.setColour(colour);
    g.drawArrow(line, thickness, headWidth, headLength);
}

void ALookAndFeel::FillCurveDot(juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour(colour);
    // fillEllipse wants the top left corner, hence half the diameter off each coordinate.
    g.fillEllipse(centre.x - diameter / 2.0f, centre.y - diameter / 2.0f, diameter, diameter);
}

void ALookAndFeel::StrokeCurve(juce::Graphics& g, const juce::Path& path, float thickness, juce::Colour colour)
{
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(thickness));
}

void ALookAndFeel::DrawCurveGridDots(juce::Graphics& g, int x, int height, juce::Colour colour)
{
    g.setColour(colour);
    // Every second row gets a pixel, starting at the top: a height of 5 marks rows 0, 2 and 4, and
    // a height of 0 marks none.
    for (int y = 0; y < height; y += 2)
        g.fillRect(x, y, 1, 1);
}

void ALookAndFeel::DrawCurveLabel(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                  juce::Colour colour, juce::Rectangle<int> area)
{
    g.setColour(colour);
    g.setFont(font);
    g.drawText(text, area, juce::Justification::bottomLeft, false);
}

// The column is solid from top to bottom, and above top it fades out towards the upper edge at 0.
void ALookAndFeel::DrawCurveMarkerColumn(juce::Graphics& g, int x, float top, float bottom, juce::Colour colour)
{
    const float left = static_cast<float>(x);
    g.setColour(colour);
    g.drawVerticalLine(x, top, bottom);
    // Both gradient points share the same x, so the fade is purely vertical: full colour where it
    // meets the solid line, transparent at 0. When top is 0 the rectangle is empty and no fade
    // appears.
    g.setGradientFill(juce::ColourGradient(colour, left, top, colour.withAlpha(0.0f), left, 0.0f, false));
    g.fillRect(juce::Rectangle<float>(left, 0.0f, 1.0f, top));
}

void ALookAndFeel::FillCurvePixel(juce::Graphics& g, int x, int y, juce::Colour colour)
{
    g.setColour(colour);
    g.fillRect(x, y, 1, 1);
}

void ALookAndFeel::DrawCurvePoint(juce::Graphics& g, float size, juce::Colour colour)
{
    // The inset is taken from both sides, which leaves 0.4 of the size: a size of 20 gives an 8 by
    // 8 ring at (6, 6).
    const juce::Rectangle<float> ring(kALookAndFeelCurvesPointInset * size, kALookAndFeelCurvesPointInset * size,
                                      (1.0f - 2.0f * kALookAndFeelCurvesPointInset) * size,
                                      (1.0f - 2.0f * kALookAndFeelCurvesPointInset) * size);
    g.setColour(colour);
    g.drawEllipse(ring, kPointRingThickness);
    g.setColour(colour.withAlpha(kPointFillAlpha));
    // The ring's stroke is 2 thick and centred on its outline, so it reaches 1 unit inwards.
    // Reducing by 1 starts the translucent fill where the stroke ends; changing the thickness
    // means changing this too.
    g.fillEllipse(ring.reduced(1.0f));
}
} // namespace Quindel::JuceQuindelLib
