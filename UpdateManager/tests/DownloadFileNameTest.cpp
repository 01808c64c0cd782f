// The installer's file name taken from its address: the last path segment,
// percent-decoded, and refused when it could name a place outside the
// download folder.
#include "DownloadTestFixture.h"

#include "UpdateManager/DownloadFileName.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::UpdateManager::Testing
{
namespace
{
class RefusedNameTest : public DownloadTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(RefusedNameTest, IsRefusedWithOneLineAndCreatesNothing)
{
    const std::string address = "http://user:secret@" + Server().Address() + GetParam();
    EXPECT_EQ(GetDownloadFileName(address), std::nullopt);
    EXPECT_EQ(JobEntries(),
              (std::vector<LogEntry>{{"download", "error",
                                      "Refused installer file name from http://" + Server().Address() + GetParam()}}));
    EXPECT_TRUE(std::filesystem::is_empty(mDownloads));
}

INSTANTIATE_TEST_SUITE_P(Permalinks, RefusedNameTest,
                         ::testing::Values("/files/..", "/files/%2e%2e", "/files/%2E%2E", "/files/.", "/files/a%2Fb",
                                           "/files/a%5Cb", "/files/x%00y", "/files/c%3Aevil.exe", "/files/",
                                           "/files/%2e%2e%2fSetup.exe", "", "/files/..?name=Setup.exe"));

TEST_F(DownloadTest, NameIsTheDecodedLastSegmentWithoutQuery)
{
    const std::string base = "http://" + Server().Address();
    EXPECT_EQ(GetDownloadFileName(base + "/files/Setup.exe"), "Setup.exe");
    EXPECT_EQ(GetDownloadFileName(base + "/files/Setup%20v2.exe"), "Setup v2.exe");
    EXPECT_EQ(GetDownloadFileName(base + "/files/Setup.exe?from=/../x#y"), "Setup.exe");
    EXPECT_EQ(GetDownloadFileName(Server().Address() + "/a/b/..%2e"), "...");
    EXPECT_TRUE(JobEntries().empty());
}

// What the manager does with a permalink: a download into the folder under
// the accepted name, nothing for a refused one. Afterwards the whole
// temporary tree holds files only inside the download folder.
TEST_F(DownloadTest, DownloadsOfServerNamedFilesStayInTheDownloadFolder)
{
    Server().SetFile("Setup%20v2.exe", Body1500());
    Server().SetFile("..", Body1500());
    Server().SetFile("a%2Fb", Body1500());
    const std::vector<std::string> permalinks{
        Server().FileUrl("Setup%20v2.exe"), Server().FileUrl(".."),
        Server().FileUrl("%2e%2e"),         Server().FileUrl("a%2Fb"),
        Server().FileUrl("..%2F..%2Fevil"), Server().FileUrl("Setup%20v2.exe?x=/..")};
    for (const std::string& permalink : permalinks)
    {
        const std::optional<std::string> name = GetDownloadFileName(permalink);
        if (!name)
            continue;
        mDownloader->Download({permalink, PathOf(*name), Md5Of(Body1500()), 1500, 0});
        WaitForEnd();
    }

    std::vector<std::string> outside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.Path()))
        if (!entry.is_directory() && entry.path().parent_path() != mDownloads &&
            entry.path().filename() != "thresholds.conf")
            outside.push_back(entry.path().string());
    EXPECT_EQ(outside, std::vector<std::string>{});
    EXPECT_EQ(Quindel::Testing::ReadFile(PathOf("Setup v2.exe")), Body1500());
    EXPECT_EQ(mFolder.EntryNames().size(), 2u);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
