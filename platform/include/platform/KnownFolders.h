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
    Downloads,
    Desktop,
    Documents,
    RoamingAppData,
    Temp
};

// Upper-case name used in the QUINDEL_FOLDER_<NAME> override variable.
const char* GetKnownFolderName(KnownFolder folder);

// The folder's path without a trailing separator, or nothing when it cannot be
// determined or does not exist.
std::optional<std::string> GetKnownFolder(KnownFolder folder);
} // namespace Quindel::Platform
