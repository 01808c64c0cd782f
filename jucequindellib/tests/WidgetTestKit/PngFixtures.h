#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// The opaque colour of band k (from 1): distinct for every k up to 4096, so
// a painted pixel tells which band was drawn.
juce::Colour BandColour(int band);
// The band whose colour the pixel has; 0 when none has it.
int BandOfColour(juce::Colour colour, int bands);

// A strip of frames stacked from top to bottom, frame k filled with BandColour(k).
void WriteStrip(const std::string& path, int frames, int width, int frameHeight);
// An image of the colour whose corner squares of the size are fully transparent.
void WriteImageWithTransparentCorners(const std::string& path, int width, int height, juce::Colour colour, int corner);
// "1.png" ... count + ".png" in the folder, image k of BandColour(k).
void WriteNumberedFolder(const std::string& folder, int count, int width, int height);
// A key-image folder: "info.txt" with the text and each named PNG, image i
// (from 1, in the order given) of BandColour(i).
void WriteKeyFolder(const std::string& folder, const std::string& info, const std::vector<std::string>& images,
                    int width, int height);
} // namespace Quindel::JuceQuindelLib::Testing
