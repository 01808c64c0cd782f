#pragma once

#include <optional>
#include <string>

namespace Quindel::Platform
{
// The shell folders the program asks for by identity.
enum class KnownFolder
{
    ProgramData,
    ProgramFilesX86,
    ProgramFilesX64, // refused unless its override is set, as for a 32-bit program on 64-bit Windows
    Downloads,
    Desktop,
    Documents,
    RoamingAppData,
    Temp,
    Profile // the user's home folder
};

// Upper-case name used in the QUINDEL_FOLDER_<NAME> override variable.
const char* GetKnownFolderName(KnownFolder folder);

// The folder's path without a trailing separator, or nothing when it cannot be
// determined or does not exist.
std::optional<std::string> GetKnownFolder(KnownFolder folder);
} // namespace Quindel::Platform
