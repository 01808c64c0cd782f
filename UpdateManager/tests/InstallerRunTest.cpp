// Running an installer: its argument vector and exit code, a missing file,
// and the digest checked again right before it runs.
#include "InstallerTestFixture.h"

#include <filesystem>
#include <functional>

namespace Quindel::UpdateManager::Testing
{
namespace
{
struct RunCase
{
    const char* name;
    const char* fileName;
    bool silent;
    int exitCode;
    const char* interpreter;
    int status;
    // What the installer received after its own path; nothing when it never ran.
    std::optional<std::vector<std::string>> arguments;
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class RunTest : public InstallerTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(RunTest, PassesTheBarePathAndItsArgumentsAndTakesTheExitCode)
{
    const RunCase& c = GetParam();
    Installer installer;
    PrepareVerified(installer, c.fileName, c.exitCode, c.interpreter);
    installer.SetSilent(c.silent);
    installer.Run();

    EXPECT_EQ(installer.GetStatus(), c.status);
    std::vector<std::string> expected;
    if (c.arguments)
    {
        expected.push_back(PathOf(c.fileName));
        expected.insert(expected.end(), c.arguments->begin(), c.arguments->end());
    }
    EXPECT_EQ(MarkerLines(Marker()), expected);
    EXPECT_EQ(Quindel::Testing::ReadFile(Marker()).find('"'), std::string::npos);
    EXPECT_EQ(Messages("install", "info"),
              (std::vector<std::string>{"Run " + PathOf(c.fileName), std::string("Open") + (c.silent ? " silent" : "") +
                                                                         " installer " + PathOf(c.fileName)}));
    EXPECT_EQ(installer.GetProgress(), -1.0);
}

INSTANTIATE_TEST_SUITE_P(Table, RunTest,
                         ::testing::Values(RunCase{"SilentExitZero", "Setup.exe", true, 0, "/bin/sh",
                                                   ProductStatus::InstallComplete, std::vector<std::string>{"/SILENT"}},
                                           RunCase{"NotSilentExitZero", "Setup.exe", false, 0, "/bin/sh",
                                                   ProductStatus::InstallComplete, std::vector<std::string>{}},
                                           RunCase{"SilentPathWithBlanks", "Setup v2 final.exe", true, 0, "/bin/sh",
                                                   ProductStatus::InstallComplete, std::vector<std::string>{"/SILENT"}},
                                           RunCase{"ExitThree", "Setup.exe", true, 3, "/bin/sh", ProductStatus::Error,
                                                   std::vector<std::string>{"/SILENT"}},
                                           RunCase{"InterpreterMissing", "Setup.exe", true, 0, "/nonexistent/sh",
                                                   ProductStatus::Error, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, MissingInstallerGivesUpdateNeeded)
{
    Installer installer;
    installer.SetUrlAndPath("http://127.0.0.1/files/Setup.exe", PathOf("Setup.exe"));
    installer.SetExpectedChecksum(Md5Of(""));
    installer.SetStatus(ProductStatus::InstallInProgress);
    installer.Run();

    EXPECT_EQ(installer.GetStatus(), ProductStatus::UpdateNeeded);
    EXPECT_EQ(Messages("install", "error"), std::vector<std::string>{PathOf("Setup.exe") + " does not exist"});
}

// Something that happens to a verified installer before it runs.
struct TamperCase
{
    const char* name;
    std::function<void(Installer& installer, const std::string& path)> change;
};

void PrintTo(const TamperCase& c, std::ostream* out)
{
    *out << c.name;
}

// The same size as the prepared script (exit code 0), other bytes, and the
// same marker file beside the download folder.
void SwapInSameSizeScript(const std::string& path)
{
    const std::size_t size = Quindel::Testing::ReadFile(path).size();
    WriteInstallerScript(path, (std::filesystem::path(path).parent_path().parent_path() / "marker").string(), 7);
    ASSERT_EQ(Quindel::Testing::ReadFile(path).size(), size);
}

class UnverifiedRunTest : public InstallerTest, public ::testing::WithParamInterface<TamperCase>
{
};

TEST_P(UnverifiedRunTest, NeverRuns)
{
    Installer installer;
    PrepareVerified(installer, "Setup.exe", 0);
    GetParam().change(installer, PathOf("Setup.exe"));
    installer.SetStatus(ProductStatus::InstallInProgress);
    installer.Run();

    EXPECT_EQ(installer.GetStatus(), ProductStatus::Error);
    EXPECT_FALSE(std::filesystem::exists(Marker()));
    EXPECT_EQ(Messages("install", "error").size(), 1u);
    EXPECT_TRUE(Messages("install", "info") == std::vector<std::string>{"Run " + PathOf("Setup.exe")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnverifiedRunTest,
    ::testing::Values(
        // The size check alone still trusts the swapped file; the digest does not.
        TamperCase{"SameSizeFileSwappedIn",
                   [](Installer& installer, const std::string& path)
                   {
                       SwapInSameSizeScript(path);
                       installer.UpdateStatus("1.0.0.5", "1.0.0.6");
                       EXPECT_EQ(installer.GetStatus(), ProductStatus::InstallerAvailable);
                   }},
        TamperCase{"ConfirmDigestDiffers", [](Installer& installer, const std::string& path)
                   { Quindel::Testing::WriteFile(path + ".confirm", "{\"checksum\": \"" + Md5Of("x") + "\"}"); }},
        TamperCase{"ConfirmFileMissing",
                   [](Installer&, const std::string& path) { std::filesystem::remove(path + ".confirm"); }},
        TamperCase{"DescriptionChecksumDiffers",
                   [](Installer& installer, const std::string&) { installer.SetExpectedChecksum(Md5Of("x")); }},
        TamperCase{"NoDescriptionChecksum",
                   [](Installer& installer, const std::string&) { installer.SetExpectedChecksum(""); }},
        TamperCase{"UpperCaseDescriptionChecksum",
                   [](Installer& installer, const std::string& path)
                   {
                       std::string digest = Md5Of(Quindel::Testing::ReadFile(path));
                       for (char& c : digest)
                           c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                       installer.SetExpectedChecksum(digest);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuoteArgument, QuotesEachEndThatHasNoQuote)
{
    EXPECT_EQ(Installer::QuoteArgument("C:/Downloads/Setup v2.exe"), "\"C:/Downloads/Setup v2.exe\"");
    EXPECT_EQ(Installer::QuoteArgument("\"/a b/Setup.exe\""), "\"/a b/Setup.exe\"");
    EXPECT_EQ(Installer::QuoteArgument("\"/a b"), "\"/a b\"");
    EXPECT_EQ(Installer::QuoteArgument("/a b\""), "\"/a b\"");
    EXPECT_EQ(Installer::QuoteArgument(""), "\"\"");
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
