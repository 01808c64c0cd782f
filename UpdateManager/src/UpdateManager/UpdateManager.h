#pragma once

#include "UpdateManager/EventSource.h"
#include "UpdateManager/ProductInfo.h"
#include "UpdateManager/ProductKey.h"
#include "UpdateManager/ProductScanner.h"
#include "UpdateManager/UpdateEvents.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace Quindel::UpdateManager
{
// Keeps the products to watch: their installed version, the latest release
// the update server describes, and their status through download,
// verification and installation. Used from one thread only; its events fire
// synchronously on that thread. Users register on the event source of the
// type they want.
class UpdateManager : public EventSource<ProductListChangedEvent>,
                      public EventSource<ProductChangedEvent>,
                      public EventSource<DownloadProgressEvent>,
                      public EventSource<InstallFinishedEvent>
{
public:
    // server: a host, optionally with ":" and a port. An empty scanner path
    // gives a definition without products. Each request to the server must
    // end within the time-out.
    UpdateManager(const std::string& scannerPath, const std::string& server, const std::string& platform,
                  std::chrono::milliseconds requestTimeout = std::chrono::seconds(10));
    // Ends the process-wide install thread, then frees the products.
    ~UpdateManager() override;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    void AddProduct(const ProductKey& key, const std::string& localVersion);
    void InitializeData();
    // Creates or updates the products and fetches their descriptions, one
    // HTTP client for all; a failed connection ends the requests of the call.
    void ProcessProductInfo(const std::map<ProductKey, std::string>& products);
    // Throws std::out_of_range for an unknown key.
    ProductInfo& GetProductInfo(const ProductKey& key);
    void RefreshProduct(const ProductKey& key);
    bool LaunchDownload(const ProductKey& key, bool force);
    void LaunchAllDownloads();
    bool StopDownload(const ProductKey& key, bool wait);
    bool IsDownloading(const ProductKey& key) const;
    bool CleanUpInstall(const ProductKey& key);
    bool LaunchInstall(const ProductKey& key, bool silent);
    // One periodic step over all products.
    void SetProductState();
    // Handles one installer the install thread has finished.
    void ProcessCompletedInstall();
    // Refused while a download or an install is under way.
    bool SetDownloadFolder(const std::string& path);
    void SetServerCheckEnabled(bool enabled) { mServerCheck = enabled; }
    void PrintProductData();
    // The download folder joined with the address's file name; empty when the
    // folder is unknown or the name is refused.
    std::filesystem::path GetDownloadFilePath(const std::string& address) const;

    void AddProduct(const std::string& identifier, const std::string& kind, const std::string& localVersion)
    {
        AddProduct(ProductKey(identifier, kind), localVersion);
    }
    ProductInfo& GetProductInfo(const std::string& identifier, const std::string& kind)
    {
        return GetProductInfo(ProductKey(identifier, kind));
    }
    void RefreshProduct(const std::string& identifier, const std::string& kind)
    {
        RefreshProduct(ProductKey(identifier, kind));
    }
    bool LaunchDownload(const std::string& identifier, const std::string& kind, bool force)
    {
        return LaunchDownload(ProductKey(identifier, kind), force);
    }
    bool StopDownload(const std::string& identifier, const std::string& kind, bool wait)
    {
        return StopDownload(ProductKey(identifier, kind), wait);
    }
    bool IsDownloading(const std::string& identifier, const std::string& kind) const
    {
        return IsDownloading(ProductKey(identifier, kind));
    }
    bool CleanUpInstall(const std::string& identifier, const std::string& kind)
    {
        return CleanUpInstall(ProductKey(identifier, kind));
    }
    bool LaunchInstall(const std::string& identifier, const std::string& kind, bool silent)
    {
        return LaunchInstall(ProductKey(identifier, kind), silent);
    }

private:
    using Products = std::map<ProductKey, ProductInfo>;

    // Points the installers of the range at their current files and runs
    // their state check; then the dump and the list event.
    void UpdateStatuses(Products::iterator first, Products::iterator last);
    void UpdateStatus(const ProductKey& key);
    // The fetch of one product's description into its record; false when
    // the server could not be reached.
    bool FetchDescription(const ProductKey& key, ProductInfo& info, HttpClient& client);
    // The download step of a product at status 3; false to skip the product.
    bool StepDownload(const ProductKey& key, ProductInfo& info);
    void FinishDownload(const ProductKey& key, ProductInfo& info);
    bool PrepareDownloadFolder(const std::filesystem::path& installerPath) const;
    void NotifyProductChanged(const ProductKey& key) const;

    ProductScanner mScanner;
    std::string mServer;
    Products mProducts;
    bool mServerCheck = true;
    std::string mPlatform;
    std::string mDownloadFolder;
    std::chrono::milliseconds mRequestTimeout;
};
} // namespace Quindel::UpdateManager
