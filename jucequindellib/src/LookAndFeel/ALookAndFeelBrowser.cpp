// The look's drawing of the preset browser's own marks.
#include "LookAndFeel/ALookAndFeel.h"

namespace Quindel::JuceQuindelLib
{
void ALookAndFeel::DrawBrowserIcon(juce::Graphics& g, const std::string& text, const juce::Font& font,
                                   juce::Colour colour, juce::Rectangle<float> area)
{
    // Laid out whole: Graphics::drawText drops a glyph that passes its box's
    // right edge, which a glyph taller than its row does.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, juce::String::fromUTF8(text.c_str()), 0.0f, 0.0f);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         juce::Justification::centredLeft);
    const juce::Graphics::ScopedSaveState state(g);
    g.setColour(colour);
    glyphs.draw(g);
}
} // namespace Quindel::JuceQuindelLib
