#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;
}

namespace Quindel::JuceQuindelLib::Testing
{
// A cleared ARGB image of the size, painted by the drawing.
juce::Image PaintInto(int width, int height, const std::function<void(juce::Graphics&)>& draw);
// The component's paint() into a cleared ARGB image of its size.
juce::Image PaintComponent(juce::Component& component);
// The component's PaintContent into a cleared ARGB image of its size.
juce::Image PaintContent(DeclarativeUI::SmartComponent& component);
// The pixel as 0xAARRGGBB, for readable failures.
juce::uint32 ArgbAt(const juce::Image& image, int x, int y);
// How many pixels of the ARGB image are not transparent.
int InkPixels(const juce::Image& image);
// The outline the typeface holds for one character, at height 1; empty when
// the typeface lacks the character.
juce::Path GlyphOutline(juce::Typeface& typeface, juce::juce_wchar character);
} // namespace Quindel::JuceQuindelLib::Testing
