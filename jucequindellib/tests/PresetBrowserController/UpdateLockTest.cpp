/*
 * Tests the lock in the Status table that lets one process at a time update the preset database.
 * Within one process, a controller is opened on a prepared DBUpdate row, and the test reads off
 * whether it ran the update or started its watch timer instead. Across processes, helper programs
 * are spawned, held back by a start file and then judged by their exit status, their logs and the
 * tables they leave behind.
 */
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetTree.h"
#include "ThreadLogCapture.h"

#include "Preset/BasicPresetManager.h"
#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>

extern char** environ;

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class UpdateLock : public testing::Test
{
protected:
    UpdateLock()
    {
        // Two files on disk are the measure for the tests below: Preset_Id holds 2 rows after an
        // update and 0 without one.
        mTree.WritePreset(7, "Basics", "Glass");
        mTree.WritePreset(7, "Basics", "Stone");
        // A database with its tables but no Status row yet.
        mTree.MakeController(false, false).reset();
    }

    // Whether the controller (check on, synchronous) ran the update.
    bool RunsUpdate()
    {
        // The capture has to exist before the controller, because the synchronous update logs its
        // timing line while the controller is being constructed.
        ThreadLogCapture log;
        mController = mTree.MakeController(true, false);
        return !log.Matching({"| timing ", "complete Database update : "}).empty();
    }

    PresetTree mTree;
    std::unique_ptr<PresetBrowserController> mController;
};

struct LockRow
{
    const char* mValue;
    std::int64_t mSecondsAgo;
    // When this is not null it is written to the row as it stands, and mSecondsAgo is ignored.
    const char* mTimestamp;
    bool mUpdates;
};

class UpdateLockRows : public UpdateLock, public testing::WithParamInterface<LockRow>
{
};

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string TimestampOf(const std::string& statusRow)
{
    // Takes what lies between the bar and the closing newline. For "1|250\n" the size is 6 and the
    // bar is at 1, so 6 - 1 - 2 = 3 characters from position 2 give "250".
    return statusRow.substr(statusRow.find('|') + 1, statusRow.size() - statusRow.find('|') - 2);
}
} // namespace

TEST_F(UpdateLock, NoRowRunsTheUpdateAndReleasesBothRows)
{
    EXPECT_TRUE(RunsUpdate());
    EXPECT_EQ("2\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kUpdateTimer));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
}

TEST_P(UpdateLockRows, DecidesFromThePreviousRow)
{
    const LockRow& row = GetParam();
    if (row.mTimestamp != nullptr)
        mTree.Cli(std::string("INSERT INTO Status VALUES ('DBUpdate', '") + row.mValue + "', '" + row.mTimestamp +
                  "');");
    else
        mTree.WriteStatus("DBUpdate", row.mValue, row.mSecondsAgo);
    // Taken before the controller starts, so a stamp it writes cannot be earlier. Both are whole
    // seconds and may be equal, hence the comparison with >= below.
    const std::int64_t before = Now();

    EXPECT_EQ(row.mUpdates, RunsUpdate());
    EXPECT_EQ(row.mUpdates ? "2\n" : "0\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    // The two outcomes exclude each other: a controller that finds the lock held starts the watch
    // timer, one that updates does not.
    EXPECT_EQ(!row.mUpdates, mController->isTimerRunning(PresetBrowserController::kUpdateTimer));
    if (row.mUpdates)
    {
        EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
        EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
        return;
    }
    EXPECT_EQ(PresetBrowserController::kWatchIntervalMs,
              mController->getTimerInterval(PresetBrowserController::kUpdateTimer));
    const std::string status = mTree.StatusRow("DBUpdate");
    if (row.mTimestamp == nullptr)
    {
        // The waiting process wrote "1" with its own time.
        EXPECT_EQ('1', status.front()) << status;
        EXPECT_GE(std::stoll(TimestampOf(status)), before) << status;
    }
    else
    {
        // A stamp that is not a number leaves the row exactly as it was, with no time written over
        // it.
        EXPECT_EQ(std::string(row.mValue) + "|" + row.mTimestamp + "\n", status);
    }
}

// A "1" that is 60 seconds old still holds the lock, one of 121 seconds is taken over. A "0" is
// free even when only 5 seconds old. A stamp 60 seconds in the future and the unreadable "abc"
// both count as held.
INSTANTIATE_TEST_SUITE_P(Rows, UpdateLockRows,
                         testing::Values(LockRow{"1", 60, nullptr, false}, LockRow{"1", 121, nullptr, true},
                                         LockRow{"1", 200, nullptr, true}, LockRow{"0", 5, nullptr, true},
                                         LockRow{"1", -60, nullptr, false}, LockRow{"1", 0, "abc", false}));

TEST_F(UpdateLock, WithoutTheCheckTheStatusTableIsNotTouched)
{
    // At 500 seconds this lock would be taken over if it were checked, so the "1" left at the end
    // shows that it was not.
    mTree.WriteStatus("DBUpdate", "1", 500);
    ThreadLogCapture log;
    mController = mTree.MakeController(false, false);
    EXPECT_TRUE(log.Matching({"Status"}).empty());
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kUpdateTimer));
    EXPECT_EQ("0\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ("1\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
}

// The preset manager's factory always checks the lock at start.
TEST_F(UpdateLock, ThePresetManagersFactoryChecksAtStart)
{
    BasicPresetManager manager;
    {
        CoutCapture out;
        mController = CreatePresetBrowserController(mTree.DatabasePath(), {"Corrix"}, "Corrix", false);
    }
    EXPECT_EQ("2\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kUpdateTimer));

    // The first controller has released the lock by now. It is closed before the row is written,
    // so the second one meets a lock 10 seconds old and has to watch.
    mController.reset();
    mTree.WriteStatus("DBUpdate", "1", 10);
    {
        CoutCapture out;
        mController = CreatePresetBrowserController(mTree.DatabasePath(), {"Corrix"}, "Corrix", true);
    }
    EXPECT_EQ(PresetBrowserController::kWatchIntervalMs,
              mController->getTimerInterval(PresetBrowserController::kUpdateTimer));
}

// The lock is exchanged inside one transaction between two full checkpoints.
TEST_F(UpdateLock, ExchangeIsOneTransactionBetweenCheckpoints)
{
    ThreadLogCapture log;
    mController = mTree.MakeController(true, false);
    const std::vector<std::string> statements = log.Statements();
    ASSERT_GE(statements.size(), 4u);
    // The read and the claim have to stand between the same BEGIN and COMMIT. Apart, two processes
    // could both read a free lock and both start an update.
    const auto begin = std::find(statements.begin(), statements.end(), "BEGIN");
    ASSERT_NE(statements.end(), begin);
    EXPECT_EQ("SELECT value,timestamp FROM Status WHERE name = 'DBUpdate'", *(begin + 1));
    // Only the start of the statement is compared, since the time stamp after it differs from run
    // to run.
    EXPECT_EQ(0u, (begin + 2)->find("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES ('DBUpdate', '1',"));
    EXPECT_EQ("COMMIT", *(begin + 3));
}

namespace
{
// Helper processes on the tree's database, started behind a start file.
class HelperProcesses
{
public:
    HelperProcesses(const PresetTree& tree, std::string name) : mTree(tree), mName(std::move(name)) {}

    void Start(const std::string& mode)
    {
        // The number of helpers started so far keeps the logs apart: "four-0.log", "four-1.log"
        // and so on.
        const std::string log = mTree.mRoot / (mName + "-" + std::to_string(mPids.size()) + ".log");
        std::vector<std::string> arguments{
            QUINDEL_UPDATE_HELPER, mTree.DatabasePath(), mTree.ResourcesFolder() + "/", log, StartFile(), mode};
        // posix_spawn takes an array of char pointers closed by a null pointer. They point into
        // the strings of arguments, which must stay unchanged until the call is done.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // ASSERT_EQ returns from the function on failure, which is why Start has to be void; a
        // helper that did not start is then not recorded or waited for.
        ASSERT_EQ(0, posix_spawn(&pid, QUINDEL_UPDATE_HELPER, nullptr, nullptr, argv.data(), environ));
        mPids.push_back(pid);
        mLogs.push_back(log);
    }

    // Opens the start file and waits for every helper; their exit statuses.
    std::vector<int> Run()
    {
        // Creating the file is the signal, as the helpers poll for its existence. Those already
        // waiting go on at nearly the same moment and compete for the lock.
        std::ofstream(StartFile()) << "go";
        std::vector<int> statuses;
        for (const pid_t pid : mPids)
        {
            int status = 0;
            // This is the raw wait status, to be read with WIFEXITED or WIFSIGNALED, not the plain
            // exit code.
            waitpid(pid, &status, 0);
            statuses.push_back(status);
        }
        return statuses;
    }

    // The name does not contain mName, so all groups on one tree share this file. A later group
    // must remove it first or its helpers will not wait.
    std::string StartFile() const { return mTree.mRoot / "start"; }

    std::vector<std::string> mLogs;

private:
    // Held by reference: the tree must outlive this object.
    const PresetTree& mTree;
    std::string mName;
    std::vector<pid_t> mPids;
};

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST_F(UpdateLock, FourProcessesOneUpdater)
{
    // Even numbers go to instrument 7 and odd ones to 8, spread over three packs. The number in
    // the name keeps all 40 distinct; with the fixture's two that makes 42.
    for (int n = 0; n < 40; ++n)
        mTree.WritePreset(n % 2 == 0 ? 7 : 8, "Pack " + std::to_string(n % 3), "Preset " + std::to_string(n));
    // The mode "hold" keeps the updater busy for two seconds, so the other three find the lock
    // taken instead of already released.
    HelperProcesses helpers(mTree, "four");
    for (int n = 0; n < 4; ++n)
        helpers.Start("hold");
    for (const int status : helpers.Run())
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    int updaters = 0;
    int watchers = 0;
    for (const std::string& path : helpers.mLogs)
    {
        const std::string text = ReadWholeFile(path);
        updaters += Holds(text, "complete Database update : ") ? 1 : 0;
        watchers += Holds(text, "timer 0 running: 1 interval: 5000") ? 1 : 0;
    }
    EXPECT_EQ(1, updaters);
    EXPECT_EQ(3, watchers);
    EXPECT_EQ("42\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    // A path listed here would mean that a preset was entered twice.
    EXPECT_EQ("", mTree.Cli("SELECT file_path FROM Preset_Id GROUP BY file_path HAVING COUNT(*) > 1;"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
}

TEST_F(UpdateLock, KilledHolderIsTakenOverAfter120Seconds)
{
    for (int n = 0; n < 40; ++n)
        mTree.WritePreset(7, "Basics", "Preset " + std::to_string(n));
    // One helper at a time, each with its own start file and log.
    int round = 0;
    const auto runHelper = [&](const std::string& mode, int& status)
    {
        // The file of the round before would let the helper run before Run() is called.
        std::filesystem::remove(mTree.mRoot / "start");
        // Helpers append to their log, so each round needs a new name to keep earlier lines out of
        // the text returned.
        HelperProcesses helper(mTree, "round" + std::to_string(round++));
        helper.Start(mode);
        status = helper.Run().front();
        return ReadWholeFile(helper.mLogs.front());
    };
    int status = 0;
    runHelper("kill", status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The killed helper had no chance to release the lock, so its "1" stays behind.
    EXPECT_EQ('1', mTree.StatusRow("DBUpdate").front());
    // The first batch of 31 was committed, the rest never came.
    EXPECT_EQ("31\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));

    // The lock left behind is still fresh, so this helper only watches and the count stays at 31.
    const std::string watched = runHelper("plain", status);
    EXPECT_FALSE(Holds(watched, "complete Database update : "));
    EXPECT_TRUE(Holds(watched, "timer 0 running: 1 interval: 5000"));
    EXPECT_EQ("31\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));

    // An older stamp replaces a real wait: 130 seconds is past the limit, so the next helper takes
    // over and adds the missing 11 presets to the 31.
    mTree.WriteStatus("DBUpdate", "1", 130);
    const std::string taken = runHelper("plain", status);
    EXPECT_TRUE(Holds(taken, "complete Database update : "));
    EXPECT_TRUE(Holds(taken, "timer 0 running: 0 interval: 0"));
    EXPECT_EQ("42\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
}
