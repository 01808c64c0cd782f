/*
 * Paints progress bars flat: the background, the filled part from the left, then the text on top.
 * The constructor registers the bar's colour, and drawing looks it up through the bar, so a colour
 * set on one bar takes precedence.
 */
#include "Updater/UpdaterLookAndFeel.h"

namespace Quindel::Updater
{
namespace
{
const juce::Colour kBarColour(173, 216, 230);
constexpr float kTextHeightRatio = 0.6f;
} // namespace

UpdaterLookAndFeel::UpdaterLookAndFeel()
{
    setColour(juce::ProgressBar::foregroundColourId, kBarColour);
}

void UpdaterLookAndFeel::drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& text)
{
    const juce::Colour background = bar.findColour(juce::ProgressBar::backgroundColourId);
    const juce::Colour foreground = bar.findColour(juce::ProgressBar::foregroundColourId);
    g.fillAll(background);
    // Above 1 counts as full; 0, below, or not a number as empty.
    const double filled = progress > 1.0 ? 1.0 : (progress > 0.0 ? progress : 0.0);
    g.setColour(foreground);
    // Fractions of a pixel are dropped: progress 0.5 on 280 pixels fills 140.
    g.fillRect(0, 0, static_cast<int>(width * filled), height);
    if (text.isEmpty())
        return;
    // The text can lie across both colours, so it must stand out from each.
    g.setColour(juce::Colour::contrasting(background, foreground));
    g.setFont(static_cast<float>(height) * kTextHeightRatio);
    g.drawText(text, 0, 0, width, height, juce::Justification::centred, false);
}
} // namespace Quindel::Updater
