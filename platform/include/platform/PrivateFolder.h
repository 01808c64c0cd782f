#pragma once

#include <string>

namespace Quindel::Platform
{
// Makes sure that the folder exists and that no other user can change what
// lies in it: a missing folder is created (with its missing parents) with mode
// 0700; an existing one must be a real folder (not a link) owned by the user
// and writable neither by its group nor by others. Returns false with the
// reason in error otherwise.
bool EnsurePrivateFolder(const std::string& path, std::string& error);
} // namespace Quindel::Platform
