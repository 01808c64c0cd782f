// The start-up check of the real program against the loopback server: the
// hand-over replaces the process with the updater copied into a private
// folder; without a newer version the program goes on to its application.
#include "App/ManagerAutoUpdate.h"
#include "App/ProgramStart.h"
#include "App/UpdateCheck.h"
#include "Resources/Resources.h"
#include "UpdateTestSupport/ChildProcess.h"
#include "UpdateTestSupport/InstallerScript.h"
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
namespace fs = std::filesystem;
using Quindel::Testing::ScopedEnvironment;

// The program's start with the real check and an application that only notes
// that it ran.
class CheckedStart : public IStartSteps
{
public:
    explicit CheckedStart(std::string developerFolder) : mDeveloperFolder(std::move(developerFolder)) {}

    // The qualified name reaches the free function; the bare name would find this method, which
    // takes no argument.
    bool UpdateIfNeeded() override { return Quindel::UpdateIfNeeded(MakeAutoUpdateFactory()); }
    std::string GetDeveloperResourcesFolder() override { return mDeveloperFolder; }
    void RunApplication() override { mApplicationRan = true; }

    bool mApplicationRan = false;

private:
    std::string mDeveloperFolder;
};

class HandOverTest : public ManagerTest
{
protected:
    // Dropping Resources makes the program start look its folders up under this test's environment
    // instead of reusing what an earlier test found. The server's address is read only after the
    // base set-up has run.
    void SetUp() override
    {
        ManagerTest::SetUp();
        CSingleton<Resources>::Kill();
        mServerSetting = std::make_unique<ScopedEnvironment>("QUINDEL_UPDATE_SERVER", Server().Address());
    }
    // Undoes the set-up in reverse: the server setting goes back to its old value before the base
    // class clears up.
    void TearDown() override
    {
        mServerSetting.reset();
        CSingleton<Resources>::Kill();
        ManagerTest::TearDown();
    }

    void Announce(const std::string& version) { Publish(version, "Presmith-Setup.sh", "#!/bin/sh\nexit 0\n"); }
    std::string InstallFolder() const { return mInstallRoot.Path() + "/Quindel/Presmith"; }
    std::string TempFolder() const { return mData.Path() + "/Quindel/Presmith/temp"; }

    // Counts names that begin with "conversion.log"; rfind with position 0 tests the beginning
    // only. The folder may hold files from other runs, so callers compare a count before with one
    // after.
    static std::size_t LogFilesBesideTheResources()
    {
        std::size_t count = 0;
        const fs::path folder = fs::path(QUINDEL_TEST_SOURCE_ROOT) / "presmith" / "data";
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().rfind("conversion.log", 0) == 0 ? 1 : 0;
        return count;
    }

    // The folders are declared before the settings that name them. They therefore exist when the
    // variables are set, and are removed only after the variables have been restored.
    Quindel::Testing::TempFolder mInstallRoot;
    Quindel::Testing::TempFolder mData;
    Quindel::Testing::TempFolder mDeveloper;
    ScopedEnvironment mInstallRootFolder{"QUINDEL_FOLDER_PROGRAMFILESX86", mInstallRoot.Path()};
    ScopedEnvironment mDataFolder{"QUINDEL_FOLDER_PROGRAMDATA", mData.Path()};
    std::unique_ptr<ScopedEnvironment> mServerSetting;
};

TEST_F(HandOverTest, TheProgramBecomesTheCopiedUpdater)
{
    Announce("1.0.0.30");
    fs::create_directories(InstallFolder());
    const std::string record = mFolder / "updater-ran";
    WriteArgumentRecorder(InstallFolder() + "/updater.exe", record, 0);
    const std::size_t logFiles = LogFilesBesideTheResources();

    const ChildResult result = RunChild(PRESMITH_PROGRAM, {PRESMITH_PROGRAM}, mFolder.Path());
    ASSERT_FALSE(result.mTimedOut);
    EXPECT_EQ(result.mExitCode, 0) << result.mOutput;

    const std::vector<std::string> entries = NulSeparatedEntries(record);
    // Eight entries are the process id, the path of the script and six arguments. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(entries.size(), 8u) << result.mOutput;
    // The same process id as the child that was started shows that the program became the updater
    // and did not start a second process.
    EXPECT_EQ(entries[0], std::to_string(result.mPid));
    // The path lies in the temp folder and not in the install folder, so it was the copy that ran.
    EXPECT_EQ(entries[1], TempFolder() + "/updater.exe");
    const std::vector<std::string> arguments(entries.begin() + 2, entries.end());
    const std::vector<std::string> expected = {"--product-sku",
                                               "presmith-updater",
                                               "--server",
                                               Server().Address(),
                                               "--",
                                               fs::canonical(PRESMITH_PROGRAM).string()};
    EXPECT_EQ(arguments, expected);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(TempFolder().c_str(), &status), 0);
    // The mask keeps the set-id and sticky bits as well as the permissions, so 0700 means access
    // for the owner and no special bit.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // The hand-over comes before the logger is configured, so the child must not have left a new
    // log file beside the real resources.
    EXPECT_EQ(LogFilesBesideTheResources(), logFiles);
}

TEST_F(HandOverTest, WithoutANewerVersionTheApplicationRuns)
{
    // The first equals the program's own version. "2" and "1.0.x" lack the four numeric parts, and
    // they too lead on to the application, although 2 is the larger number.
    for (const std::string& version : {"1.0.0.29", "2", "1.0.x"})
    {
        SCOPED_TRACE(version);
        Announce(version);
        CheckedStart start(mDeveloper.Path());
        EXPECT_EQ(RunProgramStart(start), 0);
        EXPECT_TRUE(start.mApplicationRan);
    }
    // Hides the fixture's setting until the end of the test. With no server listening on the port
    // the check cannot get an answer, which counts as no update.
    const ScopedEnvironment down("QUINDEL_UPDATE_SERVER", "127.0.0.1:" + std::to_string(UnusedPort()));
    CheckedStart start(mDeveloper.Path());
    EXPECT_EQ(RunProgramStart(start), 0);
    EXPECT_TRUE(start.mApplicationRan);
    // The private folder belongs to the hand-over, so its absence shows that none of the four
    // starts got that far.
    EXPECT_FALSE(fs::exists(TempFolder()));
}

// The install folder is not created here, so there is no updater to copy. The start still returns
// 0 and skips the application: an update that was found ends the program even when its launch
// fails.
TEST_F(HandOverTest, AMissingUpdaterEndsTheProgramWithoutTheApplication)
{
    Announce("1.0.0.30");
    CheckedStart start(mDeveloper.Path());
    EXPECT_EQ(RunProgramStart(start), 0);
    EXPECT_FALSE(start.mApplicationRan);
    // This start runs inside the test process, so the capture sees its log. Comparing whole lists
    // checks the order too, the update manager's two errors before the check's own, and that no
    // other error was logged.
    std::vector<std::string> lines;
    for (const LogEntry& entry : AllEntries(mCapture))
        if (entry.mLevel == "error")
            lines.push_back(entry.mCategory + ": " + entry.mMessage);
    const std::vector<std::string> expected = {"update_manager: Updater tool not found.",
                                               "update_manager: Aborting Auto Update.",
                                               "update: Update tool is missing"};
    EXPECT_EQ(lines, expected);
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
