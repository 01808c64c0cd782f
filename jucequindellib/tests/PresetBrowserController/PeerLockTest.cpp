/*
 * Starts a controller while another SQLite session holds an exclusive transaction, with the update
 * on the calling thread in one run and in the background in the other. The fixture indexes one
 * preset beforehand, so there are rows to lose, and the test adds a second file that must wait for
 * a later start.
 */
#include "PresetTree.h"
#include "SqliteCli.h"
#include "ThreadLogCapture.h"

#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// A short wait for the peer's lock keeps the refused writes quick.
constexpr std::int32_t kShortBusyTimeoutMs = 10;

class PeerLock : public testing::TestWithParam<bool>
{
protected:
    PeerLock()
    {
        mTree.WritePreset(7, "Basics", "Kept");
        mTree.MakeController(true, false).reset();
    }

    std::string Rows() const { return mTree.Cli("SELECT key_id, name, file_path FROM Preset_Id ORDER BY 1;"); }

    PresetTree mTree;
};
} // namespace

TEST_P(PeerLock, AStartWhileAPeerHoldsTheWriteLockOnlyWatchesAndLosesNothing)
{
    const std::string rows = Rows();
    mTree.WritePreset(7, "Basics", "New");
    // The transaction stays open until Close below, and the Peer row is found in the table after
    // that.
    SqliteCliSession peer(mTree.DatabasePath(), "BEGIN EXCLUSIVE; INSERT INTO Types (name) VALUES ('Peer');");

    ThreadLogCapture log;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<PresetBrowserController> controller;
    {
        CoutCapture out;
        // Built directly to pass the short timeout; otherwise each refused write would wait longer
        // for the lock.
        controller =
            std::make_unique<PresetBrowserController>(mTree.DatabasePath(), std::vector<std::string>{"Corrix", "Varn"},
                                                      "Corrix", true, GetParam(), kShortBusyTimeoutMs);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(controller->isTimerRunning(PresetBrowserController::kUpdateTimer));
    // The controller falls back to the watch interval, as it does when another process is
    // updating.
    EXPECT_EQ(PresetBrowserController::kWatchIntervalMs,
              controller->getTimerInterval(PresetBrowserController::kUpdateTimer));
    EXPECT_TRUE(log.Matching({"complete Database update"}).empty());

    // Each refused write is logged once, not once per retry.
    const std::vector<std::string> busy = log.Matching({"| error ", "query failed with error code 5"});
    EXPECT_FALSE(busy.empty());
    // A set drops equal lines, so equal sizes mean that no line was logged twice.
    EXPECT_EQ(busy.size(), std::set<std::string>(busy.begin(), busy.end()).size());
    EXPECT_EQ(1u, log.Matching({"query failed with error code 5", "'DBUpdate'"}).size());

    // A watch tick while the peer still holds the lock changes nothing.
    controller->timerCallback(PresetBrowserController::kUpdateTimer);
    peer.Close();
    EXPECT_EQ(rows, Rows());
    EXPECT_EQ("1\n", mTree.Cli("SELECT COUNT(*) FROM Types WHERE name = 'Peer';"));
    // The value is the first character of the row; 0 means that the refused start left no lock
    // behind.
    EXPECT_EQ("0", mTree.StatusRow("DBUpdate").substr(0, 1));

    // Once the peer is gone the next start takes the lock and indexes the new preset.
    controller.reset();
    mTree.MakeController(true, false).reset();
    EXPECT_EQ("Kept\nNew\n", mTree.Cli("SELECT name FROM Preset_Id ORDER BY name;"));
    EXPECT_EQ("0", mTree.StatusRow("DBUpdate").substr(0, 1));
}

INSTANTIATE_TEST_SUITE_P(SynchronousOrBackground, PeerLock, testing::Bool());
