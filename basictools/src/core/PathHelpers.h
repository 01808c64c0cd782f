#pragma once

#include "platform/KnownFolders.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Quindel
{
using KnownFolder = Platform::KnownFolder;

// Full path of the program or library file that holds this code, with a
// drive letter (where there is one) upper-cased.
std::string GetDyLibFullPath();

// Upper-cases the drive letter of a text of the form "x:\..." or "x:/...".
void NormalizeDriveLetter(std::string& path);

// True when the folder's path (no trailing separator) was written to out;
// out is left unchanged on failure.
bool GetKnownFolderPath(KnownFolder folder, std::string& out);

// The separator between folders, as a text.
std::string GetPathSeparator();

// The path without trailing "/" or "\" characters.
std::string RemoveTrailingSeparators(const std::string& path);

// The folder part of the path, without a trailing separator; "\" counts as
// a separator too and becomes the platform's one.
std::string GetParentFolder(const std::string& path);

// The path without its last extension; a dot inside a folder name is kept.
std::string RemoveExtension(const std::string& path);

// The part after the last separator.
std::string GetFileName(const std::string& path);

// True for a text that names one entry inside a folder: not empty, not "."
// nor "..", and holding no "/", "\" or NUL. Names that come from outside and
// become part of a path must pass it, or the path could leave its folder.
bool IsSinglePathComponent(const std::string& name);

// A copy of text with every occurrence of search replaced; a replacement is
// never searched again.
std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement);

// ReplaceAll into result, in one pass over text. False, with result cut
// short, as soon as the copy would grow longer than limit bytes.
bool ReplaceAllWithin(const std::string& text, const std::string& search, const std::string& replacement,
                      std::size_t limit, std::string& result);

// Appends the tokens of text to list. Character mode (whole false): the
// maximal runs of characters not among delimiters. Whole mode: the pieces
// between occurrences of the whole delimiter text, empty ones included.
void Split(const std::string& text, std::vector<std::string>& list, const std::string& delimiters, bool whole);
} // namespace Quindel
