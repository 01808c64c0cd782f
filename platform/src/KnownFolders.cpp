/*
 * Finds a folder's path from the environment. The override variable is asked first, then a default
 * built from the XDG variables, TMPDIR, HOME or a fixed path; whichever path results must be an
 * existing folder. Among the helpers an empty string stands for "not known", and GetKnownFolder
 * turns it into an empty optional.
 */
#include "platform/KnownFolders.h"

#include <cstdlib>
#include <sys/stat.h>

namespace Quindel::Platform
{
namespace
{
std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    return EnvironmentValue("HOME");
}

std::string WithFallback(const char* variable, const std::string& fallback)
{
    std::string value = EnvironmentValue(variable);
    // A variable set to an empty text counts as unset.
    return value.empty() ? fallback : value;
}

std::string DefaultLocation(KnownFolder folder)
{
    const std::string home = HomeFolder();
    switch (folder)
    {
    case KnownFolder::ProgramData:
        // The variable works even when HOME is not set. The test on home keeps an empty one from
        // giving "/.local/share" under the root; the cases below guard against the same.
        return WithFallback("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
    case KnownFolder::ProgramFilesX86: return "/opt";
    case KnownFolder::ProgramFilesX64: return std::string();
    case KnownFolder::Downloads: return home.empty() ? std::string() : home + "/Downloads";
    case KnownFolder::Desktop: return home.empty() ? std::string() : home + "/Desktop";
    case KnownFolder::Documents: return home.empty() ? std::string() : home + "/Documents";
    case KnownFolder::RoamingAppData:
        return WithFallback("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    case KnownFolder::Temp: return WithFallback("TMPDIR", "/tmp");
    case KnownFolder::Profile: return home;
    }
    return std::string();
}

bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows links, so a link to a folder passes.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSeparators(std::string path)
{
    // The length test keeps the root "/" itself, while "/tmp//" becomes "/tmp".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

const char* GetKnownFolderName(KnownFolder folder)
{
    switch (folder)
    {
    case KnownFolder::ProgramData: return "PROGRAMDATA";
    case KnownFolder::ProgramFilesX86: return "PROGRAMFILESX86";
    case KnownFolder::ProgramFilesX64: return "PROGRAMFILESX64";
    case KnownFolder::Downloads: return "DOWNLOADS";
    case KnownFolder::Desktop: return "DESKTOP";
    case KnownFolder::Documents: return "DOCUMENTS";
    case KnownFolder::RoamingAppData: return "ROAMINGAPPDATA";
    case KnownFolder::Temp: return "TEMP";
    case KnownFolder::Profile: return "PROFILE";
    }
    return "";
}

std::optional<std::string> GetKnownFolder(KnownFolder folder)
{
    const std::string variable = std::string("QUINDEL_FOLDER_") + GetKnownFolderName(folder);
    std::string path = EnvironmentValue(variable.c_str());
    if (path.empty())
        path = DefaultLocation(folder);
    // An override that names no existing folder ends here with nothing; the default is not tried
    // in its place.
    if (path.empty() || !IsFolder(path))
        return std::nullopt;
    return WithoutTrailingSeparators(path);
}
} // namespace Quindel::Platform
