// The look's drawing of the library's own buttons.
#include "LookAndFeel/ALookAndFeel.h"

#include "LookAndFeel/Images/ImageFiles.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// An icon button: a faint white hover over a black face, greyed out by half
// transparent white when disabled.
constexpr juce::uint32 kIconHover = 0x44ffffff;
constexpr juce::uint32 kIconBackground = 0xff000000;
constexpr float kIconDisableAlpha = 0.5f;
// Centred vertically, right-aligned.
const juce::Justification kIconJustification(juce::Justification::centredRight);

void DrawStretched(juce::Graphics& g, const juce::Image& image, int width, int height, bool fillWithCurrentColour)
{
    g.drawImage(image, 0, 0, width, height, 0, 0, image.getWidth(), image.getHeight(), fillWithCurrentColour);
}

void FillShapeOrBounds(juce::Graphics& g, const juce::Image* image, int width, int height)
{
    if (image == nullptr || IsImageTransparent(*image))
        g.fillRect(0, 0, width, height);
    else
        DrawStretched(g, *image, width, height, true);
}
} // namespace

void ALookAndFeel::DrawButtonStateImage(juce::Graphics& g, const juce::Image& image, int width, int height)
{
    g.setOpacity(1.0f);
    DrawStretched(g, image, width, height, false);
}

void ALookAndFeel::DrawButtonHoverTint(juce::Graphics& g, const juce::Image& image, int width, int height,
                                       juce::Colour colour)
{
    g.setColour(colour);
    FillShapeOrBounds(g, &image, width, height);
}

void ALookAndFeel::DrawButtonDisabledImage(juce::Graphics& g, const juce::Image& image, int width, int height,
                                           juce::Colour colour)
{
    g.setColour(colour);
    DrawStretched(g, image, width, height, false);
    DrawStretched(g, image, width, height, true);
}

void ALookAndFeel::DrawButtonOverlay(juce::Graphics& g, const juce::Image* image, int width, int height)
{
    FillShapeOrBounds(g, image, width, height);
}

void ALookAndFeel::DrawButtonIcon(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                  juce::Colour colour, juce::Rectangle<int> area)
{
    // Laid out whole: a glyph wider than the button still starts at its lead.
    DrawWholeLine(g, text, font, colour, area.toFloat(), kIconJustification);
}

ALookAndFeel::IconButtonColours ALookAndFeel::GetIconButtonColours() const
{
    return {juce::Colour(kIconHover), juce::Colour(kIconBackground), juce::Colours::white.withAlpha(kIconDisableAlpha)};
}
} // namespace Quindel::JuceQuindelLib
