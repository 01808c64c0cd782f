// The real program in a run folder laid out as its start expects: its window
// is found from outside, SIGINT ends it normally, its log ends with the
// logger's destruction, and the source tree's data folder gains nothing.
#include "WindowTestSupport.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/ShellCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace Quindel::WindowTest
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Paths are relative and sorted by the set, so two listings compare equal whatever order the
// folder is walked in. Names are compared, not contents.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// Waits for the child's end for at most the time given; its exit code, or -1.
int WaitForExit(pid_t child, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > end)
        {
            // After the kill, a blocking wait collects the child so that no zombie process
            // remains.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(50ms);
    }
    // A child ended by a signal gives -1, so dying from SIGINT is not taken for a normal exit with
    // code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PresmithProgramTest : public ::testing::Test
{
protected:
    PresmithProgramTest()
        : mRun(mTemp.Folder("run")), mProgramData("QUINDEL_FOLDER_PROGRAMDATA", mTemp.Folder("ProgramData")),
          mProgram(mRun + "/build/program/presmith/Presmith")
    {
        CopyShippedResources(mRun + "/presmith/data/resources");
        fs::create_directories(fs::path(mProgram).parent_path());
        fs::copy_file(PRESMITH_PROGRAM, mProgram);
        fs::permissions(mProgram, fs::perms::owner_all);
    }

    pid_t Start()
    {
        pid_t child = 0;
        std::string program = mProgram;
        // The argument list must end with a null pointer and hold mutable strings, hence the local
        // copy of the path.
        char* arguments[] = {program.data(), nullptr};
        EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
        return child;
    }

    // The ids of the child's visible windows titled exactly "Presmith".
    static std::string FindWindow(pid_t child)
    {
        // Empty output means that no window matches yet, which the test uses to keep polling.
        return Testing::RunShellCommand("xdotool search --onlyvisible --pid " + std::to_string(child) +
                                        " --name '^Presmith$'")
            .mOutput;
    }

    // Matches by the start of the file name, so a suffix after "conversion.log" is accepted.
    // Without such a file the text is empty.
    std::string LogText() const
    {
        for (const auto& entry : fs::directory_iterator(mRun + "/presmith/data"))
            if (entry.path().filename().string().rfind("conversion.log", 0) == 0)
                return Testing::ReadFile(entry.path().string());
        return {};
    }

    // The order of these members matters: mRun is made from mTemp and mProgram from mRun. The
    // environment override lasts as long as the fixture, and the child inherits it through
    // environ.
    Testing::TempFolder mTemp;
    std::string mRun;
    Testing::ScopedEnvironment mProgramData;
    std::string mProgram;
};

TEST_F(PresmithProgramTest, WindowAppearsAndSigintEndsTheProgramNormally)
{
    const std::set<std::string> sourceFiles = FilesBelow(PRESMITH_DATA_RESOURCES);
    const pid_t child = Start();
    // Must stop here on failure: kill with an id of 0 would signal the test's own process group.
    ASSERT_GT(child, 0);

    std::string windows;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while ((windows = FindWindow(child)).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(200ms);
    // Does not abort the test, so the child is still signalled and waited for when no window
    // appeared.
    EXPECT_FALSE(windows.empty());

    kill(child, SIGINT);
    EXPECT_EQ(WaitForExit(child, 60s), 0);

    const std::string log = LogText();
    EXPECT_EQ(log.find("[XML] Error on parse file"), std::string::npos);
    const std::string last = "\n#### Log engine destruction.\n";
    // Guards the subtraction below, which would wrap around for a log shorter than the expected
    // ending.
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
    EXPECT_EQ(FilesBelow(PRESMITH_DATA_RESOURCES), sourceFiles);
}
} // namespace
} // namespace Quindel::WindowTest
