#include "UpdateManager/AutoUpdate.h"

#include "UpdateManager/AddressText.h"
#include "UpdateManager/CopyToFolder.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManager.h"
#include "UpdateManager/UpdateManagerConstants.h"
#include "UpdateManager/UpdateManagerLog.h"
#include "UpdateManager/Versions.h"
#include "core/PathHelpers.h"
#include "platform/PrivateFolder.h"
#include "platform/Process.h"

#include <filesystem>
#include <stdexcept>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kUpdaterFileName = "updater.exe";
constexpr const char* kMakerFolder = "Quindel";
constexpr const char* kTemporaryFolder = "temp";
constexpr const char* kUnknownProduct = "unknown product";

// The command line as the updater is handed it: its own path, the product,
// the server, then after "--" the program to restart and its arguments.
std::vector<std::string> HandOverArguments(const std::string& updaterPath, const std::string& productId,
                                           const std::string& server, const std::string& relaunchPath,
                                           const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments{updaterPath, "--product-sku", productId, "--server", server, "--", relaunchPath};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// The same as one line for the log: paths and relaunch arguments quoted, the
// server without its user part.
std::string CommandLineText(const std::vector<std::string>& arguments)
{
    constexpr std::size_t kServerArgument = 4;
    constexpr std::size_t kFirstRelaunchArgument = 6;
    std::string text;
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        std::string shown = arguments[index];
        if (index == 0 || index >= kFirstRelaunchArgument)
            shown = QuoteArgument(shown);
        else if (index == kServerArgument)
            shown = WithoutUserInfo(shown);
        text += (index == 0 ? "" : " ") + shown;
    }
    return text;
}

void LogFailure(const char* message)
{
    ManagerLog().LogError(kUpdateManagerCategory, message);
}
} // namespace

std::string QuoteArgument(const std::string& text)
{
    return text.empty() ? std::string(1, '"') : Installer::QuoteArgument(text);
}

AutoUpdate::AutoUpdate(const std::string& productName, const std::string& productId, const std::string& installFolder,
                       const std::string& currentVersion, const std::string& server, std::chrono::milliseconds timeout)
    : mProductId(productId), mProductName(productName), mServer(server), mInstallFolder(installFolder),
      mProductInfo(ProductKey(kUnknownProduct, ""))
{
    const std::uint64_t current = ParseVersion(currentVersion);
    {
        UpdateManager manager("", server, kWindowsPlatform, timeout);
        const ProductKey key(productId, kSoftwareKind);
        manager.AddProduct(key, currentVersion);
        try
        {
            mProductInfo = manager.GetProductInfo(key);
            const std::uint64_t latest = ParseVersion(mProductInfo.mDescription.mVersion);
            mUpdateAvailable = latest > current && mProductInfo.mInstaller.GetStatus() != ProductStatus::UnsupportedOs;
        }
        catch (const std::out_of_range&)
        {
        }
    }
    const std::string separator = GetPathSeparator();
    if (mInstallFolder.empty() || mInstallFolder.back() != separator.back())
        mInstallFolder += separator;
}

bool AutoUpdate::Launch(const std::string& relaunchPath, const std::vector<std::string>& arguments)
{
    std::string temporaryFolder;
    if (!PrepareUpdater(mInstallFolder + kUpdaterFileName, temporaryFolder))
    {
        LogFailure("Aborting Auto Update.");
        return false;
    }
    const std::string updaterPath = temporaryFolder + GetPathSeparator() + kUpdaterFileName;
    const std::vector<std::string> handOver =
        HandOverArguments(updaterPath, mProductId, mServer, relaunchPath, arguments);
    ManagerLog().LogDebug(kUpdateManagerCategory, "Handing over to ", CommandLineText(handOver));
    // Each element reaches the updater as one argument, exactly as it stands.
    Platform::ReplaceProcess(updaterPath, handOver);
    LogFailure("Failed to launch the Auto Update.");
    return true;
}

bool AutoUpdate::PrepareUpdater(const std::string& updaterSource, std::string& temporaryFolder) const
{
    std::error_code error;
    if (!std::filesystem::exists(updaterSource, error))
    {
        LogFailure(error ? "Failed to copy updater to data." : "Updater tool not found.");
        return false;
    }
    std::string data;
    std::string reason = "no ProgramData folder";
    const std::string separator = GetPathSeparator();
    const std::string below = separator + kMakerFolder + separator + mProductName + separator + kTemporaryFolder;
    // The copy is run: it must lie in a folder no other user can change.
    if (!GetKnownFolderPath(KnownFolder::ProgramData, data) || !Platform::EnsurePrivateFolder(data + below, reason))
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, "Temporary folder refused: ", reason);
        LogFailure("Failed to copy updater to data.");
        return false;
    }
    temporaryFolder = data + below;
    return CopyToFolder(updaterSource, temporaryFolder);
}
} // namespace Quindel::UpdateManager
