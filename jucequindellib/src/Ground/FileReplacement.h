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
// The saving process holds an exclusive flock on its twin while it writes
// it. A successful replacement then removes the twins in the
// file's folder that no live save holds (left by killed saves): once per
// folder in a FileSyncBatch, at every replacement outside one. False when
// any step fails or the path is a folder; error then names the cause.
bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::error_code& error);
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// As ReplaceFileContent, for a file in a folder the machine's users share: a
// symbolic link at path is refused (error std::errc::too_many_symbolic_link_levels)
// and left as it is, never followed, as is a device, pipe or socket
// (std::errc::operation_not_supported).
bool ReplaceOwnFileContent(const std::string& path, const std::string& bytes, std::error_code& error);

// Makes a new file at path with these bytes, as ReplaceFileContent makes one,
// for a path the caller found free. When something has taken the path by the
// time the file is placed, it stays untouched and error is
// std::errc::file_exists.
bool PlaceNewFileContent(const std::string& path, const std::string& bytes, std::error_code& error);

// The path of the twin a replacement in this process gives the file at path
// at its attempt-th try: beside it, ".<file name>.<process id>-<attempt>.saving",
// the file name cut (at a character) so that the twin's name stays within
// the longest file name. Beginning with ".", it is no name a preset listing
// takes for a file of its own.
std::string ReplacementTwinPath(const std::string& path, int attempt);

// Whether name is a twin's of the form ReplacementTwinPath gives, of any
// process.
bool IsReplacementTwinName(const std::string& name);
} // namespace Quindel::JuceQuindelLib::Ground
