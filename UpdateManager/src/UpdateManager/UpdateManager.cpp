/*
 * Fills the product table and keeps each product's description and installer in step.
 * ProcessProductInfo stores the local versions and lets FetchDescription replace descriptions with
 * what the server sent; UpdateStatuses then derives each installer's URL, path and status from
 * them. A status update therefore has to follow ProcessProductInfo, as in AddProduct,
 * InitializeData and RefreshProduct. Entries are added or changed here but not erased, so
 * references into the table stay usable.
 */
#include "UpdateManager/UpdateManager.h"

#include "Log/CTiming.h"
#include "UpdateManager/AddressText.h"
#include "UpdateManager/DownloadFileName.h"
#include "UpdateManager/InstallThread.h"
#include "UpdateManager/ProductDescriptionFactory.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/ResourcesPath.h"
#include "UpdateManager/ResourcesResponse.h"
#include "UpdateManager/UpdateManagerConstants.h"
#include "UpdateManager/UpdateManagerLog.h"
#include "UpdateManager/Versions.h"
#include "core/PathHelpers.h"

#include <stdexcept>

namespace Quindel::UpdateManager
{
namespace
{
// A download or an install is using the installer's files: they are not
// re-pointed.
bool IsBusy(int status)
{
    // A paused download counts as busy too: it is to be resumed with the URL and path it was
    // started with.
    return status == ProductStatus::DownloadInProgress || status == ProductStatus::DownloadPaused ||
           status == ProductStatus::InstallerStart || status == ProductStatus::InstallInProgress;
}

// An update the running system is outside the platform range of cannot be
// installed here.
void ApplyPlatformTest(ProductInfo& info)
{
    // Only UpdateNeeded is replaced, so a product that is up to date or already downloading keeps
    // its status even on a system outside the range.
    if (info.mInstaller.GetStatus() == ProductStatus::UpdateNeeded && !IsPlatformSupported(info.mDescription))
        info.mInstaller.SetStatus(ProductStatus::UnsupportedOs);
}
} // namespace

UpdateManager::UpdateManager(const std::string& scannerPath, const std::string& server, const std::string& platform,
                             std::chrono::milliseconds requestTimeout)
    : mScanner(scannerPath), mServer(server), mPlatform(platform), mRequestTimeout(requestTimeout)
{
    ManagerLog().LogInfo(kUpdateManagerCategory, " Initialize UpdateManager");
    // While mDownloadFolder is empty, GetDownloadFilePath gives empty paths and LaunchDownload
    // refuses to start; SetDownloadFolder can supply a folder later.
    GetKnownFolderPath(KnownFolder::Downloads, mDownloadFolder);
}

UpdateManager::~UpdateManager()
{
    ManagerLog().LogInfo(kUpdateManagerCategory, " Terminate UpdateManager");
    // The install thread holds pointers into the table: it ends first.
    InstallThread::GetInstance();
    // Members are destroyed after this body, so the table and its installers still exist while the
    // thread is being ended.
    InstallThread::Kill();
}

void UpdateManager::ProcessProductInfo(const std::map<ProductKey, std::string>& products)
{
    const CTiming timing("ProcessProductInfo", true);
    ManagerLog().LogInfo(kUpdateManagerCategory, " Getting descriptions for all products");
    // A local copy, so a failed connection stops the requests of this call only. The loop still
    // runs on: with three products and a failure at the first, all three get their local version
    // but only one request is made.
    bool serverCheck = mServerCheck;
    HttpClient client(mRequestTimeout);
    for (const auto& [key, localVersion] : products)
    {
        // An existing entry keeps its installer and download state; only a new key constructs a
        // ProductInfo.
        const auto found = mProducts.try_emplace(key, key).first;
        ProductDescription& description = found->second.mDescription;
        description.mIdentifier = key.first;
        description.mKind = key.second;
        // Must be set before the fetch, which passes this version to the factory.
        description.mLocalVersion = localVersion;
        if (serverCheck)
            serverCheck = FetchDescription(key, found->second, client);
    }
}

bool UpdateManager::FetchDescription(const ProductKey& key, ProductInfo& info, HttpClient& client)
{
    const std::string& identifier = key.first;
    const std::string url = mServer + ResourcesPath(identifier, key.second, mPlatform, "latest");
    boost::property_tree::ptree answer;
    if (client.GetJson(url, answer))
    {
        const ResourcesResponse response(answer);
        // Filled apart from the record, so a refused answer leaves the previous description in
        // place.
        ProductDescription fresh;
        if (!response.IsValid())
            ManagerLog().LogWarning(kUpdateManagerCategory, " Could not get product information for ", identifier,
                                    ": invalid resource data");
        else if (!ProductDescriptionFactory().Create(identifier, key.second, info.mDescription.mLocalVersion,
                                                     response.GetResource(), fresh))
            ManagerLog().LogWarning(kUpdateManagerCategory, " Could not get product information for ", identifier,
                                    ": invalid description data");
        else
            info.mDescription = fresh;
        // True even for unusable data: the server was reached, so the next product is still worth
        // a request.
        return true;
    }
    if (client.GetState() == HttpClientState::ConnectionError)
    {
        ManagerLog().LogError(kUpdateManagerCategory, " Could not connect to resources server.");
        return false;
    }
    ManagerLog().LogError(kUpdateManagerCategory, " Could not get product information for ", identifier,
                          ": invalid response (no response or invalid json format");
    return true;
}

void UpdateManager::AddProduct(const ProductKey& key, const std::string& localVersion)
{
    ProcessProductInfo({{key, localVersion}});
    UpdateStatus(key);
}

void UpdateManager::InitializeData()
{
    ManagerLog().LogInfo(kUpdateManagerCategory, "Create update manager data");
    ProcessProductInfo(mScanner.CompleteScan());
    UpdateStatuses(mProducts.begin(), mProducts.end());
}

void UpdateManager::RefreshProduct(const ProductKey& key)
{
    std::string localVersion;
    // Software is searched for again on the system, which is how a finished install shows its new
    // version. Other kinds keep the stored version, and an unknown key of such a kind is ignored
    // without an event.
    if (key.second == kSoftwareKind)
    {
        localVersion = mScanner.Search(key.first).mVersion;
    }
    else
    {
        const auto found = mProducts.find(key);
        if (found == mProducts.end())
            return;
        localVersion = found->second.mDescription.mLocalVersion;
    }
    ProcessProductInfo({{key, localVersion}});
    UpdateStatus(key);
}

ProductInfo& UpdateManager::GetProductInfo(const ProductKey& key)
{
    const auto found = mProducts.find(key);
    if (found == mProducts.end())
        throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

void UpdateManager::UpdateStatus(const ProductKey& key)
{
    const auto found = mProducts.find(key);
    // A range of one entry; an unknown key does nothing, not even send the list event.
    if (found != mProducts.end())
        UpdateStatuses(found, std::next(found));
}

void UpdateManager::UpdateStatuses(Products::iterator first, Products::iterator last)
{
    for (auto product = first; product != last; ++product)
    {
        ProductInfo& info = product->second;
        Installer& installer = info.mInstaller;
        const ProductDescription& description = info.mDescription;
        const std::string& url = description.mDownloadUrl;
        const std::filesystem::path path = GetDownloadFilePath(url);
        if (installer.IsInitialised())
        {
            // A changed description or download folder makes the installer stale. A busy one keeps
            // its old URL and path for now; FinishDownload later compares the URLs and refreshes
            // the product.
            const bool stale = installer.GetUrl() != url || installer.GetInstallerPath() != path;
            if (stale && !IsBusy(installer.GetStatus()))
                installer.SetUrlAndPath(url, path);
            installer.UpdateStatus(description.mLocalVersion, description.mVersion);
            ApplyPlatformTest(info);
        }
        else
        {
            installer.Set(url, path, ProductStatus::Unknown, description.mLocalVersion, description.mVersion);
            ApplyPlatformTest(info);
            // Only the first set-up sends the product event here; for installers already set up,
            // listeners get just the list event below.
            NotifyProductChanged(product->first);
        }
    }
    PrintProductData();
    EventSource<ProductListChangedEvent>::Notify(ProductListChangedEvent());
}

bool UpdateManager::SetDownloadFolder(const std::string& path)
{
    if (path == mDownloadFolder)
        return true;
    for (const auto& product : mProducts)
    {
        const int status = product.second.mInstaller.GetStatus();
        if (status == ProductStatus::DownloadInProgress || status == ProductStatus::InstallerStart ||
            status == ProductStatus::InstallInProgress)
            return false;
    }
    mDownloadFolder = path;
    UpdateStatuses(mProducts.begin(), mProducts.end());
    return true;
}

std::filesystem::path UpdateManager::GetDownloadFilePath(const std::string& address) const
{
    // An empty folder has to end here, since joining it with a name would give a path relative to
    // the working directory.
    if (address.empty() || mDownloadFolder.empty())
        return std::filesystem::path();
    const std::optional<std::string> name = GetDownloadFileName(address);
    return name ? std::filesystem::path(mDownloadFolder) / *name : std::filesystem::path();
}

void UpdateManager::PrintProductData()
{
    if (!ManagerLog().IsEnabled(kUpdateManagerCategory, CLog::kDebug))
        return;
    ManagerLog().LogDebug(kUpdateManagerCategory, "  Local computed data:");
    for (const auto& [key, info] : mProducts)
        ManagerLog().LogDebug(kUpdateManagerCategory, "Data for ", info.mDescription.mName, ":",
                              "\n  URL:            ", WithoutUserInfo(info.mInstaller.GetUrl()),
                              "\n  SKU:            ", key.first, "\n  Type:           ", key.second,
                              "\n  Local version:  ", info.mDescription.mLocalVersion,
                              "\n  Latest Version: ", info.mDescription.mVersion,
                              "\n  Installer File: ", info.mInstaller.GetInstallerPath().string(),
                              "\n  Status:         ", ProductStatusToString(info.mInstaller.GetStatus()));
}

void UpdateManager::NotifyProductChanged(const ProductKey& key) const
{
    // The base must be named, since each EventSource base brings its own Notify and a plain call
    // would be ambiguous.
    EventSource<ProductChangedEvent>::Notify(ProductChangedEvent{key.first, key.second});
}
} // namespace Quindel::UpdateManager
