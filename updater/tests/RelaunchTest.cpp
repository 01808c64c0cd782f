// The end of the updater: the updated program replaces the process with the
// command line exactly as the updater was given it.
#include "Updater/Relaunch.h"
#include "TestSupport/TempFolder.h"
#include "UpdateTestSupport/ChildProcess.h"
#include "UpdateTestSupport/InstallerScript.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace Quindel::Updater
{
namespace
{
using UpdateManager::Testing::NulSeparatedEntries;
using UpdateManager::Testing::WriteArgumentRecorder;

// FinishUpdater in a forked child: its pid and exit code.
int FinishInChild(const RelaunchRequest& request, int exitCode, pid_t& child)
{
    // FinishUpdater can replace the process that calls it, so it runs in a fork and the test
    // process stays to read the result.
    child = ::fork();
    // _exit ends the child without the exit handlers and buffered output it inherited from the
    // test process.
    if (child == 0)
        ::_exit(FinishUpdater(request, exitCode));
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which is no possible exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RelaunchTest : public ::testing::Test
{
protected:
    Quindel::Testing::TempFolder mFolder;
    std::string mProgram = mFolder / "My Program";
    std::string mRecord = mFolder / "record";
};

TEST_F(RelaunchTest, TheProgramReplacesTheProcessWithTheArgumentsIntact)
{
    WriteArgumentRecorder(mProgram, mRecord, 7);
    // The empty argument, the quotes and the backslash would change if the command were joined and
    // split again.
    RelaunchRequest request{{mProgram, "a", "b c", "x\"y", "back\\", "", "\"q\""}, true};
    pid_t child = 0;
    EXPECT_EQ(FinishInChild(request, 0, child), 7);
    const std::vector<std::string> expected = {
        std::to_string(child), mProgram, "a", "b c", "x\"y", "back\\", "", "\"q\""};
    EXPECT_EQ(NulSeparatedEntries(mRecord), expected);
}

TEST_F(RelaunchTest, AProgramThatCannotStartEndsWithOne)
{
    RelaunchRequest request{{mFolder / "missing", "a"}, true};
    pid_t child = 0;
    // The 0 passed in is replaced by 1 when the start fails.
    EXPECT_EQ(FinishInChild(request, 0, child), 1);
}

TEST_F(RelaunchTest, NothingStartsWithoutACompletedInstallOrACommandLine)
{
    WriteArgumentRecorder(mProgram, mRecord, 7);
    pid_t child = 0;
    // With the flag unset or the command line empty, the exit code passed in comes back unchanged:
    // 0, 0 and 1.
    EXPECT_EQ(FinishInChild(RelaunchRequest{{mProgram}, false}, 0, child), 0);
    EXPECT_EQ(FinishInChild(RelaunchRequest{{}, true}, 0, child), 0);
    EXPECT_EQ(FinishInChild(RelaunchRequest{{}, false}, 1, child), 1);
    EXPECT_TRUE(NulSeparatedEntries(mRecord).empty());
}
} // namespace
} // namespace Quindel::Updater
