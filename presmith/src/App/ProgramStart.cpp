#include "App/ProgramStart.h"

#include "Log/CLog.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

#include <filesystem>

namespace Quindel
{
namespace
{
constexpr const char* kLogConfiguration = "log.conf";
constexpr const char* kLogOutput = "../conversion.log";

// The folder that holds "log.conf" becomes the resources folder and the
// logger writes beside it; without "log.conf" the logger stays as it is.
void SetUpResourcesAndLogger(Resources& resources, const std::string& developerFolder)
{
    resources.AddNewResourcesPath(developerFolder);
    std::string folder;
    if (!resources.FindFile(kLogConfiguration, folder, true))
        return;
    const std::string configuration = folder + kLogConfiguration;
    const std::string separator = GetPathSeparator();
    // Found through the current-folder entry, the bare name has no parent
    // folder; the resources folder is then the current folder, not the root.
    std::string parent = GetParentFolder(configuration);
    if (parent.empty())
        parent = std::filesystem::current_path().string();
    resources.SetResourcesFolder(parent + separator);
    // The resources folder ends in a separator; the doubled one reads as one.
    CSingleton<CLog>::GetInstance()->Configure(configuration, resources.GetResourcesFolder() + separator + kLogOutput);
}
} // namespace

int RunProgramStart(IStartSteps& steps)
{
    if (steps.UpdateIfNeeded())
        return 0;
    SetUpResourcesAndLogger(*CSingleton<Resources>::GetInstance(), steps.GetDeveloperResourcesFolder());
    steps.RunApplication();
    CSingleton<CLog>::GetInstance()->StopThread();
    CSingleton<CLog>::Kill();
    return 0;
}
} // namespace Quindel
