#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// Makes a typeface from a font file read whole into memory. The file's size,
// its reading and its content as a font are checked: a file that cannot be
// read completely, or whose bytes are no font, throws CException
// "Failed to open file " + path, and no typeface is made from it.
juce::Typeface::Ptr CreateTypefaceFromFile(const std::string& path, const char* place);

// Whether the file passes the checks of CreateTypefaceFromFile.
bool IsUsableFontFile(const std::string& path);
} // namespace Quindel::JuceQuindelLib
