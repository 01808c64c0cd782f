/*
 * Runs the start sequence with steps that record their calls, and checks the order of the steps,
 * the resources folder the application sees and the log file left behind. The tests lay out
 * folders under a fresh temporary root and put log.conf in one of them or in none. After the run
 * they read the recorder and the files on disk, which are complete because the logger has shut
 * down by then. Resources is shared by the whole process, so the fixture drops it before and after
 * a test.
 */
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "App/ProgramStart.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::Testing;
namespace fs = std::filesystem;

namespace
{
// Forms the last part of the data folder in the installed-program test, so it has to agree with
// the name under which the start looks for that folder.
const std::string kProduct = "presmith_app_tests";

// Records the order of the steps and what the application would have found.
class RecordingSteps : public IStartSteps
{
public:
    RecordingSteps(bool updateAvailable, std::string developerFolder)
        : mUpdateAvailable(updateAvailable), mDeveloperFolder(std::move(developerFolder))
    {
    }

    bool UpdateIfNeeded() override
    {
        mCalls.push_back("update");
        return mUpdateAvailable;
    }
    std::string GetDeveloperResourcesFolder() override
    {
        mCalls.push_back("developer folder");
        return mDeveloperFolder;
    }
    // Reads the folder during the run, when a real application would ask for it. The message is an
    // error so that it passes the "app_test info" threshold, and its text is the marker that the
    // log test searches for.
    void RunApplication() override
    {
        mCalls.push_back("application");
        mResourcesFolderSeen = CSingleton<Resources>::GetInstance()->GetResourcesFolder();
        CSingleton<CLog>::GetInstance()->LogError("app_test", "application running");
    }

    std::vector<std::string> mCalls;
    std::string mResourcesFolderSeen;

private:
    bool mUpdateAvailable;
    std::string mDeveloperFolder;
};

class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override { CSingleton<Resources>::Kill(); }
    void TearDown() override { CSingleton<Resources>::Kill(); }

    // The log files that a logger configured from folder + "/log.conf" wrote beside that folder.
    static std::vector<std::string> LogFilesIn(const std::string& folder)
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("conversion.log_", 0) == 0)
                files.push_back(entry.path().string());
        return files;
    }

    // Splits at line breaks and drops what follows the last one: "a\n\nb\nc" gives "a", an empty
    // line and "b". An unfinished last line would therefore be missing from the result.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::string::size_type start = 0;
        for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
        {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // The order matters: the folder is made first, the variable then points into it, and on
    // destruction the variable is restored before the folder is removed.
    TempFolder mTemp;
    std::string mProgramData = mTemp.Folder("programdata");
    ScopedEnvironment mProgramDataOverride{"QUINDEL_FOLDER_PROGRAMDATA", mProgramData};
};
} // namespace

TEST_F(ProgramStartTest, ANewerVersionEndsTheStartBeforeAnythingElse)
{
    const std::string developer = mTemp.Folder("project/resources");
    // A usable log.conf is in place, so a start that wrongly went on would leave a log file and
    // fail the last check.
    WriteFile(developer + "/log.conf", "description debug\n");
    // Lets debug lines of "description" through; otherwise the check that none were captured would
    // pass whatever the start did.
    SetLogThresholds(mTemp, "description debug\n");
    LogCapture log;

    RecordingSteps steps(true, developer);
    EXPECT_EQ(RunProgramStart(steps), 0);
    EXPECT_EQ(steps.mCalls, std::vector<std::string>{"update"});
    // Resources was never made or asked: no look-up of "log.conf", no window.
    EXPECT_TRUE(log.Matching({"| description"}).empty());
    EXPECT_TRUE(LogFilesIn(mTemp.Path() + "/project").empty());
}

TEST_F(ProgramStartTest, LogConfInTheDeveloperFolderConfiguresTheLoggerBeforeTheApplication)
{
    const std::string project = mTemp.Folder("project");
    const std::string developer = mTemp.Folder("project/resources");
    WriteFile(developer + "/log.conf", "app_test info\n");

    RecordingSteps steps(false, developer);
    EXPECT_EQ(RunProgramStart(steps), 0);
    EXPECT_EQ(steps.mCalls, (std::vector<std::string>{"update", "developer folder", "application"}));
    // The resources folder is handed out with a slash at its end, which the step's own value
    // lacks.
    EXPECT_EQ(steps.mResourcesFolderSeen, developer + "/");

    const auto files = LogFilesIn(project);
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::string> lines = Lines(ReadFile(files[0]));
    // Five lines are the least that can hold the opening line, the application's line and the
    // three closing ones. This also keeps the indexes counted back from the end within range.
    ASSERT_GE(lines.size(), 5u);
    // The double slash comes from joining "resources/" with "/../conversion.log_"; the two dots
    // put the file in "project", beside the resources folder.
    EXPECT_EQ(lines.front().rfind("#### Stdout redirected to file " + developer + "//../conversion.log_", 0), 0u)
        << lines.front();
    // The application ran with the file open; then the flush task stopped and the logger went last.
    const auto running =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.find("application running") != std::string::npos; });
    EXPECT_NE(running, lines.end());
    const auto n = lines.size();
    EXPECT_EQ(lines[n - 3].rfind("LOG - STOP THREAD asked ", 0), 0u) << lines[n - 3];
    EXPECT_EQ(lines[n - 2].rfind("LOG FLUSH DONE ", 0), 0u) << lines[n - 2];
    EXPECT_EQ(lines[n - 1], "#### Log engine destruction.");
    // With five lines the closing three start at index 2, so the application's line must stand at
    // index 0 or 1. Later lines would mean that it was logged during the shutdown.
    EXPECT_LT(running - lines.begin(), static_cast<long>(n - 3));
}

TEST_F(ProgramStartTest, WithoutLogConfTheDeveloperFolderStaysTheResourcesFolder)
{
    const std::string developer = mTemp.Folder("project/resources");
    RecordingSteps steps(false, developer);
    EXPECT_EQ(RunProgramStart(steps), 0);
    EXPECT_EQ(steps.mCalls, (std::vector<std::string>{"update", "developer folder", "application"}));
    EXPECT_EQ(steps.mResourcesFolderSeen, developer + "/");
    EXPECT_TRUE(LogFilesIn(mTemp.Path() + "/project").empty());
}

TEST_F(ProgramStartTest, AnInstalledProgramFindsLogConfInItsDataFolder)
{
    const std::string data = mTemp.Folder("programdata/Quindel/" + kProduct);
    WriteFile(data + "/log.conf", "app_test info\n");
    // The developer folder does not exist, which makes the look-up go on to the data folder.
    RecordingSteps steps(false, mTemp.Path() + "/no-such-developer-folder");
    EXPECT_EQ(RunProgramStart(steps), 0);
    EXPECT_EQ(steps.mResourcesFolderSeen, data + "/");
    // The log file goes one level above the folder with log.conf, here from
    // "Quindel/presmith_app_tests" to "Quindel".
    EXPECT_EQ(LogFilesIn(mTemp.Path() + "/programdata/Quindel").size(), 1u);
}

TEST_F(ProgramStartTest, LogConfInTheCurrentFolderMakesItTheResourcesFolder)
{
    const std::string current = mTemp.Folder("current");
    WriteFile(current + "/log.conf", "app_test info\n");
    // The current folder belongs to the whole process. It is put back before the checks, so that
    // later tests do not start in a folder that has been removed.
    const fs::path previous = fs::current_path();
    fs::current_path(current);
    RecordingSteps steps(false, mTemp.Path() + "/no-such-developer-folder");
    RunProgramStart(steps);
    fs::current_path(previous);
    // The temporary path may contain symbolic links, while the current folder is reported with
    // them resolved, so the expected path is resolved too.
    EXPECT_EQ(steps.mResourcesFolderSeen, fs::canonical(current).string() + "/");
    EXPECT_EQ(LogFilesIn(mTemp.Path()).size(), 1u);
}
