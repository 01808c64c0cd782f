#pragma once

#include <optional>
#include <string>

namespace Quindel::UpdateManager
{
// The name an installer is stored under: the last segment of the address's
// path, percent-decoded. A name that could leave the download folder (empty,
// ".", "..", or holding "/", "\", ":" or a NUL) is refused with a "download"
// line, so that server data never chooses where a file goes.
std::optional<std::string> GetDownloadFileName(const std::string& address);
} // namespace Quindel::UpdateManager
