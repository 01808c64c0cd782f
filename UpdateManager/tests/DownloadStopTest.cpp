// Stopping a download: between two chunks, a request that comes too late,
// a stop while idle, and a download state destroyed with a job still queued.
#include "DownloadTestFixture.h"

#include "UpdateManager/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>

namespace Quindel::UpdateManager::Testing
{
namespace
{
constexpr std::size_t kChunk = HttpClient::kChunkSize;
constexpr std::size_t kChunks = 20;

// One chunk per pause.
Behaviour Throttled(std::chrono::milliseconds pause = std::chrono::milliseconds(20))
{
    Behaviour behaviour;
    behaviour.throttleBytes = kChunk;
    behaviour.throttlePause = pause;
    return behaviour;
}

// Long enough that no second chunk comes between reading the progress and
// asking for the stop.
constexpr std::chrono::milliseconds kSlowPause{250};

class StopTest : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        Server().SetFile("Setup.exe", mBody);
    }

    DownloaderBackgrounder::Data WholeJob(std::int64_t offset = 0) const
    {
        DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(mBody), offset);
        job.mExpectedSize = static_cast<std::int64_t>(mBody.size());
        return job;
    }

    std::size_t CountOf(const std::string& prefix) const
    {
        std::size_t count = 0;
        for (const LogEntry& entry : JobEntries())
            count += entry.mMessage.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    const std::string mBody = GeneratedBytes(3, kChunk* kChunks);
};

TEST_F(StopTest, StopDuringTheTransferEndsAfterOneChunkAndKeepsThePartial)
{
    Server().SetBehaviour(Route::Files, Throttled(kSlowPause));
    mDownloader->Download(WholeJob());
    WaitWhile([this] { return mDownloader->GetProgress() == 0.0; });
    const double seen = mDownloader->GetProgress();
    mDownloader->Stop(true);

    EXPECT_EQ(mDownloader->GetState(), DownloadState::Stopped);
    const std::string partial = Quindel::Testing::ReadFile(PathOf("Setup.exe"));
    const auto seenBytes = static_cast<std::size_t>(seen * static_cast<double>(mBody.size()) + 0.5);
    EXPECT_GE(partial.size(), seenBytes);
    EXPECT_LE(partial.size(), seenBytes + kChunk);
    EXPECT_EQ(partial, mBody.substr(0, partial.size()));
    EXPECT_LT(partial.size(), mBody.size());
    EXPECT_EQ(CountOf("Download complete ("), 1u);
    EXPECT_EQ(CountOf("Checksum : "), 0u);

    // The partial file is what the next job resumes.
    Server().SetBehaviour(Route::Files, Behaviour{});
    mDownloader->Download(WholeJob(static_cast<std::int64_t>(partial.size())));
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(Server().Requests().back().Header("Range"), "bytes=" + std::to_string(partial.size()) + "-");
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup.exe")), mBody);
}

// At one byte a pause a whole chunk would take many minutes: the stop is seen
// at the next byte, and every byte that came is in the file.
TEST_F(StopTest, StopDuringATrickleEndsWithoutWaitingForAWholeChunk)
{
    Behaviour trickle;
    trickle.throttleBytes = 1;
    trickle.throttlePause = std::chrono::milliseconds(100);
    Server().SetBehaviour(Route::Files, trickle);
    mDownloader->Download(WholeJob());
    WaitWhile([this] { return mDownloader->GetProgress() == 0.0; });
    ASSERT_GT(mDownloader->GetProgress(), 0.0);

    auto stop = std::async(std::launch::async, [this] { mDownloader->Stop(true); });
    // Only a guard against hanging.
    const bool ended = stop.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    if (!ended)
        StopServer();
    stop.get();
    EXPECT_TRUE(ended);
    EXPECT_EQ(mDownloader->GetState(), DownloadState::Stopped);
    const std::string partial = Quindel::Testing::ReadFile(PathOf("Setup.exe"));
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), kChunk);
    EXPECT_EQ(partial, mBody.substr(0, partial.size()));
}

TEST_F(StopTest, StopThatTheLoopNeverSawIsDroppedAtTheEnd)
{
    // A whole file answered 416 after a pause: the job has no chunk loop
    // in which it could see the stop.
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), mBody);
    Behaviour slow;
    slow.answerDelay = std::chrono::milliseconds(300);
    Server().SetBehaviour(Route::Files, slow);
    mDownloader->Download(WholeJob(static_cast<std::int64_t>(mBody.size())));
    WaitWhile([this] { return mDownloader->GetState() == DownloadState::Idle; });
    ASSERT_EQ(mDownloader->GetState(), DownloadState::Downloading);
    mDownloader->Stop(false);
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);

    // A command left behind would stop the next job after its first chunk.
    Server().SetBehaviour(Route::Files, Throttled());
    mDownloader->Download(WholeJob());
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup.exe")), mBody);
}

TEST_F(StopTest, StopWithWaitWhileIdleReturnsAndLeavesNothingBehind)
{
    mDownloader->Stop(true);
    EXPECT_EQ(mDownloader->GetState(), DownloadState::Idle);

    Server().SetBehaviour(Route::Files, Throttled());
    mDownloader->Download(WholeJob());
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    mDownloader->Stop(true);
    EXPECT_EQ(mDownloader->GetState(), DownloadState::Verified);
}

TEST_F(StopTest, DestroyingTheStateNeverRunsAQueuedJob)
{
    Server().SetFile("Second.exe", Body1500());
    Server().SetBehaviour(Route::Files, Throttled(kSlowPause));
    mDownloader->Download(WholeJob());
    WaitWhile([this] { return mDownloader->GetProgress() == 0.0; });
    // Download sets the state to 0 while the first job runs: the destructor
    // must stop that job all the same.
    mDownloader->Download(Job("Second.exe", Md5Of(Body1500())));
    mDownloader.reset();

    EXPECT_EQ(Server().RequestCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Second.exe")));
    EXPECT_LT(Quindel::Testing::ReadFile(PathOf("Setup.exe")).size(), mBody.size());
}

// The manager's thread reads state, progress and digest while the worker
// writes them (run in the sanitizer build).
TEST_F(StopTest, StateProgressAndDigestAreReadWhileTheWorkerWritesThem)
{
    Server().SetBehaviour(Route::Files, Throttled(std::chrono::milliseconds(1)));
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::thread reader(
        [&]
        {
            while (!done)
            {
                const int state = mDownloader->GetState();
                const double progress = mDownloader->GetProgress();
                if (state == 3 || state < 0 || state > 5 || progress < 0.0 || progress > 1.0)
                    ++badReads;
                const std::string checksum = mDownloader->GetChecksum();
                if (!checksum.empty() && checksum != Md5Of(mBody))
                    ++badReads;
            }
        });
    for (int round = 0; round < 3; ++round)
    {
        std::filesystem::remove(PathOf("Setup.exe"));
        mDownloader->Download(WholeJob());
        EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    }
    done = true;
    reader.join();
    EXPECT_EQ(badReads, 0);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
