/*
 * Tests the indexing of presets by a worker thread while the test itself plays the message thread.
 * The worker handles one instrument folder per batch and then waits until the controller's timer
 * callback has taken up the changed results, so a test that stops calling timerCallback also stops
 * the worker. Progress is read from captured log lines, and the outcome from the database through
 * the command-line program. The log capture is created before the controller it observes, so that
 * it sees the worker's first lines and outlives the worker.
 */
#include "PresetTree.h"
#include "ThreadLogCapture.h"

#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// Presets in two instrument folders, indexed by a worker thread.
class BackgroundUpdate : public testing::Test
{
protected:
    // Even numbers go to folder 7 and odd ones to folder 8, so each batch holds 20 presets. The
    // tests rely on this split.
    BackgroundUpdate()
    {
        for (int n = 0; n < 40; ++n)
            mFiles.push_back(
                mTree.WritePreset(n % 2 == 0 ? 7 : 8, "Pack " + std::to_string(n % 3), "Preset " + std::to_string(n)));
    }

    // Drives timer 0 as the message loop would until it watches again.
    static bool DriveUntilWatching(PresetBrowserController& controller)
    {
        // The limit turns a worker that hangs into a failed test instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The controller switches the timer to the watch interval once it has collected the end of
        // the update, so the interval serves as the sign that all is done.
        while (controller.getTimerInterval(PresetBrowserController::kUpdateTimer) !=
               PresetBrowserController::kWatchIntervalMs)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            controller.timerCallback(PresetBrowserController::kUpdateTimer);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Polls without calling the timer, unlike DriveUntilWatching, so waiting here does not release
    // a worker that is held between batches.
    template <class Condition>
    static bool WaitFor(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Each finished folder leaves one timing line in the log, so the number of lines is the number
    // of batches.
    static std::size_t FolderBatches(const ThreadLogCapture& log)
    {
        return log.Matching({"| timing ", "processPresetsFiles: "}).size();
    }

    // The controllers are locals of the tests, so they are gone before the tree and its files are
    // removed.
    PresetTree mTree;
    std::vector<std::string> mFiles;
};
} // namespace

TEST_F(BackgroundUpdate, TimerZeroCollectsTheEndAndGoesToWatching)
{
    ThreadLogCapture log;
    auto controller = mTree.MakeController(true, true);
    EXPECT_TRUE(controller->isTimerRunning(PresetBrowserController::kUpdateTimer));
    EXPECT_EQ(PresetBrowserController::kBackgroundIntervalMs,
              controller->getTimerInterval(PresetBrowserController::kUpdateTimer));
    ASSERT_TRUE(DriveUntilWatching(*controller));
    EXPECT_TRUE(controller->IsUpdateFinished());
    EXPECT_EQ("40\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    // Both status values must be back at 0, since a finished update leaves no mark of one in
    // progress.
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
    EXPECT_EQ(1u, log.Matching({"complete Database update : "}).size());
}

TEST_F(BackgroundUpdate, TheWorkerWaitsUntilTheBatchWasShown)
{
    ThreadLogCapture log;
    auto controller = mTree.MakeController(true, true);
    ASSERT_TRUE(WaitFor([&] { return FolderBatches(log) == 1; }));
    // Nobody clears the results-changed flag: the second folder waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(1u, FolderBatches(log));
    EXPECT_FALSE(controller->IsUpdateFinished());

    // A single callback takes up the first batch's results, and that is enough to let the second
    // folder start.
    controller->timerCallback(PresetBrowserController::kUpdateTimer);
    ASSERT_TRUE(WaitFor([&] { return FolderBatches(log) == 2; }));
    ASSERT_TRUE(DriveUntilWatching(*controller));
    EXPECT_EQ("40\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
}

TEST_F(BackgroundUpdate, DestructionMidUpdateStopsWaitsAndReleases)
{
    // A playlists file the stopped update must not overwrite.
    {
        auto controller = mTree.MakeController(false, false);
        controller->AddOrRenamePlaylist("Kept", 0, false);
    }
    const std::string playlists = ReadFile(mTree.PlaylistFile());
    ASSERT_NE(std::string::npos, playlists.find("Kept"));

    // The flag is set in the log callback and read by the waiting test thread, hence the atomic.
    std::atomic<bool> inBatch{false};
    ThreadLogCapture log(
        [&](const std::string& line)
        {
            // The first insert is held for 300 milliseconds, which leaves time to destroy the
            // controller while the batch is still open. Later inserts pass without a pause.
            if (!inBatch && line.find("[execute] INSERT OR REPLACE INTO Preset_Id") != std::string::npos)
            {
                inBatch = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
        });
    auto controller = mTree.MakeController(true, true);
    ASSERT_TRUE(WaitFor([&] { return inBatch.load(); }));
    controller.reset();

    // The batch that was under way is completed and the second folder is not begun: 20 of the 40
    // presets are stored, and the status values are reset all the same.
    EXPECT_EQ(1u, FolderBatches(log));
    EXPECT_EQ("20\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
    EXPECT_EQ(playlists, ReadFile(mTree.PlaylistFile()));
}

// The message thread writes while the worker's batches run on the same
// connection: no statement lands inside the worker's transaction.
TEST_F(BackgroundUpdate, MessageThreadWritesNeverSplitABatch)
{
    // This preset stays out of mFiles because it is removed during the test. It has to be indexed
    // by a first controller, since RemovePreset needs its key.
    const std::string doomed = mTree.WritePreset(7, "Pack 0", "Doomed");
    std::string doomedKey;
    {
        auto controller = mTree.MakeController(true, false);
        doomedKey = std::to_string(controller->QueryKey("SELECT key_id FROM Preset_Id WHERE name = 'Doomed'"));
        controller->AddOrRenamePlaylist("Live", 0, false);
    }
    // Sixty new files, thirty for each folder, give the second update real inserts to do.
    for (int n = 40; n < 100; ++n)
        mFiles.push_back(mTree.WritePreset(n % 2 == 0 ? 7 : 8, "Late", "Preset " + std::to_string(n)));

    ThreadLogCapture log(
        [](const std::string& line)
        {
            // A short pause at each insert stretches the worker's transactions, so that the writes
            // below have a chance to fall into them.
            if (line.find("[execute] INSERT OR REPLACE INTO Preset_Id") != std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    auto controller = mTree.MakeController(true, true);
    int round = 0;
    while (!controller->IsUpdateFinished())
    {
        // The written index runs through 1 to 4 and the deleted one is two places ahead: round 0
        // writes 1 and deletes 3, round 2 writes 3 and deletes 1. Playlist 0 is left alone because
        // it receives the entries.
        controller->AddOrRenamePlaylist("List " + std::to_string(round), 1 + round % 4, false);
        controller->SetPlaylistEntry(mFiles[static_cast<std::size_t>(round) % mFiles.size()], 0, round % 128);
        controller->DeletePlaylist(1 + (round + 2) % 4);
        if (round == 3)
            controller->RemovePreset(doomedKey, doomed);
        // Without this call the worker would wait after its first batch and the loop would not
        // end.
        controller->timerCallback(PresetBrowserController::kUpdateTimer);
        ++round;
    }
    ASSERT_TRUE(DriveUntilWatching(*controller));
    // Proves that round 3 took place, and with it the removal of the preset.
    EXPECT_GT(round, 3);
    // SQLite reports a BEGIN inside an open transaction with the first text and a COMMIT without
    // one with the second. Either would mean that the two threads' statements had mixed.
    EXPECT_TRUE(log.Matching({"within a transaction"}).empty());
    EXPECT_TRUE(log.Matching({"no transaction is active"}).empty());
    EXPECT_TRUE(log.Matching({"query failed"}).empty());
    EXPECT_FALSE(std::filesystem::exists(doomed));
    // The 40 early and 60 late files remain, without the removed one, and the next check shows
    // that no path was stored twice.
    EXPECT_EQ(std::to_string(mFiles.size()) + "\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ("", mTree.Cli("SELECT file_path FROM Preset_Id GROUP BY file_path HAVING COUNT(*) > 1;"));
}
