// The look's drawing of the preset browser's own marks.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
void ALookAndFeel::DrawBrowserIcon(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                   juce::Colour colour, juce::Rectangle<float> area)
{
    // Laid out whole: a glyph taller than its row is wider than its box.
    DrawWholeLine(g, text, font, colour, area, juce::Justification::centredLeft);
}
} // namespace Quindel::JuceQuindelLib
