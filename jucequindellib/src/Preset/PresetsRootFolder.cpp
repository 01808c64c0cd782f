/*
 * Picks the folder the presets live in and returns its path. A "Quindel/Presets" folder under the
 * program data path wins if it exists; otherwise it is "preset" in the parent of the resources
 * folder, created when absent.
 */
#include "Preset/IPresetManager.h"

#include "Log/CLog.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <filesystem>
#include <system_error>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A status that cannot be read counts as missing.
bool FolderExists(const std::string& folder)
{
    // With an error_code the call returns false on failure instead of throwing.
    std::error_code error;
    return std::filesystem::exists(folder, error);
}
} // namespace

std::string IPresetManager::GetPresetsRootFolder()
{
    Resources& resources = *CSingleton<Resources>::GetInstance();
    const std::string separator = GetPathSeparator();
    std::string folder = resources.GetProgramDataPath() + separator + "Quindel" + separator + "Presets";
    if (!FolderExists(folder))
        folder = GetParentFolder(resources.GetResourcesFolder()) + "/preset";
    // Only the fallback is ever created. This overload throws on failure, so no path is returned
    // then.
    if (!FolderExists(folder))
        std::filesystem::create_directories(folder);
    CSingleton<CLog>::GetInstance()->LogInfo("description", "[CONF] Presets located on ", folder);
    return folder;
}
} // namespace Quindel::JuceQuindelLib
