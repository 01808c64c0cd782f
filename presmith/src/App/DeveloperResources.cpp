/*
 * Finds the folder of the developer resources by appending fixed subfolders to a source tree root.
 * The root known at run time is tried first, and the one compiled in as QUINDEL_SOURCE_ROOT stands
 * in when that gives no directory.
 */
#include "App/DeveloperResources.h"

#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace Quindel
{
// With "/src" as root and "/" as separator this gives "/src/presmith/data/resources".
std::string BuildDeveloperResourcesFolder(const std::string& root)
{
    const std::string separator = GetPathSeparator();
    return root + separator + "presmith" + separator + "data" + separator + "resources";
}

std::string GetDeveloperResourcesFolder()
{
    const std::string folder = BuildDeveloperResourcesFolder(Resources::GetSourceTreeRoot());
#ifdef QUINDEL_SOURCE_ROOT
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // directory and leads to the fallback, which is returned unchecked.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return BuildDeveloperResourcesFolder(QUINDEL_SOURCE_ROOT);
#endif
    return folder;
}
} // namespace Quindel
