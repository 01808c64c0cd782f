/*
 * Works out from the path of the UI description which resource folders belong to an instrument and
 * registers them with the Resources singleton. Without an instrument name the description's own
 * folder is added; with one, two folders are derived by climbing from the description and going
 * down again by name.
 */
#include "Builder/UIBuilder.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "Preset/PresetProducts.h"
#include "Resources/Resources.h"
#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kInitLog = "init";
constexpr const char* kDataFolder = "data";
constexpr const char* kResourcesFolder = "resources";

// A name that would lead a path out of the product tree is no folder name.
bool IsPlainFolderName(const std::string& name)
{
    // Both kinds of slash count on every platform, and two dots are refused anywhere, so "a..b"
    // fails too.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder + GetPathSeparator() + name;
}
} // namespace

// False means the name was refused and no folder was added. The folders are not checked for
// existence here.
bool UIBuilder::AddResourceFolders(const std::string& instrumentFolder) const
{
    Resources& resources = *CSingleton<Resources>::GetInstance();
    const std::string descriptionFolder = GetParentFolder(mDescriptionPath);
    if (instrumentFolder.empty())
    {
        resources.AddNewResourcesPath(descriptionFolder);
        return true;
    }
    if (!IsPlainFolderName(instrumentFolder))
    {
        Ground::Log().LogError(Ground::kGuiLog, "[BuildUI Slot] Instrument folder name refused : ", instrumentFolder);
        return false;
    }
    // From /apps/Host/data/slots/A/resources/ui.xml this climbs to /apps/Host/data/slots, so
    // folder B has its own resources in /apps/Host/data/slots/B/resources.
    const std::string instrumentsFolder = GetParentFolder(GetParentFolder(descriptionFolder));
    const std::string ownResources = Join(Join(instrumentsFolder, instrumentFolder), kResourcesFolder);
    const std::string above = GetParentFolder(instrumentsFolder);
    // A data folder above the instruments folder adds one level to climb, to /apps/Host in that
    // example. The sibling product is then named by its identifier and has its resources under
    // data; otherwise it is named by the instrument folder itself, as in /apps/B/resources.
    const bool dataLayout = GetFileName(above) == kDataFolder;
    const std::string productFolder = dataLayout ? GetParentFolder(above) : above;
    Ground::Log().LogNotice(Ground::kGuiLog, "[BuildUI Slot] Tonarium Product Folder : ", productFolder);
    const std::string productsFolder = GetParentFolder(productFolder);
    const std::string instrumentResources =
        dataLayout
            ? Join(Join(Join(productsFolder, GetInstrumentIdentifier(GetInstrumentIdFromFolderName(instrumentFolder))),
                        kDataFolder),
                   kResourcesFolder)
            : Join(Join(productsFolder, instrumentFolder), kResourcesFolder);
    Ground::Log().LogNotice(kInitLog, "[BuildUI Slot] Tonarium : instrument_resources_path : ", instrumentResources);
    resources.AddNewResourcesPath(instrumentResources);
    resources.AddNewResourcesPath(ownResources);
    return true;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
