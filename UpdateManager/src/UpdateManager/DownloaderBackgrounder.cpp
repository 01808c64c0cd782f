#include "UpdateManager/DownloaderBackgrounder.h"

#include "Log/CLog.h"
#include "UpdateManager/AddressText.h"
#include "UpdateManager/FileDigest.h"
#include "UpdateManager/UpdateManagerConstants.h"
#include "UpdateManager/UpdateManagerLog.h"

#include <Poco/URI.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kDownloaderBackgrounderCategory = "download";

} // namespace

DownloaderBackgrounder::DownloaderBackgrounder(const std::string& label, std::chrono::milliseconds timeout)
    : mWorker(ActiveDownloader::Create(label)), mClient(timeout)
{
}

DownloaderBackgrounder::~DownloaderBackgrounder()
{
    mClosing = true;
    Stop(true);
    // Joins the worker while every member its jobs use still exists.
    mWorker.reset();
}

void DownloaderBackgrounder::Download(Data data)
{
    auto shared = std::make_shared<Data>(std::move(data));
    mState.exchange(DownloadState::Idle);
    if (SchemeOf(shared->mUrl).empty())
        shared->mUrl = std::string(kDefaultScheme) + "://" + shared->mUrl;
    mWorker->Send([this, shared] { HttpDownload(shared); });
}

void DownloaderBackgrounder::Stop(bool wait)
{
    if (mState == DownloadState::Downloading)
        mCommands.Push(0);
    if (wait)
    {
        // Returns only once no job holds the download mutex.
        const std::lock_guard<std::mutex> lock(mDownloadMutex);
    }
}

double DownloaderBackgrounder::GetProgress() const
{
    return mProgress;
}

std::string DownloaderBackgrounder::GetChecksum() const
{
    const std::lock_guard<std::mutex> lock(mChecksumMutex);
    return mComputedChecksum;
}

void DownloaderBackgrounder::SetChecksum(const std::string& checksum)
{
    const std::lock_guard<std::mutex> lock(mChecksumMutex);
    mComputedChecksum = checksum;
}

std::string DownloaderBackgrounder::GetUrlWithScheme(const std::string& address)
{
    Poco::URI uri(address);
    if (uri.getScheme().empty())
        uri.setScheme(kDefaultScheme);
    return uri.toString();
}

bool DownloaderBackgrounder::StopRequested() const
{
    return !mCommands.Empty() || mClosing;
}

void DownloaderBackgrounder::HttpDownload(const std::shared_ptr<const Data>& data)
{
    const std::lock_guard<std::mutex> lock(mDownloadMutex);
    if (mClosing)
        return;
    const std::string path = std::filesystem::path(data->mFilePath).string();
    ManagerLog().LogInfo(kDownloaderBackgrounderCategory, "HttpDownload Start ", WithoutUserInfo(data->mUrl), " -> ",
                         path, " (expected size: ", data->mExpectedSize, ", checksum: ", data->mChecksum);
    try
    {
        Transfer(*data, path);
        ManagerLog().LogInfo(kDownloaderBackgrounderCategory, "Download complete (", path, ")");
        if (mState == DownloadState::Downloading)
            mState.exchange(Verify(*data, path));
    }
    catch (const std::exception& error)
    {
        ManagerLog().LogError(kDownloaderBackgrounderCategory, "Error while downloading ", WithoutUserInfo(data->mUrl),
                              " to ", path, " : ", error.what());
        mState.exchange(DownloadState::DownloadFailed);
    }
    // A stop request that came after the loop is dropped.
    int command = 0;
    mCommands.TryPop(command);
}

void DownloaderBackgrounder::Transfer(const Data& data, const std::string& path)
{
    // Only plain HTTP is spoken: any other scheme fails the job, which would
    // otherwise never end.
    const std::string scheme = SchemeOf(data.mUrl);
    if (scheme.size() != std::string(kDefaultScheme).size() || !BeginsWithoutCase(scheme, kDefaultScheme))
        throw std::invalid_argument("unsupported scheme '" + scheme + "'");
    const std::string address = GetUrlWithScheme(data.mUrl);
    mState.exchange(DownloadState::Downloading);

    // A partial file is resumed only when its size is exactly the recorded offset.
    std::int64_t offset = data.mResumeOffset;
    const std::int64_t onDisk =
        std::filesystem::exists(path) ? static_cast<std::int64_t>(std::filesystem::file_size(path)) : 0;
    if (offset != onDisk)
    {
        offset = 0;
        std::filesystem::remove(path);
    }
    mProgress = data.mExpectedSize > 0 && offset >= 0
                    ? std::min(1.0, static_cast<double>(offset) / static_cast<double>(data.mExpectedSize))
                    : 0.0;

    std::ofstream file(path, std::ios_base::out | std::ios_base::app | std::ios_base::binary);
    mClient.SetStartOffset(offset);
    mClient.Open(address);
    mAnnouncedTotal = mClient.GetTotalSize();
    if (mClient.IsOk())
    {
        mProgress = mClient.GetProgress();
        while (mClient.HasMoreData())
        {
            if (mClient.ReadChunk(file) == 0)
            {
                mState.exchange(DownloadState::Stopped);
                break;
            }
            mProgress = mClient.GetProgress();
            mReceivedSize = mClient.GetReceived();
            if (StopRequested())
            {
                int command = 0;
                mCommands.TryPop(command);
                mState.exchange(DownloadState::Stopped);
                break;
            }
        }
        if (mClient.GetState() == HttpClientState::Interrupted)
            mState.exchange(DownloadState::Stopped);
        else if (mClient.GetState() == HttpClientState::Failed)
            mState.exchange(DownloadState::DownloadFailed);
    }
    else
    {
        mState.exchange(mClient.GetState() == HttpClientState::ConnectionError ? DownloadState::Stopped
                                                                               : DownloadState::DownloadFailed);
    }
    file.close();
}

int DownloaderBackgrounder::Verify(const Data& data, const std::string& path)
{
    int result = DownloadState::Verified;
    const std::int64_t expected = mAnnouncedTotal;
    if (expected <= 0)
    {
        ManagerLog().LogError(kDownloaderBackgrounderCategory, "Invalid expected size for ", data.mFilePath, " (",
                              expected, ")");
    }
    else
    {
        mReceivedSize = GetFileSize(path);
        if (mReceivedSize != expected)
        {
            ManagerLog().LogError(kDownloaderBackgrounderCategory, "The size of ", path, " is ", mReceivedSize,
                                  " while ", expected, " is expected");
            result = DownloadState::DownloadFailed;
        }
    }
    SetChecksum(std::string());
    if (data.mChecksum.empty())
    {
        // Nothing unverified is ever run.
        ManagerLog().LogError(kDownloaderBackgrounderCategory, "No expected checksum for ", path,
                              ". Can't verify download.");
        return DownloadState::DownloadFailed;
    }
    const std::string computed = ComputeFileMd5(path);
    SetChecksum(computed);
    ManagerLog().LogDebug(kDownloaderBackgrounderCategory, "Checksum : '", computed, "'. Expected: '", data.mChecksum,
                          "'");
    if (computed != data.mChecksum)
    {
        ManagerLog().LogError(kDownloaderBackgrounderCategory, "Bad checksum for ", path);
        result = DownloadState::DownloadFailed;
    }
    return result;
}
} // namespace Quindel::UpdateManager
