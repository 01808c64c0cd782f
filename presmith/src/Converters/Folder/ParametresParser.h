#pragma once

#include "Converters/Folder/ILegacyHooks.h"
#include "Converters/Folder/LegacyTextFile.h"

#include <map>
#include <string>

namespace Quindel
{
// The value text of a line before its value is read.
inline constexpr const char* kNotInitialisedText = "PRECONVNOINIT";
// Counts above this cannot come from an old preset; refused like a failed allocation.
inline constexpr float kMaxArrayElements = 16777216.0f;

struct ParsedValues
{
    std::map<std::string, float>& parameters;
    std::map<std::string, std::string>& texts;
};

// Turns the words of one "Parametres" file into parameter and text values.
// lines may grow (the extra-word rule of arrays). A split part, an array
// count or element that is no number throws std::invalid_argument or
// std::out_of_range; a negative or huge count throws std::bad_alloc.
// Returns how many values were read and stored (a value that is no number,
// or an ignored parameter, does not count).
std::size_t ParseParametres(LegacyLines& lines, ILegacyHooks& hooks, const ParsedValues& values);
} // namespace Quindel
