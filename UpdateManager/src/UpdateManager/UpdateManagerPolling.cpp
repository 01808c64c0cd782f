// The update manager's periodic steps: download states turned into statuses,
// installers queued, and finished installs handled.
#include "UpdateManager/InstallThread.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManager.h"
#include "UpdateManager/UpdateManagerLog.h"

#include <algorithm>

namespace Quindel::UpdateManager
{
// Runs one case per product, chosen by the status at the start, then compares the status with that
// first value. A difference, such as DownloadInProgress turned into InstallerAvailable, gives one
// log line and one product event.
void UpdateManager::SetProductState()
{
    for (auto& [key, info] : mProducts)
    {
        Installer& installer = info.mInstaller;
        const int before = installer.GetStatus();
        switch (before)
        {
        case ProductStatus::DownloadInProgress:
            if (!StepDownload(key, info))
                continue;
            break;
        case ProductStatus::DownloadPaused:
        case ProductStatus::InstallerAvailable:
            installer.UpdateStatus(info.mDescription.mLocalVersion, info.mDescription.mVersion);
            break;
        case ProductStatus::InstallerStart:
            // Set before the hand-over: afterwards the install thread holds a pointer to the same
            // installer, and a later write here could overwrite its result.
            installer.SetStatus(ProductStatus::InstallInProgress);
            InstallThread::Install(&installer);
            break;
        // The status stays as it is, so the comparison below finds no change; the event is sent
        // from here instead, once per call until the status moves on.
        case ProductStatus::InstallComplete: NotifyProductChanged(key); break;
        case ProductStatus::UnsupportedOs: continue;
        default: break;
        }
        const int after = installer.GetStatus();
        if (after == before)
            continue;
        ManagerLog().LogInfo(kUpdateManagerCategory, "State for product ", key.first, " (", key.second,
                             ") switch from ", ProductStatusToString(before), " to ", ProductStatusToString(after));
        NotifyProductChanged(key);
    }
}

bool UpdateManager::StepDownload(const ProductKey& key, ProductInfo& info)
{
    if (!info.mDownloadState)
        return false;
    switch (info.mDownloadState->GetState())
    {
    case DownloadState::Idle: return true;
    case DownloadState::Downloading:
        // Sent at each step while the transfer runs. The status does not change, so a
        // half-finished download reports 0.5 without a product event.
        EventSource<DownloadProgressEvent>::Notify(
            DownloadProgressEvent{key.first, key.second, info.mDownloadState->GetProgress(), false});
        return true;
    case DownloadState::Stopped:
    case 3: info.mInstaller.SetStatus(ProductStatus::DownloadPaused); return true;
    case DownloadState::Verified: FinishDownload(key, info); return true;
    // SetProductState has no case for DownloadError, so polling leaves the product there;
    // LaunchDownload recognises the status and removes the files before it starts again.
    case DownloadState::DownloadFailed: info.mInstaller.SetStatus(ProductStatus::DownloadError); return true;
    default: return false;
    }
}

void UpdateManager::FinishDownload(const ProductKey& key, ProductInfo& info)
{
    Installer& installer = info.mInstaller;
    try
    {
        // The confirm file comes first: if it can't be written, the product goes to DownloadError
        // and no finished event is sent.
        installer.WriteConfirmFile(info.mDownloadState->GetChecksum());
    }
    catch (const std::exception& error)
    {
        // A read-only folder or a full disk: the periodic step goes on.
        ManagerLog().LogError("download", "Could not write the confirm file ", installer.GetConfirmFilePath().string(),
                              ": ", error.what());
        installer.SetStatus(ProductStatus::DownloadError);
        return;
    }
    // Has to precede the refresh below: while the status is DownloadInProgress, IsBusy would keep
    // UpdateStatuses from moving the installer to the new URL.
    installer.SetStatus(ProductStatus::InstallerAvailable);
    EventSource<DownloadProgressEvent>::Notify(DownloadProgressEvent{key.first, key.second, 100.0, true});
    // The description changed during the download.
    if (installer.GetUrl() != info.mDescription.mDownloadUrl)
        RefreshProduct(key);
}

void UpdateManager::ProcessCompletedInstall()
{
    InstallThread& thread = *InstallThread::GetInstance();
    if (!thread.HasFinished())
        return;
    const Installer* finished = thread.PopFinished();
    if (finished == nullptr)
        return;
    // The path identifies the product. It stays put during the install, because SetDownloadFolder
    // refuses a change and UpdateStatuses does not re-point busy installers.
    const auto found =
        std::find_if(mProducts.begin(), mProducts.end(),
                     [finished](const auto& product)
                     { return product.second.mInstaller.GetInstallerPath() == finished->GetInstallerPath(); });
    if (found == mProducts.end())
    {
        ManagerLog().LogError(kUpdateManagerCategory, " Could not find product information for ",
                              finished->GetInstallerPath().string(), " to process completed installer");
        return;
    }
    const ProductKey key = found->first;
    // Read before the refresh, whose state check may give the installer another status; the
    // outcome of the install would then be lost.
    const int finishedStatus = finished->GetStatus();
    ManagerLog().LogInfo(kUpdateManagerCategory, "Installation of ", found->second.mDescription.mName,
                         finished->GetInstallerPath().string(), " complete with status ",
                         ProductStatusToString(finishedStatus));
    NotifyProductChanged(key);
    RefreshProduct(key);
    const auto refreshed = mProducts.find(key);
    if (refreshed == mProducts.end())
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Product '", key.first, "' disapeared after install.");
        EventSource<InstallFinishedEvent>::Notify(InstallFinishedEvent{key.first, key.second, false});
        return;
    }
    // Both tests are needed: if the installer ends with InstallComplete but the new scan still
    // finds 1.0 while the server describes 1.1, the product is not UpToDate and the event reports
    // false.
    const bool success = finishedStatus == ProductStatus::InstallComplete &&
                         refreshed->second.mInstaller.GetStatus() == ProductStatus::UpToDate;
    EventSource<InstallFinishedEvent>::Notify(InstallFinishedEvent{key.first, key.second, success});
    ManagerLog().LogNotice(kUpdateManagerCategory, "Install of product '", key.second, "/", key.first, "' ",
                           success ? "succeeded" : "failed or was cancelled");
}
} // namespace Quindel::UpdateManager
