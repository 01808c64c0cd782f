#pragma once

#include <cstddef>
#include <string>

namespace Quindel
{
// Keeps the bytes of the file-name character set (and of ":/\" when
// separators are allowed), in order, at most maxCount of them.
std::string FilterFileNameCharacters(const std::string& text, std::size_t maxCount, bool allowSeparators);
std::string FilterFileNameCharacters(const std::string& text, bool allowSeparators);

// A text filtered for use as one folder or file name of a save path. A result
// made only of dots, or emptied by the filter, is prefixed with "_" so that
// it can never name the folder itself or its parent.
std::string FilterPathComponent(const std::string& text, std::size_t maxCount);

// A preset's file name: as FilterPathComponent, and leading dots are dropped
// as bytes outside the set are, for a file whose name begins with "." is no
// preset to any listing (".Hidden Pad" gives "Hidden Pad", ".info" "info").
// A name made only of dots keeps the rule above ("_..").
std::string FilterPresetName(const std::string& text, std::size_t maxCount);
} // namespace Quindel
