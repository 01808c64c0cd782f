/*
 * Paints a component or a drawing function into an image in memory and reads the result back as
 * pixels, with no window involved. The component painters go through PaintInto, which fixes the
 * format to ARGB; InkPixels relies on that format.
 */
#include "Painting.h"

#include "DeclarativeUI/Components/SmartComponent.h"

namespace Quindel::JuceQuindelLib::Testing
{
juce::Image PaintInto(int width, int height, const std::function<void(juce::Graphics&)>& draw)
{
    // A JUCE image needs at least one pixel each way, so a component of size 0 by 0 gives a 1 by 1
    // image. The last argument clears it, so untouched pixels stay transparent.
    juce::Image image(juce::Image::ARGB, std::max(width, 1), std::max(height, 1), true);
    juce::Graphics graphics(image);
    draw(graphics);
    return image;
}

juce::Image PaintComponent(juce::Component& component)
{
    // Calling paint() directly leaves out child components.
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

int InkPixels(const juce::Image& image)
{
    // One view of the whole bitmap: getPixelAt makes one a pixel, which took
    // most of a sweep case's time.
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    int ink = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            ink += reinterpret_cast<const juce::PixelARGB*>(pixels.getPixelPointer(x, y))->getAlpha() != 0 ? 1 : 0;
    return ink;
}

juce::Path GlyphOutline(juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    juce::Path outline;
    // A single character is laid out, so its first glyph is the one wanted.
    if (!glyphs.isEmpty())
        typeface.getOutlineForGlyph(glyphs[0], outline);
    return outline;
}
} // namespace Quindel::JuceQuindelLib::Testing
