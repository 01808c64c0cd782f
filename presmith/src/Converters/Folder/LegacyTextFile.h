#pragma once

#include <string>
#include <vector>

namespace Quindel
{
using LegacyLine = std::vector<std::string>;
using LegacyLines = std::vector<LegacyLine>;

// When the text's last character is NUL, removes it.
void RemoveTrailingNul(std::string& text);

// Splits at space, tab, line feed, vertical tab, form feed and carriage return.
LegacyLine SplitWords(const std::string& text);

// Reads a file as Windows text mode gives it: lines end at LF, a CR right
// before the LF is not part of the line, a last line without LF counts.
// False when the path cannot be opened as a file (a folder cannot).
bool ReadTextLines(const std::wstring& path, std::vector<std::string>& lines);

// The first line of a name file, one trailing NUL removed; empty for an empty file.
bool ReadFirstLine(const std::wstring& path, std::string& line);

// "Parametres": header lines skipped, every other line's words (also none);
// other bytes than white space, control bytes too, stay inside the words.
// False when the path cannot be opened as a file.
bool ReadParametresLines(const std::wstring& path, LegacyLines& lines);
} // namespace Quindel
