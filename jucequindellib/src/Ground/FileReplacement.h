#pragma once

#include <string>
#include <system_error>

namespace Quindel::JuceQuindelLib::Ground
{
// Gives the file at path exactly these bytes, or leaves it as it was. A
// regular file (or a new one) is replaced by a temporary twin beside it once
// the twin is completely written; a twin that replaces an existing file is
// synced first, one that makes a new file is synced on its own only outside a
// FileSyncBatch. A new file never replaces one that appears at its path
// meanwhile: that one is then replaced as an existing file. A symbolic link
// keeps pointing at the replaced file. A device or pipe is written directly.
// When the first twin name was taken, a successful replacement removes the
// regular files that killed saves left under the twin names. False when any
// step fails or the path is a folder; error then names the cause.
bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::error_code& error);
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// Makes a new file at path with these bytes, as ReplaceFileContent makes one,
// for a path the caller found free. When something has taken the path by the
// time the file is placed, it stays untouched and error is
// std::errc::file_exists.
bool PlaceNewFileContent(const std::string& path, const std::string& bytes, std::error_code& error);

// Whether name is one of the twins a replacement writes beside a file:
// "<file>.saving<digits>". A twin is never a file of its own.
bool IsReplacementTwinName(const std::string& name);
} // namespace Quindel::JuceQuindelLib::Ground
