#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Quindel::UpdateManager
{
// A product's installer: where it comes from and lies on disk, and the
// product's status. Its state check decides from versions and files whether
// the product is up to date, needs an update, has a partial download or a
// verified installer; Run executes a verified installer on the install thread.
class Installer
{
public:
    Installer();
    Installer(const std::string& url, const std::filesystem::path& path, int status, const std::string& localVersion,
              const std::string& latestVersion);
    Installer(const std::string& url, const std::filesystem::path& path, int status);
    virtual ~Installer() = default;
    // A product record's copy carries its own installer with the same data.
    Installer(const Installer& other);
    Installer& operator=(const Installer& other);

    void Set(const std::string& url, const std::filesystem::path& path, int status, const std::string& localVersion,
             const std::string& latestVersion);
    void SetUrlAndPath(const std::string& url, const std::filesystem::path& path);
    // The state check; a running download (status 3) is never disturbed.
    void UpdateStatus(const std::string& localVersion, const std::string& latestVersion);
    // Writes {"size", "checksum"} beside the installer; the digest is computed
    // when none is given. Throws the JSON writer's error.
    void WriteConfirmFile(const std::string& checksum);
    std::filesystem::path GetConfirmFilePath() const;
    std::filesystem::path GetInstallerPath() const { return mInstallerPath; }
    std::string GetUrl() const { return mUrl; }
    std::int64_t GetDownloadedSize() const { return mDownloadedSize; }
    int GetStatus() const { return mStatus; }
    void SetStatus(int status) { mStatus = status; }
    void SetSilent(bool silent) { mSilent = silent; }
    // The description's checksum, handed over with the install request: Run
    // starts the installer only when the file still has this digest.
    void SetExpectedChecksum(const std::string& checksum) { mExpectedChecksum = checksum; }
    bool IsInitialised() const { return mInitialised; }
    double GetProgress() const { return mProgress; }

    // On the install thread: checks the file's digest again, then runs it.
    void Run();
    // Starts the installer and waits for it; true for exit code 0.
    bool Execute(const std::string& path, bool silent);

    // The path between double quotes, unless it already begins or ends with one.
    static std::string QuoteArgument(const std::string& path);

private:
    // The digest of the file equals the confirm file's and the description's.
    bool IsStillVerified() const;

    bool mInitialised = false;
    std::string mUrl;
    std::filesystem::path mInstallerPath;
    std::int64_t mDownloadedSize = 0;
    std::atomic<int> mStatus{11};
    bool mSilent = false;
    std::atomic<double> mProgress{-1.0};
    std::string mExpectedChecksum;
};
} // namespace Quindel::UpdateManager
