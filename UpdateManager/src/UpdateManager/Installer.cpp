/*
 * Follows one installer file from its state on disk to its execution. UpdateStatus compares the
 * versions first, then uses the file and the confirm file beside it to tell a missing, a partial
 * and a finished download. WriteConfirmFile records size and checksum: the size lets UpdateStatus
 * recognise a finished file without hashing it, and the checksum is compared again by
 * IsStillVerified before Run executes anything. Run has no return value and reports through
 * mStatus.
 */
#include "UpdateManager/Installer.h"

#include "Log/CLog.h"
#include "UpdateManager/DecimalText.h"
#include "UpdateManager/FileDigest.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateManager/ProductStatus.h"
#include "UpdateManager/UpdateManagerLog.h"
#include "UpdateManager/Versions.h"
#include "platform/Process.h"

#include <boost/property_tree/json_parser.hpp>

#include <vector>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kManagerCategory = "update_manager";
constexpr const char* kInstallCategory = "install";

// Whether the path names any kind of entry; a test that fails counts as missing.
bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error)
        ManagerLog().LogWarning(kManagerCategory, "Failed to check file existence. (", error.message(), ")");
    return exists && !error;
}

// The confirm file's tree; empty (with a line) when it cannot be read.
boost::property_tree::ptree ReadConfirmFile(const std::filesystem::path& path)
{
    boost::property_tree::ptree tree;
    try
    {
        ReadJsonFile(path.string(), tree);
    }
    catch (const boost::property_tree::ptree_error& error)
    {
        ManagerLog().LogError(kManagerCategory, "Error reading confirm file ", path.string(), "(", error.what(), ")");
        // With an empty tree the callers' lookups fall back to their defaults, so an unreadable
        // confirm file confirms nothing.
        tree.clear();
    }
    return tree;
}
} // namespace

Installer::Installer() = default;

Installer::Installer(const std::string& url, const std::filesystem::path& path, int status,
                     const std::string& localVersion, const std::string& latestVersion)
{
    Set(url, path, status, localVersion, latestVersion);
}

Installer::Installer(const std::string& url, const std::filesystem::path& path, int status)
    : Installer(url, path, status, std::string(), std::string())
{
}

Installer::Installer(const Installer& other)
{
    *this = other;
}

Installer& Installer::operator=(const Installer& other)
{
    mInitialised = other.mInitialised;
    mUrl = other.mUrl;
    mInstallerPath = other.mInstallerPath;
    mDownloadedSize = other.mDownloadedSize;
    // An atomic cannot be copied from another, so the value is loaded and then stored; this is
    // also why the copy constructor goes through this operator.
    mStatus = other.mStatus.load();
    mSilent = other.mSilent;
    mProgress = other.mProgress.load();
    mExpectedChecksum = other.mExpectedChecksum;
    return *this;
}

void Installer::Set(const std::string& url, const std::filesystem::path& path, int status,
                    const std::string& localVersion, const std::string& latestVersion)
{
    mUrl = url;
    mInstallerPath = path;
    mStatus = status;
    mDownloadedSize = 0;
    // Needs the status stored above: UpdateStatus keeps DownloadInProgress and replaces every
    // other value by what it finds.
    UpdateStatus(localVersion, latestVersion);
    mInitialised = true;
}

void Installer::SetUrlAndPath(const std::string& url, const std::filesystem::path& path)
{
    mUrl = url;
    mInstallerPath = path;
}

std::filesystem::path Installer::GetConfirmFilePath() const
{
    std::filesystem::path confirm = mInstallerPath;
    // Appends to the file name without a separator: "setup.exe" becomes "setup.exe.confirm" in the
    // same directory.
    confirm += ".confirm";
    return confirm;
}

void Installer::UpdateStatus(const std::string& localVersion, const std::string& latestVersion)
{
    mDownloadedSize = 0;
    // The partial file of a running download would otherwise be taken for a paused one.
    if (mStatus == ProductStatus::DownloadInProgress)
        return;
    const std::uint64_t latest = ParseVersion(latestVersion);
    if (latest == 0)
    {
        mStatus = ProductStatus::Unknown;
        return;
    }
    if (ParseVersion(localVersion) >= latest)
    {
        mStatus = ProductStatus::UpToDate;
        return;
    }
    const bool installerExists = Exists(mInstallerPath);
    const bool confirmExists = installerExists && Exists(GetConfirmFilePath());
    if (!installerExists)
    {
        mStatus = ProductStatus::UpdateNeeded;
        return;
    }
    const std::int64_t size = GetFileSize(mInstallerPath.string());
    if (confirmExists)
    {
        // The recorded size is read as 64 bits, so large installers confirm too.
        const boost::property_tree::ptree confirm = ReadConfirmFile(GetConfirmFilePath());
        const std::uint64_t recorded = ReadUnsignedDecimal(confirm.get<std::string>("size", "")).value_or(0);
        // A missing or unreadable recorded size reads as 0, and so does the size of an empty or
        // unmeasurable file; the test for 0 keeps the two from confirming each other.
        if (size != 0 && static_cast<std::uint64_t>(size) == recorded)
        {
            mStatus = ProductStatus::InstallerAvailable;
            return;
        }
        std::error_code error;
        // A record that does not fit the file is dropped, and the file counts as partial: 4000
        // bytes on disk against 9000 recorded ends as DownloadPaused with mDownloadedSize 4000.
        std::filesystem::remove(GetConfirmFilePath(), error);
        if (error)
            ManagerLog().LogError(kManagerCategory, "Failed to remove ", GetConfirmFilePath().string(), "(",
                                  error.message(), ")");
    }
    mDownloadedSize = size;
    mStatus = ProductStatus::DownloadPaused;
}

// To be called once the file is complete, since the size measured here is what UpdateStatus later
// accepts as finished. A failed write throws json_parser_error to the caller.
void Installer::WriteConfirmFile(const std::string& checksum)
{
    const std::int64_t size = GetFileSize(mInstallerPath.string());
    boost::property_tree::ptree tree;
    tree.put("size", std::to_string(size));
    tree.put("checksum", checksum.empty() ? ComputeFileMd5(mInstallerPath.string()) : checksum);
    boost::property_tree::write_json(GetConfirmFilePath().string(), tree);
}

bool Installer::IsStillVerified() const
{
    const std::string digest = ComputeFileMd5(mInstallerPath.string());
    const std::string confirmed = ReadConfirmFile(GetConfirmFilePath()).get<std::string>("checksum", "");
    // A file that cannot be hashed is refused first, as its missing digest could equal a missing
    // confirmed one. The texts are compared exactly, so the expected checksum has to be in
    // lower-case hexadecimal like the computed digest.
    if (!digest.empty() && digest == confirmed && digest == mExpectedChecksum)
        return true;
    ManagerLog().LogError(kInstallCategory, "Not running ", mInstallerPath.string(), ": its checksum '", digest,
                          "' does not match the confirmed '", confirmed, "' and the expected '", mExpectedChecksum,
                          "'");
    return false;
}

void Installer::Run()
{
    ManagerLog().LogInfo(kInstallCategory, "Run ", mInstallerPath.string());
    mProgress = -1.0;
    try
    {
        if (!std::filesystem::exists(mInstallerPath))
        {
            ManagerLog().LogError(kInstallCategory, mInstallerPath.string(), " does not exist");
            mStatus = ProductStatus::UpdateNeeded;
            return;
        }
        // The file is hashed anew because it may have changed since its confirm file was written;
        // UpdateStatus compared only the size.
        if (!IsStillVerified())
        {
            mStatus = ProductStatus::Error;
            return;
        }
        // A downloaded file becomes executable only once its digest is checked.
        std::filesystem::permissions(mInstallerPath, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        mStatus = Execute(mInstallerPath.string(), mSilent) ? ProductStatus::InstallComplete : ProductStatus::Error;
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        ManagerLog().LogError(kInstallCategory, "Failed to run installer: ", error.what());
    }
}

// Adds only the quotes that are missing, so a path already quoted stays as it is. An empty path
// becomes a pair of quotes.
std::string Installer::QuoteArgument(const std::string& path)
{
    const bool opens = !path.empty() && path.front() == '"';
    const bool closes = !path.empty() && path.back() == '"';
    return (opens ? "" : "\"") + path + (closes ? "" : "\"");
}

// Only a result of 0 from the platform layer counts as success; Run turns any other into
// ProductStatus::Error. The program is named by the plain path, and the quoted form appears only
// as the first argument.
bool Installer::Execute(const std::string& path, bool silent)
{
    ManagerLog().LogInfo(kInstallCategory, "Open", silent ? " silent" : "", " installer ", path);
    std::vector<std::string> arguments{QuoteArgument(path)};
    if (silent)
        arguments.emplace_back("/SILENT");
    // The platform layer passes each element on as one argument, without the
    // quotes added for the Windows command line.
    return Platform::SpawnAndWait(path, arguments) == 0;
}
} // namespace Quindel::UpdateManager
