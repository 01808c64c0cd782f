#pragma once

#include <filesystem>

namespace Quindel::UpdateManager
{
// Copies a file, a link or a whole folder tree into the folder under its own
// name, replacing whatever lies there; files keep their permission bits.
// False when anything could not be removed or copied.
bool CopyToFolder(const std::filesystem::path& source, const std::filesystem::path& folder);
} // namespace Quindel::UpdateManager
