/*
 * Steps a preset browser controller through result rows and runs its two timers by hand, on a tree
 * whose controller is made without a database update. The step tests put rows and indices straight
 * into the controller's database object, so no preset file has to exist. A step moves the pending
 * index, and the selection timer's callback later turns that into the current row. The other tests
 * change the SQLite file from outside, through the command line or a second controller, and look
 * at what the controller under test does next.
 */
#include "PresetTree.h"
#include "RecordingResultsPanel.h"
#include "ThreadLogCapture.h"

#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class ControllerNavigation : public testing::Test
{
protected:
    ControllerNavigation() : mController(mTree.MakeController(false, false)) {}

    // Five result rows "Row 0" .. "Row 4" of the pack "Basics".
    void FillResults()
    {
        // Keys run from 1 while indices run from 0: Row 2 has index 2 and key 3, so the two can't
        // be mixed up unnoticed.
        for (int row = 0; row < 5; ++row)
        {
            PresetResult result;
            result.mPreset = PresetTree::MakeId(7, "Basics", "Row " + std::to_string(row), false, "Ana");
            result.mKey = row + 1;
            result.mFilePath = "/presets/Row " + std::to_string(row);
            Database().mResults.push_back(result);
        }
    }

    PresetDatabase& Database() { return mController->GetPresetDatabase(); }

    // Must stay declared before the controller: the constructor's initialiser already uses it, and
    // members are destroyed in reverse, so the controller goes before the tree it was made from.
    PresetTree mTree;
    std::unique_ptr<PresetBrowserController> mController;
};

// The state before one step, the offset, then the expected name and the pending index left behind.
// An index of -1 means there is none.
struct OffsetCase
{
    std::int32_t mCurrentIndex;
    const char* mCurrentName;
    std::int32_t mPendingIndex;
    std::int32_t mOffset;
    const char* mResult;
    std::int32_t mPendingAfter;
};

class PresetNameAtOffset : public ControllerNavigation, public testing::WithParamInterface<OffsetCase>
{
};
} // namespace

TEST_P(PresetNameAtOffset, StepsFromThePendingOrTheCurrentRow)
{
    const OffsetCase& step = GetParam();
    FillResults();
    // The other id fields equal those of FillResults, so the name alone decides whether the
    // current preset is among the rows.
    Database().mCurrentPreset = PresetTree::MakeId(7, "Basics", step.mCurrentName, false, "Ana");
    Database().mCurrentIndex = step.mCurrentIndex;
    Database().mPendingIndex = step.mPendingIndex;
    // The start row is the pending one, else the current one, and the sum wraps over the five
    // rows: 4 + 1 = 5 becomes 0, and 0 - 1 becomes 4. An offset of 0 still stores the row it found
    // as pending, while -12 from row 1 gives no name and leaves the 1 in place.
    EXPECT_EQ(step.mResult, mController->GetPresetNameAtOffset(step.mOffset));
    EXPECT_EQ(step.mPendingAfter, Database().mPendingIndex);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetNameAtOffset,
                         testing::Values(OffsetCase{4, "Row 4", -1, 1, "Row 0", 0},      // wraps forwards
                                         OffsetCase{-1, "Row 4", 0, 1, "Row 1", 1},      // from the pending row
                                         OffsetCase{-1, "Row 4", 0, -1, "Row 4", 4},     // wraps backwards
                                         OffsetCase{-1, "Elsewhere", -1, 1, "Row 1", 1}, // counts from row 0
                                         OffsetCase{0, "Row 3", -1, 1, "Row 4", 4},      // a wrong hint: found by name
                                         OffsetCase{-1, "Row 2", -1, 0, "Row 2", 2},
                                         OffsetCase{-1, "Row 0", 1, -12, "", 1})); // below -n: no row

TEST_F(ControllerNavigation, NoResultGivesNothingAndChangesNothing)
{
    // A value other than -1 or 0 tells an untouched index from one that was reset.
    Database().mPendingIndex = 3;
    EXPECT_EQ("", mController->GetPresetNameAtOffset(1));
    EXPECT_EQ(3, Database().mPendingIndex);
    EXPECT_EQ(-1, mController->SelectedFilterItemIndex());
}

TEST_F(ControllerNavigation, TimerOneAppliesTheRowReachedLast)
{
    FillResults();
    // Row 1 loses its path: the steps forward pass over it, and the step back at the end lands on
    // it.
    Database().mResults[1].mFilePath.clear();
    mController->SelectPresetAtOffset(1);
    mController->SelectPresetAtOffset(1);
    EXPECT_TRUE(mController->isTimerRunning(PresetBrowserController::kSelectionTimer));
    EXPECT_EQ(1000, mController->getTimerInterval(PresetBrowserController::kSelectionTimer));
    // Two steps from row 0 have reached row 2, but the current row stays unset until the timer
    // fires.
    EXPECT_EQ(-1, Database().mCurrentIndex);

    // Called directly instead of waiting the 1000 ms; the callback also stops its timer, so a
    // series of steps is applied once.
    mController->timerCallback(PresetBrowserController::kSelectionTimer);
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kSelectionTimer));
    EXPECT_EQ(2, Database().mCurrentIndex);
    EXPECT_EQ("Row 2", Database().mCurrentPreset.mName);
    EXPECT_EQ("/presets/Row 2", Database().mCurrentPresetPath);
    EXPECT_EQ(-1, Database().mPendingIndex);

    // A row without a file path is not applied.
    mController->SelectPresetAtOffset(-1);
    mController->timerCallback(PresetBrowserController::kSelectionTimer);
    EXPECT_EQ(2, Database().mCurrentIndex);
    EXPECT_EQ(-1, Database().mPendingIndex);
}

// Each step marks its row in the panel's list; the applied row is selected
// and the mark goes.
TEST_F(ControllerNavigation, StepsMarkTheirRowInThePanel)
{
    JuceQuindelLib::Testing::RecordingResultsPanel panel("browser");
    mController->AttachBrowser(&panel);
    EXPECT_EQ("", mController->GetPresetNameAtOffset(1));
    EXPECT_TRUE(panel.mCalls.empty()) << "no row, no mark";
    FillResults();
    mController->SelectPresetAtOffset(1);
    mController->SelectPresetAtOffset(-2);
    mController->timerCallback(PresetBrowserController::kSelectionTimer);
    // Row 0 + 1 marks row 1, and 1 - 2 = -1 wraps to row 4. The callback selects row 4, and -1
    // takes the mark away.
    EXPECT_EQ(panel.mCalls, (std::vector<std::string>{"mark 1", "mark 4", "select 4", "mark -1"}));
    // The panel dies with this test body, before the fixture's controller, which must not keep a
    // pointer to it.
    mController->DetachBrowser(&panel);
}

TEST_F(ControllerNavigation, DropTablesDropsWhatThereIsAndCreatesAllAgain)
{
    mController->AddOrRenamePlaylist("Live", 0, false);
    // With this table gone beforehand, one of the later drops has to fail.
    mTree.Cli("DROP TABLE Types;");
    ThreadLogCapture log;
    {
        CoutCapture out;
        mController->DropTables();
    }
    EXPECT_EQ(1u, log.Matching({"query failed", "DROP TABLE Types"}).size());
    // The failed drop counts among the ten: it is logged and the other tables are still dropped.
    EXPECT_EQ(10u, log.Matching({"[execute] DROP TABLE "}).size());
    EXPECT_EQ("10\n", mTree.Cli("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"));
    // Live was added above, so an empty table shows that it was dropped and created anew.
    EXPECT_EQ("0\n", mTree.Cli("SELECT COUNT(*) FROM Playlists;"));
}

// Another process's change is seen by the watcher's timer 0, also when the
// counter is back at "0" after a whole update between two polls.
TEST_F(ControllerNavigation, TimerZeroSeesAnotherControllersChanges)
{
    auto other = mTree.MakeController(false, false);
    const auto writeCounter = [&](const std::string& timestamp)
    { mTree.Cli("INSERT OR REPLACE INTO Status VALUES ('UpdateCounter', '0', '" + timestamp + "');"); };
    writeCounter("1000");
    mController->timerCallback(PresetBrowserController::kUpdateTimer);
    const StatusRow seen = mController->GetLastUpdateCounter();
    EXPECT_EQ("0", seen.mValue);
    EXPECT_EQ(1000u, seen.mTimestamp);

    mController->timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ(seen.mTimestamp, mController->GetLastUpdateCounter().mTimestamp);

    other->IncrementUpdateCounter();
    mController->timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ("1", mController->GetLastUpdateCounter().mValue);

    other->ReleaseUpdateLock();
    mController->timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ("0", mController->GetLastUpdateCounter().mValue);

    // The value is "0" before and after; the timestamp going from 1000 to 2000 is the one sign of
    // a change.
    writeCounter("2000");
    mController->timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ(2000u, mController->GetLastUpdateCounter().mTimestamp);
}
