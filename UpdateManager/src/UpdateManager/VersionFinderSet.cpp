/*
 * Combines several finders into one: they run in the order they were added, and the first that
 * reports a version ends the search.
 */
#include "UpdateManager/VersionFinderSet.h"

#include "Log/CLog.h"
#include "UpdateManager/UpdateManagerConstants.h"

namespace Quindel::UpdateManager
{
void VersionFinderSet::Add(std::unique_ptr<VersionFinder> finder)
{
    mFinders.push_back(std::move(finder));
}

bool VersionFinderSet::Find(std::string& version, bool& itemFound)
{
    itemFound = false;
    version = kUnknownVersion;
    for (const std::unique_ptr<VersionFinder>& finder : mFinders)
    {
        bool found = false;
        const bool ok = finder->Find(version, found);
        // Once true it stays true: a file that the first rule finds without a version keeps the
        // answer from becoming not_installed.
        itemFound = itemFound || found;
        if (ok)
            return true;
    }
    if (!itemFound)
        version = kNotInstalledVersion;
    CSingleton<CLog>::GetInstance()->LogDebug("update_manager", "VersionFinderSet: Didn't find any version number.");
    return false;
}
} // namespace Quindel::UpdateManager
