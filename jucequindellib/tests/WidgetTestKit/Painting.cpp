#include "Painting.h"

#include "DeclarativeUI/Components/SmartComponent.h"

namespace Quindel::JuceQuindelLib::Testing
{
juce::Image PaintInto(int width, int height, const std::function<void(juce::Graphics&)>& draw)
{
    juce::Image image(juce::Image::ARGB, std::max(width, 1), std::max(height, 1), true);
    juce::Graphics graphics(image);
    draw(graphics);
    return image;
}

juce::Image PaintComponent(juce::Component& component)
{
    return PaintInto(component.getWidth(), component.getHeight(),
                     [&component](juce::Graphics& graphics) { component.paint(graphics); });
}

juce::Image PaintContent(DeclarativeUI::SmartComponent& component)
{
    return PaintInto(component.getWidth(), component.getHeight(),
                     [&component](juce::Graphics& graphics) { component.PaintContent(graphics); });
}

juce::uint32 ArgbAt(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getARGB();
}

juce::Path GlyphOutline(juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    juce::Path outline;
    if (!glyphs.isEmpty())
        typeface.getOutlineForGlyph(glyphs[0], outline);
    return outline;
}
} // namespace Quindel::JuceQuindelLib::Testing
