/*
 * Finds a product's version in the version record of one file, reporting separately whether the
 * file exists and whether a version could be read from it.
 */
#include "UpdateManager/FileVersionFinder.h"

#include "Log/CLog.h"
#include "UpdateManager/FileVersion.h"
#include "UpdateManager/PathPlaceholders.h"

namespace Quindel::UpdateManager
{
FileVersionFinder::FileVersionFinder(const std::string& path) : mPath(ExpandPathPlaceholders(path)) {}

bool FileVersionFinder::Find(std::string& version, bool& itemFound)
{
    std::error_code error;
    itemFound = std::filesystem::exists(mPath, error);
    if (error)
    {
        itemFound = false;
        return false;
    }
    if (!itemFound)
        return false;
    // itemFound stays true when this fails, which tells a file without a version record from a
    // missing one.
    const bool ok = ReadFileVersion(mPath.string(), version);
    if (ok)
        CSingleton<CLog>::GetInstance()->LogDebug("update_manager", "FileVersion: Found version ", version,
                                                  " for item ", mPath.string());
    return ok;
}
} // namespace Quindel::UpdateManager
