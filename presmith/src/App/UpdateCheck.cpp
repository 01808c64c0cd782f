/*
 * Decides at start-up whether the program gives way to the updater. It builds a check through the
 * given factory, asks it for a newer version and, if there is one, launches the updater with this
 * program's own path for the restart.
 */
#include "App/UpdateCheck.h"

#include "App/ProgramVersion.h"
#include "Log/CLog.h"
#include "UpdateManager/DefaultUpdateServer.h"
#include "core/PathHelpers.h"

#include <juce_core/juce_core.h>

namespace Quindel
{
namespace
{
constexpr const char* kProductName = "Presmith";
constexpr const char* kProductId = "presmith-updater";

// The maker's folder and the product's under the install root; without that
// root the rest stands alone.
std::string GetInstallFolder()
{
    std::string root;
    GetKnownFolderPath(KnownFolder::ProgramFilesX86, root);
    const std::string separator = GetPathSeparator();
    return root + separator + "Quindel" + separator + kProductName + separator;
}
} // namespace

bool UpdateIfNeeded(const AutoUpdateFactory& makeAutoUpdate)
{
    // The factory must not be empty or return null, as the result is used unchecked.
    const std::unique_ptr<IAutoUpdate> update = makeAutoUpdate(
        kProductName, kProductId, GetInstallFolder(), kProgramVersion, UpdateManager::GetDefaultUpdateServer());
    if (!update->IsUpdateAvailable())
        return false;
    const std::string program =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
    // A successful launch replaces the process, so the code from here on runs only after a
    // failure. Just the unprepared updater is logged; either way the caller gets true and ends the
    // program.
    if (!update->Launch(program, {}))
        CSingleton<CLog>::GetInstance()->LogError("update", "Update tool is missing");
    return true;
}
} // namespace Quindel
