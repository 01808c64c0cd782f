// Verification at the end of a download: size against the announced total,
// the MD5 digest, and the digest function itself.
#include "DownloadTestFixture.h"

#include "UpdateManager/FileDigest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace Quindel::UpdateManager::Testing
{
namespace
{
// What the job is given and what it must end with.
struct VerifyCase
{
    const char* name;
    std::string body;
    // Makes the digest the job is told to expect out of the body, so that a row can give the right
    // one, another one or none.
    std::function<std::string(const std::string& body)> checksum;
    // When false, the file's folder is missing and nothing can be stored, though the server's
    // answer is good.
    bool fileFolderExists;
    int state;
    // The "download" error lines, with "@" standing for the file's path.
    std::vector<std::string> errors;
};

// Keeps GoogleTest's failure output to the row's name; the functions and strings inside would be
// unreadable.
void PrintTo(const VerifyCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string UpperCase(std::string text)
{
    // std::toupper is defined only for values of unsigned char and EOF, so a negative char has to
    // be converted first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The table cannot hold the path, because the temporary folder is known only once the test runs.
// Only the first "@" is replaced, and a line without one comes back unchanged.
std::string WithPath(std::string line, const std::string& path)
{
    const std::size_t at = line.find('@');
    return at == std::string::npos ? line : line.replace(at, 1, path);
}

class VerifyTest : public DownloadTest, public ::testing::WithParamInterface<VerifyCase>
{
};

TEST_P(VerifyTest, EndsInItsStateWithItsLines)
{
    const VerifyCase& c = GetParam();
    Server().SetFile("Setup.exe", c.body);
    // Job sets the expected size to 1500 in every row. The rows with an empty body still expect a
    // line with size 0, because the size test goes by the total the server announces.
    DownloaderBackgrounder::Data job = Job("Setup.exe", c.checksum(c.body));
    if (!c.fileFolderExists)
        job.mFilePath = mDownloads + "/missing/Setup.exe";
    mDownloader->Download(job);

    EXPECT_EQ(WaitForEnd(), c.state);
    std::vector<std::string> expected;
    for (const std::string& line : c.errors)
        expected.push_back(WithPath(line, job.mFilePath));
    // Compares the error lines in their order, so a row with an empty list demands that there are
    // none.
    EXPECT_EQ(ErrorMessages(), expected);
}

// For the rows in which the expected digest is not what is wrong.
const auto kRight = [](const std::string& body) { return Md5Of(body); };

// A wrong size does not end the verification: with nothing stored, the size line is followed by
// the checksum line, since even the right digest cannot match a file that is not there. An
// announced total of 0 is logged as an error but does not fail the job; the digest alone decides.
// Digests are compared case-sensitively, so the right one in upper case is rejected, and an empty
// one fails the job instead of skipping the test.
INSTANTIATE_TEST_SUITE_P(
    Table, VerifyTest,
    ::testing::Values(VerifyCase{"RightDigest", Body1500(), kRight, true, DownloadState::Verified, {}},
                      VerifyCase{"WrongDigest",
                                 Body1500(),
                                 [](const std::string&) { return Md5Of("other"); },
                                 true,
                                 DownloadState::DownloadFailed,
                                 {"Bad checksum for @"}},
                      VerifyCase{"UpperCaseRightDigest",
                                 Body1500(),
                                 [](const std::string& body) { return UpperCase(Md5Of(body)); },
                                 true,
                                 DownloadState::DownloadFailed,
                                 {"Bad checksum for @"}},
                      VerifyCase{"EmptyDigest",
                                 Body1500(),
                                 [](const std::string&) { return std::string(); },
                                 true,
                                 DownloadState::DownloadFailed,
                                 {"No expected checksum for @. Can't verify download."}},
                      VerifyCase{"NothingStoredGivesTheWrongSize",
                                 Body1500(),
                                 kRight,
                                 false,
                                 DownloadState::DownloadFailed,
                                 {"The size of @ is 0 while 1500 is expected", "Bad checksum for @"}},
                      VerifyCase{"AnnouncedTotalZeroRightDigest",
                                 "",
                                 kRight,
                                 true,
                                 DownloadState::Verified,
                                 {"Invalid expected size for @ (0)"}},
                      VerifyCase{"AnnouncedTotalZeroWrongDigest",
                                 "",
                                 [](const std::string&) { return Md5Of("x"); },
                                 true,
                                 DownloadState::DownloadFailed,
                                 {"Invalid expected size for @ (0)", "Bad checksum for @"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, VerifiedJobLogsItsCourseAndKeepsTheDigest)
{
    Server().SetFile("Setup.exe", Body1500());
    const std::string digest = Md5Of(Body1500());
    mDownloader->Download(Job("Setup.exe", digest));

    ASSERT_EQ(WaitForEnd(), DownloadState::Verified);
    const std::string path = PathOf("Setup.exe");
    // Compares the whole list, so order, levels and the absence of further lines all count. The
    // digest line is at debug level and shows only because the fixture sets the "download"
    // threshold to debug.
    EXPECT_EQ(JobEntries(), (std::vector<LogEntry>{
                                {"download", "info",
                                 "HttpDownload Start " + Server().FileUrl("Setup.exe") + " -> " + path +
                                     " (expected size: 1500, checksum: " + digest},
                                {"download", "info", "Download complete (" + path + ")"},
                                {"download", "debug", "Checksum : '" + digest + "'. Expected: '" + digest + "'"}}));
    // The digest stays readable after the job has ended.
    EXPECT_EQ(mDownloader->GetChecksum(), digest);
    EXPECT_DOUBLE_EQ(mDownloader->GetProgress(), 1.0);
    EXPECT_EQ(Quindel::Testing::ReadFile(path), Body1500());
}

TEST_F(DownloadTest, AddressWithoutSchemeIsRequestedOverHttp)
{
    Server().SetFile("Setup.exe", Body1500());
    DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
    job.mUrl = Server().Address() + "/files/Setup.exe";
    mDownloader->Download(job);

    EXPECT_EQ(WaitForEnd(), DownloadState::Verified);
    // Ends the test here if no request came, as the next line reads the first one.
    ASSERT_EQ(Server().RequestCount(), 1);
    EXPECT_EQ(Server().Requests()[0].mTarget, "/files/Setup.exe");
}

// Whether the worker has run the job yet or not when the downloader goes, an
// FTP address asks the server nothing and writes no file.
TEST_F(DownloadTest, FtpAddressGoneWithTheDownloaderWritesNothing)
{
    DownloaderBackgrounder::Data job = Job("Setup.exe", Md5Of(Body1500()));
    job.mUrl = "FTP://" + Server().Address() + "/files/Setup.exe";
    // No wait follows, so the job may still be queued when the downloader is destroyed.
    mDownloader->Download(job);
    mDownloader.reset(); // joins the worker, so every queued job has had its turn

    // The downloader is gone by now, so only the server and the disk can be asked; its state can
    // no longer be read.
    EXPECT_EQ(Server().RequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Setup.exe")));
}

// The digest function on its own.
class FileMd5Test : public ::testing::Test
{
protected:
    // Every call writes to the same file name, so a path from an earlier call leads to the newest
    // bytes.
    std::string Written(const std::string& bytes)
    {
        const std::string path = mFolder.File("file.bin");
        Quindel::Testing::WriteFile(path, bytes);
        return path;
    }

    // What the system's md5sum program says of the file.
    static std::string Md5sum(const std::string& path)
    {
        // The command goes through the shell, and the single quotes keep a path with spaces in one
        // piece.
        const std::string command = "md5sum '" + path + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        // This text can equal no digest, so the comparison fails and shows the reason.
        if (pipe == nullptr)
            return "md5sum did not start";
        std::array<char, 33> digest{};
        // md5sum prints the 32 hex digits first and the file name after them, so reading stops at
        // 32. If the program prints less, the shorter string matches no digest.
        const std::size_t count = std::fread(digest.data(), 1, 32, pipe);
        ::pclose(pipe);
        return std::string(digest.data(), count);
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's file.
    Quindel::Testing::TempFolder mFolder;
};

TEST_F(FileMd5Test, KnownDigests)
{
    // An empty file has a digest of its own, unlike a file that cannot be read, which gives an
    // empty string.
    EXPECT_EQ(ComputeFileMd5(Written("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ComputeFileMd5(Written("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(FileMd5Test, PartialLastChunkIsHashedLikeMd5sum)
{
    // Sizes around multiples of 8192: 24593 bytes are three full blocks and 17 more, 8192 is
    // exactly one block with nothing after it, and 8191 falls one byte short. Hashing stale bytes
    // of a buffer after a short read would show here.
    for (const std::size_t size : {std::size_t{8192 * 3 + 17}, std::size_t{8192}, std::size_t{8191}})
    {
        const std::string path = Written(GeneratedBytes(7, size));
        // Two independent references, the system's program and the test helper, so that a mistake
        // in one of them does not go unnoticed.
        EXPECT_EQ(ComputeFileMd5(path), Md5sum(path)) << size;
        EXPECT_EQ(ComputeFileMd5(path), Md5Of(GeneratedBytes(7, size))) << size;
    }
}

TEST_F(FileMd5Test, MissingFileOrFolderGivesNothing)
{
    EXPECT_EQ(ComputeFileMd5(mFolder.File("missing")), "");
    EXPECT_EQ(ComputeFileMd5(mFolder.Path()), "");
    // A size of 0 therefore does not tell a missing file or a folder from an empty file.
    EXPECT_EQ(GetFileSize(mFolder.File("missing")), 0);
    EXPECT_EQ(GetFileSize(mFolder.Path()), 0);
    EXPECT_EQ(GetFileSize(Written(std::string(1234, 'x'))), 1234);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
