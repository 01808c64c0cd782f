// The installer record's state check from versions and files on disk, and
// the confirm file it trusts.
#include "InstallerTestFixture.h"

#include <boost/property_tree/json_parser.hpp>

#include <filesystem>
#include <optional>

namespace Quindel::UpdateManager::Testing
{
namespace
{
struct StatusCase
{
    const char* name;
    const char* local;
    const char* latest;
    std::optional<std::size_t> installerSize; // nothing: no installer file
    std::optional<std::string> confirm;       // the confirm file's text; nothing: none
    int before;
    int status;
    std::int64_t downloaded;
    bool confirmKept;
    // The "update_manager" error lines.
    std::size_t errorLines;
};

void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string ConfirmText(const std::string& size)
{
    return "{\n    \"size\": \"" + size + "\",\n    \"checksum\": \"0123456789abcdef0123456789abcdef\"\n}\n";
}

std::string Nested(int depth)
{
    return "{\"size\": " + std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

class UpdateStatusTest : public InstallerTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(UpdateStatusTest, DecidesFromVersionsAndFiles)
{
    const StatusCase& c = GetParam();
    const std::string path = PathOf("Setup.exe");
    if (c.installerSize)
        Quindel::Testing::WriteFile(path, std::string(*c.installerSize, 'i'));
    if (c.confirm)
        Quindel::Testing::WriteFile(path + ".confirm", *c.confirm);
    Installer installer("http://127.0.0.1/files/Setup.exe", path, c.before, c.local, c.latest);

    EXPECT_TRUE(installer.IsInitialised());
    EXPECT_EQ(installer.GetStatus(), c.status);
    EXPECT_EQ(installer.GetDownloadedSize(), c.downloaded);
    EXPECT_EQ(std::filesystem::exists(path + ".confirm"), c.confirmKept);
    EXPECT_EQ(Messages("update_manager", "error").size(), c.errorLines);
    if (c.installerSize)
    {
        EXPECT_EQ(Quindel::Testing::ReadFile(path).size(), *c.installerSize);
    }
}

constexpr int kUpdateNeeded = ProductStatus::UpdateNeeded;

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateStatusTest,
    ::testing::Values(StatusCase{"EqualVersions", "1.0.0.5", "1.0.0.5", 1000, ConfirmText("999"), kUpdateNeeded,
                                 ProductStatus::UpToDate, 0, true, 0},
                      StatusCase{"NewerLocal", "1.0.1.0", "1.0.0.5", std::nullopt, std::nullopt, kUpdateNeeded,
                                 ProductStatus::UpToDate, 0, false, 0},
                      StatusCase{"EmptyLatest", "1.0.0.5", "", 1000, std::nullopt, kUpdateNeeded,
                                 ProductStatus::Unknown, 0, false, 0},
                      StatusCase{"UnreadableLatest", "1.0.0.5", "new", std::nullopt, std::nullopt, kUpdateNeeded,
                                 ProductStatus::Unknown, 0, false, 0},
                      StatusCase{"NoFile", "1.0.0.5", "1.0.0.6", std::nullopt, ConfirmText("1000"), kUpdateNeeded,
                                 ProductStatus::UpdateNeeded, 0, true, 0},
                      StatusCase{"PartialWithoutConfirm", "1.0.0.5", "1.0.0.6", 1000, std::nullopt, kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 0},
                      StatusCase{"Confirmed", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("1000"), kUpdateNeeded,
                                 ProductStatus::InstallerAvailable, 0, true, 0},
                      StatusCase{"ConfirmedSizeAsJsonNumber", "1.0.0.5", "1.0.0.6", 1000,
                                 std::string("{\"size\": 1000}"), kUpdateNeeded, ProductStatus::InstallerAvailable, 0,
                                 true, 0},
                      StatusCase{"ConfirmOfAnotherSize", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("999"), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 0},
                      StatusCase{"EmptyFileConfirmedAsZero", "1.0.0.5", "1.0.0.6", 0, ConfirmText("0"), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 0, false, 0},
                      StatusCase{"DownloadRunningIsUntouched", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("1000"),
                                 ProductStatus::DownloadInProgress, ProductStatus::DownloadInProgress, 0, true, 0},
                      StatusCase{"ConfirmWithoutSize", "1.0.0.5", "1.0.0.6", 1000, std::string("{\"checksum\": \"x\"}"),
                                 kUpdateNeeded, ProductStatus::DownloadPaused, 1000, false, 0},
                      StatusCase{"NegativeSize", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("-1"), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 0},
                      StatusCase{"HugeSize", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("1e99"), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 0},
                      StatusCase{"TruncatedConfirm", "1.0.0.5", "1.0.0.6", 1000, ConfirmText("1000").substr(0, 20),
                                 kUpdateNeeded, ProductStatus::DownloadPaused, 1000, false, 1},
                      StatusCase{"ConfirmNotJson", "1.0.0.5", "1.0.0.6", 1000, std::string("size=1000"), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 1},
                      StatusCase{"ConfirmNestedTooDeep", "1.0.0.5", "1.0.0.6", 1000, Nested(100000), kUpdateNeeded,
                                 ProductStatus::DownloadPaused, 1000, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, UnreadableConfirmFileIsNamedInItsLine)
{
    const std::string path = PathOf("Setup.exe");
    Quindel::Testing::WriteFile(path, std::string(1000, 'i'));
    Quindel::Testing::WriteFile(path + ".confirm", "size=1000");
    Installer installer("http://127.0.0.1/files/Setup.exe", path, kUpdateNeeded, "1.0.0.5", "1.0.0.6");

    const std::vector<std::string> errors = Messages("update_manager", "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error reading confirm file " + path + ".confirm(", 0), 0u) << errors[0];
}

// An installer of 3 GiB (a sparse file): its size does not fit 32 bits, and
// it is still trusted after the confirm file has been written.
TEST_F(InstallerTest, InstallerAbove2GiBIsConfirmed)
{
    const std::string path = PathOf("Setup.exe");
    Quindel::Testing::WriteFile(path, "");
    std::filesystem::resize_file(path, 3ull << 30);
    Installer installer;
    installer.SetUrlAndPath("http://127.0.0.1/files/Setup.exe", path);
    installer.WriteConfirmFile("0123456789abcdef0123456789abcdef");
    for (int step = 0; step < 3; ++step)
    {
        installer.UpdateStatus("1.0.0.5", "1.0.0.6");
        EXPECT_EQ(installer.GetStatus(), ProductStatus::InstallerAvailable) << step;
    }
    EXPECT_EQ(Quindel::Testing::ReadFile(path + ".confirm"), ConfirmText("3221225472"));
}

TEST_F(InstallerTest, ConfirmFileIsWrittenInTheIndentedForm)
{
    const std::string path = PathOf("Setup.exe");
    Quindel::Testing::WriteFile(path, std::string(1000, 'i'));
    Installer installer;
    installer.SetUrlAndPath("http://127.0.0.1/files/Setup.exe", path);
    EXPECT_EQ(installer.GetConfirmFilePath().string(), path + ".confirm");

    installer.WriteConfirmFile("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Quindel::Testing::ReadFile(path + ".confirm"), ConfirmText("1000"));
    installer.UpdateStatus("1.0.0.5", "1.0.0.6");
    EXPECT_EQ(installer.GetStatus(), ProductStatus::InstallerAvailable);
}

TEST_F(InstallerTest, ConfirmFileWithoutDigestComputesIt)
{
    const std::string path = PathOf("Setup.exe");
    Quindel::Testing::WriteFile(path, "abc");
    Installer installer;
    installer.SetUrlAndPath("http://127.0.0.1/files/Setup.exe", path);
    installer.WriteConfirmFile("");

    EXPECT_EQ(Quindel::Testing::ReadFile(path + ".confirm"),
              "{\n    \"size\": \"3\",\n    \"checksum\": \"900150983cd24fb0d6963f7d28e17f72\"\n}\n");
}

TEST_F(InstallerTest, ConfirmFileThatCannotBeCreatedThrowsTheWritersError)
{
    Installer installer;
    installer.SetUrlAndPath("http://127.0.0.1/files/Setup.exe", mFolder.File("missing/Setup.exe"));
    EXPECT_THROW(installer.WriteConfirmFile("0123456789abcdef0123456789abcdef"),
                 boost::property_tree::json_parser_error);
}

TEST_F(InstallerTest, DefaultRecordIsNotInitialised)
{
    const Installer installer;
    EXPECT_FALSE(installer.IsInitialised());
    EXPECT_EQ(installer.GetStatus(), ProductStatus::Error);
    EXPECT_EQ(installer.GetProgress(), -1.0);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
