#pragma once

#include "UpdateManager/ProductInfo.h"

#include <chrono>
#include <string>
#include <vector>

namespace Quindel::UpdateManager
{
// The start-up check of a program: whether the update server offers a newer
// build of it, and the hand-over to the updater, which replaces the process.
class AutoUpdate
{
public:
    // Asks the server synchronously with a manager of its own, for no longer
    // than the time-out; problems with the server or its answer leave no
    // update available.
    AutoUpdate(const std::string& productName, const std::string& productId, const std::string& installFolder,
               const std::string& currentVersion, const std::string& server,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
    AutoUpdate(const AutoUpdate&) = delete;
    AutoUpdate& operator=(const AutoUpdate&) = delete;

    bool IsUpdateAvailable() const { return mUpdateAvailable; }
    std::string GetLatestVersion() const { return mProductInfo.mDescription.mVersion; }
    std::string GetReleaseNotesUrl() const { return mProductInfo.mDescription.mReleaseNotesUrl; }
    // Ends with exactly one separator.
    const std::string& GetInstallFolder() const { return mInstallFolder; }

    // Copies the updater out of the install folder and replaces the process
    // with it, which restarts relaunchPath with the arguments once the update
    // is installed. Does not return when that works; false when the updater
    // could not be prepared, true when the replacement failed.
    bool Launch(const std::string& relaunchPath, const std::vector<std::string>& arguments);
    // Copies the updater into the program's private temporary folder under
    // ProgramData, which it names in temporaryFolder.
    bool PrepareUpdater(const std::string& updaterSource, std::string& temporaryFolder) const;

private:
    std::string mProductId;
    std::string mProductName;
    std::string mServer;
    bool mUpdateAvailable = false;
    std::string mInstallFolder;
    ProductInfo mProductInfo;
};

// The argument between double quotes for a command line: one is put in front
// unless it begins with one, one at the end unless it then ends with one
// (so an empty text becomes a single quote). Nothing inside is escaped.
std::string QuoteArgument(const std::string& text);
} // namespace Quindel::UpdateManager
