// Resuming a partial file: only when its size is the recorded offset, with a
// "Range" request; a server that ignores it; a file that is already whole.
#include "DownloadTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Each test chooses the partial file, the recorded offset and the server's behaviour, then looks
// at the range asked for and the bytes left on disk.
class ResumeTest : public DownloadTest
{
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        Server().SetFile("Setup.exe", Body1500());
    }

    std::string FileBytes() const { return Quindel::Testing::ReadFile(PathOf("Setup.exe")); }
    // Gives the "Range" header of the single request. Any other number of requests gives a text
    // such as "requests: 2", which matches no expected value, so each comparison also proves that
    // there was just one.
    std::string RangeAsked() const
    {
        const std::vector<RecordedRequest> requests = Server().Requests();
        return requests.size() == 1 ? requests[0].Header("Range") : "requests: " + std::to_string(requests.size());
    }
};

TEST_F(ResumeTest, PartialOfTheRecordedSizeIsAppendedFromItsEnd)
{
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), Body1500().substr(0, 1000));
    // Size and offset agree at 1000, so only the last 500 bytes are asked for.
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1000));

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(RangeAsked(), "bytes=1000-");
    EXPECT_EQ(FileBytes(), Body1500());
    // Progress counts the resumed bytes as well: (1000 + 500) / 1500.
    EXPECT_DOUBLE_EQ(mDownloader->GetProgress(), 1.0);
}

TEST_F(ResumeTest, PartialOfAnotherSizeIsDeletedAndTheWholeFileFetched)
{
    // Not the installer's first bytes: kept, they would spoil the result.
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), std::string(1000, 'x'));
    // The 1000 bytes on disk do not match the recorded 900, so the request must go out without a
    // range.
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 900));

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(RangeAsked(), "");
    EXPECT_EQ(FileBytes(), Body1500());
}

TEST_F(ResumeTest, RecordedOffsetWithoutFileFetchesTheWholeFile)
{
    // The recorded offset alone is not enough: without a file there is nothing to append to.
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1000));

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(RangeAsked(), "");
    EXPECT_EQ(FileBytes(), Body1500());
}

TEST_F(ResumeTest, IgnoredRangeAppendsTheWholeBodyAndOnlyTheDigestRejectsIt)
{
    Behaviour ignoring;
    // The server sends all 1500 bytes although it is asked to start at 1000.
    ignoring.honourRange = false;
    Server().SetBehaviour(Route::Files, ignoring);
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), Body1500().substr(0, 1000));
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1000));

    EXPECT_EQ(WaitForEnd(), DownloadState::DownloadFailed);
    EXPECT_EQ(RangeAsked(), "bytes=1000-");
    // The file has grown to 1000 + 1500 = 2500 bytes and stays on disk after the failure.
    EXPECT_EQ(FileBytes(), Body1500().substr(0, 1000) + Body1500());
    // The size fits offset + announced length; the digest does not.
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{"Bad checksum for " + PathOf("Setup.exe")});
}

TEST_F(ResumeTest, WholeFileAnsweredWith416GoesStraightToTheVerification)
{
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), Body1500());
    // An unchanged write time shows that the file was not fetched again, which equal bytes alone
    // could not tell.
    const auto written = std::filesystem::last_write_time(PathOf("Setup.exe"));
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1500));

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(RangeAsked(), "bytes=1500-");
    EXPECT_EQ(FileBytes(), Body1500());
    EXPECT_EQ(std::filesystem::last_write_time(PathOf("Setup.exe")), written);
    EXPECT_EQ(mDownloader->GetChecksum(), Md5Of(Body1500()));
}

TEST_F(ResumeTest, FirstProgressIsTheOffsetOverTheExpectedSize)
{
    Behaviour held;
    // Holds the answer back for 500 ms, so that the progress can be read before any body byte has
    // come: 750 / 1500 = 0.5.
    held.answerDelay = std::chrono::milliseconds(500);
    Server().SetBehaviour(Route::Files, held);
    Quindel::Testing::WriteFile(PathOf("Setup.exe"), Body1500().substr(0, 750));
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 750));

    // First the worker must take the job, then the progress must leave 0.0. Both waits give up
    // after the fixture's 20 s, and the check below then fails.
    WaitWhile([this] { return mDownloader->GetState() == DownloadState::Idle; });
    WaitWhile([this] { return mDownloader->GetProgress() == 0.0; });
    EXPECT_DOUBLE_EQ(mDownloader->GetProgress(), 0.5);
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
