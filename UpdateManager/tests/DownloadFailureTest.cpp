// Downloads that cannot succeed: cut bodies, dropped connections, refused
// answers, and files that cannot be written or tested.
#include "DownloadTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// One row of the table: how the server misbehaves, and the state and bytes the job must leave
// behind.
struct FailureCase
{
    const char* name;
    Behaviour behaviour;
    int state;
    // The part of the body that must be on disk afterwards.
    std::size_t kept;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in a
// failure instead of the object's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// With the 1500-byte body, Cut(1000, ...) leaves the last 500 bytes unsent.
Behaviour Cut(std::size_t after, BodyEnd end)
{
    Behaviour behaviour;
    behaviour.cutAfter = after;
    behaviour.end = end;
    return behaviour;
}

// Its row expects Stopped with nothing kept: a lost connection counts like a cut body, not like a
// refused status.
Behaviour Dropped()
{
    Behaviour behaviour;
    behaviour.raw = "";
    behaviour.end = BodyEnd::Reset;
    return behaviour;
}

// Here the connection works and the answer itself is the refusal, so the rows expect
// DownloadFailed instead of Stopped.
Behaviour Refused(int status)
{
    Behaviour behaviour;
    behaviour.status = status;
    return behaviour;
}

class FailureTest : public DownloadTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailureTest, EndsInItsStateWithoutVerifying)
{
    const FailureCase& c = GetParam();
    Server().SetFile("Setup.exe", Body1500());
    Server().SetBehaviour(Route::Files, c.behaviour);
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500())));

    EXPECT_EQ(WaitForEnd(), c.state);
    // A kept of 1000 asks for exactly the first 1000 bytes, 0 for an empty result.
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup.exe")), Body1500().substr(0, c.kept));
    std::vector<std::string> messages;
    for (const LogEntry& entry : JobEntries())
        messages.push_back(entry.mMessage);
    // The start line and the complete line are all there may be. A size or digest line would be a
    // third and would show that the verification ran.
    ASSERT_EQ(messages.size(), 2u);
    // This line marks the end of the transfer whatever its outcome, so it is no sign of success.
    EXPECT_EQ(messages[1], "Download complete (" + PathOf("Setup.exe") + ")");
}

// Broken transfers end in Stopped and keep what came, so that a later job can resume; refused
// statuses end in DownloadFailed. The held connection ends through the fixture's client time-out
// of 1000 ms, well inside the 20 s that WaitForEnd allows. The row names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureTest,
    ::testing::Values(FailureCase{"CutByCleanClose", Cut(1000, BodyEnd::CleanClose), DownloadState::Stopped, 1000},
                      FailureCase{"CutByReset", Cut(1000, BodyEnd::Reset), DownloadState::Stopped, 1000},
                      FailureCase{"CutAndHeldPastTheTimeOut", Cut(1000, BodyEnd::Hold), DownloadState::Stopped, 1000},
                      FailureCase{"EveryConnectionDropped", Dropped(), DownloadState::Stopped, 0},
                      FailureCase{"NotFound", Refused(404), DownloadState::DownloadFailed, 0},
                      FailureCase{"ServerError", Refused(500), DownloadState::DownloadFailed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two jobs on one downloader: the first leaves 1000 bytes, the second has only the remaining 500
// to fetch.
TEST_F(DownloadTest, CutBodyIsResumedByTheNextJob)
{
    Server().SetFile("Setup.exe", Body1500());
    Server().SetBehaviour(Route::Files, Cut(1000, BodyEnd::CleanClose));
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500())));
    ASSERT_EQ(WaitForEnd(), DownloadState::Stopped);

    // Puts the plain answer back, so that the second job can get its part in full.
    Server().SetBehaviour(Route::Files, Behaviour{});
    // The offset must equal the size on disk, here 1000; otherwise the partial would be deleted
    // and the whole file fetched.
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1000));
    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup.exe")), Body1500());
}

TEST_F(DownloadTest, UnreachableServerPausesTheDownload)
{
    DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
    // The failure comes while connecting, before any HTTP status, and so ends in Stopped like a
    // dropped connection.
    job.mUrl = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/files/Setup.exe";
    mDownloader->Download(job);

    EXPECT_EQ(WaitForEnd(), DownloadState::Stopped);
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup.exe")), "");
}

// The server's answer is good and the transfer runs to its end; only the size test afterwards
// finds that no byte was stored.
TEST_F(DownloadTest, UnwritableFolderStoresNothingAndFailsTheSizeTest)
{
    // A file where the download folder should be: nothing can be created in it.
    const std::string notAFolder = mFolder.File("NotAFolder");
    Quindel::Testing::WriteFile(notAFolder, "x");
    Server().SetFile("Setup.exe", Body1500());
    DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
    job.mFilePath = notAFolder + "/Setup.exe";
    mDownloader->Download(job);

    EXPECT_EQ(WaitForEnd(), DownloadState::DownloadFailed);
    // The file that blocks the folder must not be replaced or written to.
    EXPECT_EQ(Quindel::Testing::ReadFile(notAFolder), "x");
    const std::vector<LogEntry> entries = JobEntries();
    // Entries 0 and 1 are the start and complete lines, which puts the size error at index 2. More
    // may follow, because the digest is still tested after a wrong size.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[2],
              (LogEntry{"download", "error", "The size of " + job.mFilePath + " is 0 while 1500 is expected"}));
}

TEST_F(DownloadTest, FileThatCannotBeTestedFailsWithoutTheCompleteLine)
{
    // A folder in the file's place: its size cannot be read.
    mFolder.Folder("Downloads/Setup.exe/inside");
    Server().SetFile("Setup.exe", Body1500());
    // With an offset of 1000 recorded, the job has to compare it with the size of what is at the
    // path before it can ask for a range.
    mDownloader->Download(Job("Setup.exe", Md5Of(Body1500()), 1000));

    EXPECT_EQ(WaitForEnd(), DownloadState::DownloadFailed);
    const std::vector<LogEntry> entries = JobEntries();
    ASSERT_EQ(entries.size(), 2u);
    const std::string prefix =
        "Error while downloading " + Server().FileUrl("Setup.exe") + " to " + PathOf("Setup.exe") + " : ";
    // Only the text up to the colon is compared, so the reason after it may vary.
    EXPECT_EQ(entries[1].mMessage.substr(0, prefix.size()), prefix);
    EXPECT_EQ(entries[1].mLevel, "error");
    EXPECT_EQ(Server().RequestCount(), 0);
    // A partial file of the wrong size gets deleted, but a folder in its place must keep its
    // content.
    EXPECT_TRUE(std::filesystem::exists(mFolder.File("Downloads/Setup.exe/inside")));
}
} // namespace
} // namespace Quindel::UpdateManager::Testing

namespace Quindel::UpdateManager::Testing
{
namespace
{
// Only plain HTTP is spoken: a job for any other scheme fails at once with a
// line naming it, instead of waiting for good.
TEST_F(DownloadTest, AnotherSchemeFailsTheJobWithoutARequest)
{
    // The file is on offer, so a missing one cannot be the reason that nothing is downloaded.
    Server().SetFile("Setup.exe", Body1500());
    // "FTP" beside "ftp" shows that the line names the scheme as the address spells it.
    for (const std::string scheme : {"ftp", "FTP", "https", "file"})
    {
        SCOPED_TRACE(scheme);
        // Each round expects exactly one error line, so those of the round before must go first.
        mCapture.Clear();
        DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
        job.mUrl = Server().FileUrlWithScheme("Setup.exe", scheme);
        mDownloader->Download(job);

        EXPECT_EQ(WaitForEnd(), DownloadState::DownloadFailed);
        EXPECT_EQ(ErrorMessages(),
                  std::vector<std::string>{"Error while downloading " + job.mUrl + " to " + PathOf("Setup.exe") +
                                           " : unsupported scheme '" + scheme + "'"});
    }
    EXPECT_EQ(Server().RequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Setup.exe")));
}

// An address without a scheme, with a password, an "@" in its file name and
// a scheme in its query: downloaded over HTTP, and the lines show the
// address without the user part.
TEST_F(DownloadTest, AnAddressWithoutASchemeIsLoggedWithoutItsPassword)
{
    Server().SetFile("setup@2.exe", Body1500());
    // Since the server asks for these credentials, ending in Verified shows that the user part was
    // used although it is not logged.
    Server().RequireAuthorization("user", "secret");
    DownloaderBackgrounder::Data job = Job("setup@2.exe", Md5Of(Body1500()));
    // Two traps for the parsing: the "@" in the path must not be taken for the end of a user part,
    // nor the "://" in the query for the end of a scheme.
    const std::string target = Server().Address() + "/files/setup@2.exe?from=http://mirror";
    job.mUrl = "user:secret@" + target;
    mDownloader->Download(job);

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    const std::vector<LogEntry> entries = JobEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].mMessage.rfind("HttpDownload Start http://" + target + " -> ", 0), 0u) << entries[0].mMessage;
    // Looks through the captured lines of every category, not only the "download" ones.
    EXPECT_TRUE(mCapture.Matching({"secret"}).empty());
}

// Text before the scheme that makes it none: whatever becomes of the job, its
// lines show no user part.
TEST_F(DownloadTest, TextBeforeTheSchemeKeepsThePasswordOutOfTheLines)
{
    Server().SetFile("Setup.exe", Body1500());
    for (const std::string before : {"x@http://user:secret@", "ht@tp://u:p@"})
    {
        SCOPED_TRACE(before);
        mCapture.Clear();
        DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
        job.mUrl = before + Server().Address() + "/files/Setup.exe";
        mDownloader->Download(job);
        // The state is left unchecked; the wait only makes sure that the job's lines have been
        // written.
        WaitForEnd();

        const std::vector<LogEntry> entries = JobEntries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].mMessage.rfind("HttpDownload Start ", 0), 0u) << entries[0].mMessage;
        // Host and path must stay readable, so dropping the whole address from the line would fail
        // too.
        EXPECT_NE(entries[0].mMessage.find(Server().Address() + "/files/Setup.exe -> "), std::string::npos)
            << entries[0].mMessage;
        for (const std::string& line : mCapture.Lines())
            for (const char* piece : {"secret", "u:p"})
                EXPECT_EQ(line.find(piece), std::string::npos) << line;
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
