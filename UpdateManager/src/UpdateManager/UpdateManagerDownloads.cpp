// The update manager's download and install requests.
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManager.h"
#include "UpdateManager/UpdateManagerLog.h"

namespace Quindel::UpdateManager
{
namespace
{
// "name (kind/identifier)", as the download lines name a product.
std::string Describe(const ProductKey& key, const ProductInfo& info)
{
    return info.mDescription.mName + " (" + key.second + "/" + key.first + ")";
}

bool MayDownload(int status)
{
    return status == ProductStatus::UpdateNeeded || status == ProductStatus::DownloadPaused ||
           status == ProductStatus::DownloadError;
}
} // namespace

// Refreshes the status, cleans up if needed, tests status and path, and only then starts the
// transfer. With force the status test is skipped, so any status will do. False means that no
// transfer was started, though a cleanup may already have removed files.
bool UpdateManager::LaunchDownload(const ProductKey& key, bool force)
{
    const auto found = mProducts.find(key);
    if (found == mProducts.end())
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Could not find product info for ", key.first,
                              " while launching download");
        return false;
    }
    ProductInfo& info = found->second;
    Installer& installer = info.mInstaller;
    // The state check turns a download error into a paused download; the
    // error is noted first, so that a rejected file is removed instead of
    // being resumed and rejected again.
    const bool failed = installer.GetStatus() == ProductStatus::DownloadError;
    installer.UpdateStatus(info.mDescription.mLocalVersion, info.mDescription.mVersion);
    if (force || failed)
        CleanUpInstall(key);
    if (!force && !MayDownload(installer.GetStatus()))
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, " Attempt to launch download for ", Describe(key, info),
                                " but status is ", ProductStatusToString(installer.GetStatus()));
        return false;
    }
    const std::filesystem::path path = installer.GetInstallerPath();
    if (path.empty())
    {
        // An unknown download folder or a refused file name: nothing is written.
        ManagerLog().LogError(kUpdateManagerCategory, " Can't launch download for ", Describe(key, info),
                              ": no installer file path in download folder '", mDownloadFolder, "'");
        return false;
    }
    if (!PrepareDownloadFolder(path))
        return false;
    ManagerLog().LogInfo(kUpdateManagerCategory, " Launch download for ", Describe(key, info));
    // The downloaded size is read after any cleanup, because the removal changes how much of the
    // file is on disk.
    info.mDownloadState->Download(DownloaderBackgrounder::Data{
        installer.GetUrl(), path.string(), info.mDescription.mChecksum,
        static_cast<std::int64_t>(info.mDescription.mSize), installer.GetDownloadedSize()});
    // From here SetProductState follows the product through StepDownload. The status is set after
    // all the refusals above, so none of them leaves a product waiting for a transfer that did not
    // start.
    installer.SetStatus(ProductStatus::DownloadInProgress);
    return true;
}

bool UpdateManager::PrepareDownloadFolder(const std::filesystem::path& installerPath) const
{
    const std::filesystem::path folder = installerPath.parent_path();
    try
    {
        // Creates at most the last level: for D:/Data/Updates, the folder Updates is made if
        // D:/Data is a directory. These calls throw on a system error, which the handler turns
        // into a logged refusal.
        if (!std::filesystem::exists(folder) && std::filesystem::is_directory(folder.parent_path()) &&
            !std::filesystem::create_directory(folder))
        {
            ManagerLog().LogError(kUpdateManagerCategory, "Can't create download dir '", folder.string(), "'.");
            return false;
        }
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Can't create download dir '", folder.string(),
                              "': ", error.what());
        return false;
    }
    return true;
}

void UpdateManager::LaunchAllDownloads()
{
    // A product that is refused does not end the loop. LaunchDownload neither adds nor erases
    // entries, so the iteration stays valid.
    for (const auto& product : mProducts)
        LaunchDownload(product.first, false);
}

bool UpdateManager::StopDownload(const ProductKey& key, bool wait)
{
    const auto found = mProducts.find(key);
    if (found == mProducts.end())
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Could not find product info for ", key.first,
                              " while stopping download");
        return false;
    }
    ManagerLog().LogInfo(kUpdateManagerCategory, "Stop download for ", found->second.mDescription.mName, " (",
                         key.first, ")");
    // The result says that the product is known, not that a download was running. The installer's
    // status is left alone; SetProductState sets DownloadPaused once the download state reports
    // the stop.
    found->second.mDownloadState->Stop(wait);
    return true;
}

bool UpdateManager::IsDownloading(const ProductKey& key) const
{
    const auto found = mProducts.find(key);
    // Asks the download state, not the installer's status: between the end of a transfer and the
    // next SetProductState call, the status is still DownloadInProgress while this returns false.
    return found != mProducts.end() && found->second.mDownloadState->GetState() == DownloadState::Downloading;
}

bool UpdateManager::CleanUpInstall(const ProductKey& key)
{
    try
    {
        // Stops with wait set, so that the transfer is not still writing to the file being
        // removed. Success also proves that the key is known, so at() below finds it.
        if (!StopDownload(key, true))
            return false;
        ProductInfo& info = mProducts.at(key);
        // Removing a file that does not exist is no error, so a product without files still
        // succeeds. A real failure throws, which skips the remaining steps and returns false.
        std::filesystem::remove(info.mInstaller.GetInstallerPath());
        std::filesystem::remove(info.mInstaller.GetConfirmFilePath());
        info.mInstaller.UpdateStatus(info.mDescription.mLocalVersion, info.mDescription.mVersion);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool UpdateManager::LaunchInstall(const ProductKey& key, bool silent)
{
    const auto found = mProducts.find(key);
    if (found == mProducts.end())
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, "Could not find product info for ", key.first,
                                " while launching install");
        return false;
    }
    ProductInfo& info = found->second;
    if (info.mInstaller.GetStatus() != ProductStatus::InstallerAvailable)
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, "Attempt to launch installer for ", info.mDescription.mName,
                                " (", key.first, ") but installer is not available.");
        return false;
    }
    ManagerLog().LogInfo(kUpdateManagerCategory, "Launch download for ", info.mDescription.mName, " (", key.first, ")");
    info.mInstaller.SetSilent(silent);
    info.mInstaller.SetExpectedChecksum(info.mDescription.mChecksum);
    // Only marks the product: the next SetProductState call hands the installer to the install
    // thread. Silent mode and checksum have to be in place by then.
    info.mInstaller.SetStatus(ProductStatus::InstallerStart);
    return true;
}
} // namespace Quindel::UpdateManager
