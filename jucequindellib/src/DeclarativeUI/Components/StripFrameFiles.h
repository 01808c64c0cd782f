#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The file of frame i of the strip at path: the path before its extension,
// then i, then ".png".
std::string StripFrameFileName(const std::string& path, unsigned frame);

// Cuts an image of frames stacked from the top into one PNG file per frame,
// frame i (from 1) being rows (i - 1) * h to i * h - 1 with h = image height
// / frame count. Each file is written beside its target first and renamed
// over it, so an old, longer file never leaves bytes behind. The number of
// files written.
unsigned WriteStripFrameFiles(const juce::Image& strip, unsigned frameCount, const std::string& path);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
