// The look's drawing of the keyboards, the ribbon and the meters.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr float kInactiveKeysAlpha = 0.5f;
} // namespace

void ALookAndFeel::DrawImagePart(juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area,
                                 juce::Rectangle<int> source)
{
    // Without this, an alpha left by earlier drawing would make the image translucent.
    g.setOpacity(1.0f);
    // The source part is scaled to fill the area, so differing proportions stretch it.
    g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), source.getX(), source.getY(),
                source.getWidth(), source.getHeight(), false);
}

void ALookAndFeel::DimInactiveKeys(juce::Graphics& g, juce::Rectangle<int> area)
{
    // Restores the caller's colour on return, so whatever is drawn next isn't affected by the
    // translucent black.
    const juce::Graphics::ScopedSaveState state(g);
    g.setColour(juce::Colours::black.withAlpha(kInactiveKeysAlpha));
    g.fillRect(area);
}

void ALookAndFeel::FillMeterArea(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    g.setColour(colour);
    g.fillRect(area);
}
} // namespace Quindel::JuceQuindelLib
