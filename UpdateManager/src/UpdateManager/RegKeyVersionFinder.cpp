/*
 * Finds a version in two steps: a registry value gives the folder, and the file below it gives the
 * version.
 */
#include "UpdateManager/RegKeyVersionFinder.h"

#include "Log/CLog.h"
#include "UpdateManager/FileVersion.h"
#include "UpdateManager/RegistryString.h"

#include <filesystem>

namespace Quindel::UpdateManager
{
RegKeyVersionFinder::RegKeyVersionFinder(const std::string& registryPath, const std::string& fileName,
                                         const std::string& subPath)
    : mFileName(fileName), mSubPath(subPath)
{
    // "HKEY_LOCAL_MACHINE\Software\X/Dir" splits into that key up to "X" and the value name "Dir".
    const std::size_t last = registryPath.find_last_of("/\\");
    mKeyPath = last == std::string::npos ? std::string() : registryPath.substr(0, last);
    mValueName = last == std::string::npos ? registryPath : registryPath.substr(last + 1);
}

bool RegKeyVersionFinder::Find(std::string& version, bool& itemFound)
{
    itemFound = false;
    std::string folder;
    if (!ReadRegistryString(mKeyPath, mValueName, folder))
        return false;
    // No separator is added: "C:\App" needs a sub path like "\bin\" to reach "C:\App\bin\a.exe".
    const std::string path = folder + mSubPath + mFileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error) || error)
        return false;
    // Set before the version is read, so a file that exists but gives no version returns false
    // with itemFound true.
    itemFound = true;
    const bool ok = ReadFileVersion(path, version);
    if (ok)
        CSingleton<CLog>::GetInstance()->LogDebug("update_manager", "RegKeyVersion: Found version ", version,
                                                  " for item ", mKeyPath, "/", mValueName);
    return ok;
}
} // namespace Quindel::UpdateManager
