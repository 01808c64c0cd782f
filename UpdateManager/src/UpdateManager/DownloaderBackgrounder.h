#pragma once

#include "UpdateManager/ActiveDownloader.h"
#include "UpdateManager/ConcurrentQueue.h"
#include "UpdateManager/HttpClient.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Quindel::UpdateManager
{
// Where one download job stands.
struct DownloadState
{
    enum Value : int
    {
        Idle = 0,          // no job has started since the last Download
        Downloading = 1,   // a job is transferring
        Stopped = 2,       // stopped or interrupted; the partial file stays for a resume
        Verified = 4,      // complete, size and checksum accepted
        DownloadFailed = 5 // refused, broken beyond resume, or rejected by the verification
    };
};

// A product's download state: downloads its installer on a worker thread of
// its own, resumes a partial file, stops between two chunks on request and
// verifies size and MD5 digest at the end. The manager's thread polls the
// state and the progress.
class DownloaderBackgrounder
{
public:
    // One job's description.
    struct Data
    {
        std::string mUrl;
        std::string mFilePath;
        std::string mChecksum;          // expected MD5 in hexadecimal
        std::int64_t mExpectedSize = 0; // from the description: first progress value and the start line only
        std::int64_t mResumeOffset = 0; // bytes believed to be on disk already
    };

    explicit DownloaderBackgrounder(const std::string& label,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Stops the running job, drops jobs still waiting and joins the worker.
    virtual ~DownloaderBackgrounder();
    DownloaderBackgrounder(const DownloaderBackgrounder&) = delete;
    DownloaderBackgrounder& operator=(const DownloaderBackgrounder&) = delete;

    // Queues one job and returns at once. An address without a scheme is
    // given "http"; one with another scheme fails the job.
    void Download(Data data);
    // Asks a running job to stop; with wait, returns once no job runs.
    void Stop(bool wait);
    double GetProgress() const;
    // The MD5 of the verified file; empty when none was computed.
    std::string GetChecksum() const;
    int GetState() const { return mState; }

    // The address parsed as a URI, with the scheme "http" when it has none.
    static std::string GetUrlWithScheme(const std::string& address);

private:
    void HttpDownload(const std::shared_ptr<const Data>& data);
    // The transfer itself (steps between the start line and the verification).
    void Transfer(const Data& data, const std::string& path);
    bool StopRequested() const;
    int Verify(const Data& data, const std::string& path);
    void SetChecksum(const std::string& checksum);

    std::unique_ptr<ActiveDownloader> mWorker;
    ConcurrentQueue<int> mCommands;
    std::atomic<double> mProgress{0.0};
    std::atomic<int> mState{DownloadState::Idle};
    HttpClient mClient;
    std::int64_t mReceivedSize = 0;
    std::int64_t mAnnouncedTotal = 0;
    mutable std::mutex mChecksumMutex;
    std::string mComputedChecksum;
    std::mutex mDownloadMutex;
    // Set by the destructor: waiting jobs do nothing, a running one stops.
    std::atomic<bool> mClosing{false};
};
} // namespace Quindel::UpdateManager
