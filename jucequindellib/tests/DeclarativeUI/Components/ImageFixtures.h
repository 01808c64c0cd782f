#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// Writes the image as a PNG file, creating its folders.
void WriteImage(const std::string& path, const juce::Image& image);
// A PNG file of one colour.
void WritePng(const std::string& path, int width, int height, juce::Colour colour);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
