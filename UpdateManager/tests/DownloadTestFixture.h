#pragma once

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/DownloaderBackgrounder.h"
#include "UpdateTestSupport/LogEntries.h"
#include "UpdateTestSupport/LoopbackServerTest.h"
#include "UpdateTestSupport/Md5Of.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Quindel::UpdateManager::Testing
{
// 1500 bytes that differ from their neighbours, so that a shifted or
// doubled part shows.
inline const std::string& Body1500()
{
    static const std::string body = GeneratedBytes(0, 1500);
    return body;
}

// A loopback server, a download folder, the logger's lines and a download
// state with a short client time-out.
class DownloadTest : public LoopbackServerTest
{
protected:
    static constexpr std::chrono::milliseconds kTimeout{1000};
    static constexpr std::chrono::seconds kPatience{20};

    void SetUp() override
    {
        LoopbackServerTest::SetUp();
        Quindel::Testing::SetLogThresholds(mFolder, "download debug\n");
        mDownloads = mFolder.Folder("Downloads");
        mDownloader = std::make_unique<DownloaderBackgrounder>("soft/presmith-updater", kTimeout);
    }

    void TearDown() override
    {
        mDownloader.reset();
        LoopbackServerTest::TearDown();
    }

    std::string PathOf(const std::string& name) const { return mDownloads + "/" + name; }

    DownloaderBackgrounder::Data Job(const std::string& name, const std::string& checksum,
                                     std::int64_t resumeOffset = 0) const
    {
        return {Server().FileUrl(name), PathOf(name), checksum, 1500, resumeOffset};
    }

    // Waits until the job has ended (state 2, 4 or 5), then until it has let
    // go of the download, so that everything it wrote can be read.
    int WaitForEnd()
    {
        WaitWhile([this] { return mDownloader->GetState() <= DownloadState::Downloading; });
        mDownloader->Stop(true);
        return mDownloader->GetState();
    }

    template <typename Condition>
    static void WaitWhile(Condition condition)
    {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (condition() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The "download" lines of the jobs, without the worker's own two.
    std::vector<LogEntry> JobEntries() const
    {
        std::vector<LogEntry> entries;
        for (const LogEntry& entry : EntriesOf(mCapture, "download"))
            if (entry.mMessage.rfind("ActiveDownloader ", 0) != 0)
                entries.push_back(entry);
        return entries;
    }

    // The messages of the jobs' error lines.
    std::vector<std::string> ErrorMessages() const { return MessagesAt(JobEntries(), "error"); }

    Quindel::Testing::TempFolder mFolder;
    Quindel::Testing::CoutCapture mCout;
    Quindel::Testing::LogCapture mCapture;
    std::string mDownloads;
    std::unique_ptr<DownloaderBackgrounder> mDownloader;
};
} // namespace Quindel::UpdateManager::Testing
