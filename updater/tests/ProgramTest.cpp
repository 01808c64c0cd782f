// The updater program run as a child process under Xvfb against the loopback
// server: exit codes, the usage text, and the relaunch that replaces it.
#include "UpdateManager/FileVersion.h"
#include "UpdateTestSupport/ChildProcess.h"
#include "UpdateTestSupport/InstallerScript.h"
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::UpdateManager::Testing
{
namespace
{
const std::string kName = "Presmith-Setup.sh";
const std::string kUsage = "Usage: updater --product-sku SKU [-- RELAUNCH_ARG [RELAUNCH_ARG ...]]\n"
                           "Example: updater --product-sku myproduct -- \"/Application/Quindel/My Product.app\" "
                           "myarg1 myarg2\n";

// The evidence is in files the child leaves behind: the installer script notes its arguments in
// "installer-ran", the relaunched program its own in "relaunched". A test reads them after the
// child has ended.
class ProgramTest : public ManagerTest
{
protected:
    void PublishInstaller(int exitCode)
    {
        WriteInstallerScript(mFolder / "installer-source", InstallerMarker(), exitCode);
        // The bytes are kept so that a test can publish the same installer again under other
        // conditions.
        mInstaller = Quindel::Testing::ReadFile(mFolder / "installer-source");
        Publish("1.0.0.30", kName, mInstaller);
    }
    ChildResult Run(const std::vector<std::string>& arguments)
    {
        // A program's argument list starts with its own path, while the tests list only what
        // follows it.
        std::vector<std::string> argv{UPDATER_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunChild(UPDATER_PROGRAM, argv, mFolder.Path());
    }
    // The full command line, the relaunch program and its arguments after "--".
    std::vector<std::string> WithRelaunch(const std::vector<std::string>& relaunch) const
    {
        // The updater's own options must stand before "--"; after it they would belong to the
        // relaunched program.
        std::vector<std::string> arguments{"--product-sku", kPresmith.first, "--server", Server().Address(), "--"};
        arguments.insert(arguments.end(), relaunch.begin(), relaunch.end());
        return arguments;
    }
    std::string InstallerMarker() const { return mFolder / "installer-ran"; }

    std::string mInstaller;
    // The space in the path would split it in two if the command line were joined into one string
    // and parsed again.
    std::string mRelauncher = mFolder / "My Program";
    std::string mRecord = mFolder / "relaunched";
};

TEST_F(ProgramTest, ACompletedInstallBecomesTheRelaunchedProgram)
{
    PublishInstaller(0);
    // The updater itself ends with 0 or 1 in these tests, so a 7 can only come from the relaunched
    // program.
    WriteArgumentRecorder(mRelauncher, mRecord, 7);
    const ChildResult result = Run(WithRelaunch({mRelauncher, "a", "b c", "x\"y", "back\\"}));
    ASSERT_FALSE(result.mTimedOut) << result.mOutput;
    EXPECT_EQ(result.mExitCode, 7) << result.mOutput;

    const std::vector<std::string> record = NulSeparatedEntries(mRecord);
    // The record holds the process id, the program's path and the four arguments.
    ASSERT_EQ(record.size(), 6u);
    // Replacing a process keeps its id, so equal ids show that the updater became the program and
    // did not start a second process.
    EXPECT_EQ(record[0], std::to_string(result.mPid));
    const std::vector<std::string> arguments(record.begin() + 2, record.end());
    EXPECT_EQ(arguments, (std::vector<std::string>{"a", "b c", "x\"y", "back\\"}));

    const std::vector<std::string> ran = {DownloadPath(kName), "/SILENT"};
    EXPECT_EQ(MarkerLines(InstallerMarker()), ran);
    // A completed install leaves neither the downloaded installer nor the ".confirm" file beside
    // it.
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kName)));
    EXPECT_FALSE(std::filesystem::exists(DownloadPath(kName) + ".confirm"));
}

TEST_F(ProgramTest, ACompletedInstallWithoutACommandLineEndsWithZero)
{
    PublishInstaller(0);
    const ChildResult result = Run({"--product-sku", kPresmith.first, "--server", Server().Address()});
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;
    // Two lines are one silent run: the installer's path and "/SILENT".
    EXPECT_EQ(MarkerLines(InstallerMarker()).size(), 2u);
}

TEST_F(ProgramTest, ARelaunchProgramThatCannotStartEndsWithOne)
{
    PublishInstaller(0);
    const ChildResult result = Run(WithRelaunch({mFolder / "missing program", "a"}));
    // The install itself has completed, as the marker shows; the failed relaunch alone turns the
    // exit code into 1.
    EXPECT_EQ(result.mExitCode, 1) << result.mOutput;
    EXPECT_EQ(MarkerLines(InstallerMarker()).size(), 2u);
}

TEST_F(ProgramTest, AWrongChecksumRunsNothing)
{
    WriteInstallerScript(mFolder / "installer-source", InstallerMarker(), 0);
    Server().SetFile(kName, Quindel::Testing::ReadFile(mFolder / "installer-source"));
    // The release describes "other bytes" while the server hands out the script, so the download
    // cannot match its checksum.
    Server().SetResources(kPresmith.first,
                          ResourcesJsonAt(kPresmith.first, "1.0.0.30", Server().FileUrl(kName), "other bytes"));
    WriteArgumentRecorder(mRelauncher, mRecord, 7);
    const ChildResult result = Run(WithRelaunch({mRelauncher}));
    // An update that began and then failed ends with 0. In these tests 1 stands for one that
    // cannot begin, a relaunch that cannot start, or a missing SKU.
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;
    EXPECT_TRUE(MarkerLines(InstallerMarker()).empty());
    EXPECT_FALSE(std::filesystem::exists(mRecord));
}

// The program ends even when the installer's address has a scheme the client
// does not speak; nothing is downloaded or run.
TEST_F(ProgramTest, AnFtpInstallerAddressEndsTheProgram)
{
    WriteInstallerScript(mFolder / "installer-source", InstallerMarker(), 0);
    const std::string installer = Quindel::Testing::ReadFile(mFolder / "installer-source");
    // The server does hold the file, so only the scheme in the release's address keeps it from
    // being fetched.
    Server().SetFile(kName, installer);
    Server().SetResources(kPresmith.first,
                          ResourcesJsonAt(kPresmith.first, "1.0.0.30", Server().FileUrlWithScheme(kName), installer));
    WriteArgumentRecorder(mRelauncher, mRecord, 7);
    const ChildResult result = Run(WithRelaunch({mRelauncher}));
    EXPECT_FALSE(result.mTimedOut) << result.mOutput;
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;
    EXPECT_TRUE(MarkerLines(InstallerMarker()).empty());
    EXPECT_FALSE(std::filesystem::exists(mRecord));
    // rfind from position 0 can match only at the start, which makes this a test for the prefix.
    for (const RecordedRequest& request : Server().Requests())
        EXPECT_EQ(request.mTarget.rfind("/files/", 0), std::string::npos) << request.mTarget;
}

TEST_F(ProgramTest, AnUpdateThatCannotBeginEndsWithOne)
{
    WriteArgumentRecorder(mRelauncher, mRecord, 7);
    // Nothing listens on the first port, the second text is no address, and the third has a port
    // above 65535.
    const std::vector<std::string> servers = {"127.0.0.1:" + std::to_string(UnusedPort()),
                                              "::garbage::", "127.0.0.1:99999"};
    for (const std::string& server : servers)
    {
        SCOPED_TRACE(server);
        const ChildResult result = Run({"--product-sku", kPresmith.first, "--server", server, "--", mRelauncher});
        EXPECT_EQ(result.mExitCode, 1) << result.mOutput;
    }
    // A release for later systems only.
    PublishInstaller(0);
    // PublishInstaller takes no extra JSON, but it fills mInstaller, which this second call
    // publishes again with a minimum system version.
    Publish("1.0.0.30", kName, mInstaller, R"(,"platform_min_version":"11.0")");
    EXPECT_EQ(Run(WithRelaunch({mRelauncher})).mExitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(mRecord));
    EXPECT_TRUE(MarkerLines(InstallerMarker()).empty());
}

TEST_F(ProgramTest, AMissingSkuPrintsTheUsage)
{
    // The SKU counts as missing when its option is absent, has no value, has an empty one, or
    // stands after "--", where it belongs to the relaunch command.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--server", Server().Address(), "--product-sku"}, {"--product-sku", ""}, {"--", "--product-sku", "p"}};
    for (const auto& arguments : cases)
    {
        const ChildResult result = Run(arguments);
        EXPECT_EQ(result.mExitCode, 1);
        // The output is compared whole, so nothing but the usage may be printed.
        EXPECT_EQ(result.mOutput, kUsage);
    }
    // The command line is judged before the server is asked anything.
    EXPECT_EQ(Server().RequestCount(), 0);
}
TEST(UpdaterFile, CarriesTheBuildsVersion)
{
    std::string version;
    ASSERT_TRUE(ReadFileVersion(UPDATER_PROGRAM, version));
    EXPECT_EQ(version, QUINDEL_FILE_VERSION);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
