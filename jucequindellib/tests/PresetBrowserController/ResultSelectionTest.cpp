/*
 * Checks which result row becomes the current preset when the controller steps through the
 * results, starts from a given row or applies a pending selection. Each test fills the database's
 * result list by hand, calls the controller and then reads the returned index and the current
 * preset. No update runs, so the rows need no preset files behind them. With a studio view
 * attached and the playlist mode on, the steps keep to the instrument of that view.
 */
#include "PresetTree.h"
#include "ThreadLogCapture.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
struct Row
{
    const char* mName;
    std::int32_t mInstrument;
    const char* mPath;
};

class FakeStudioView : public IStudioView
{
public:
    std::int32_t GetSelectedPlaylist() const override { return mSelected; }
    bool IsStudioView() const override { return mOn; }
    std::int32_t GetStudioViewInstrumentId() const override { return mInstrument; }
    void NextStudioInstrument() override { ++mMovedOn; }
    void SelectPlaylistIndex(std::int32_t idx) override { mSelected = idx; }
    void SetSelectedEntry(std::int32_t entry) override { mEntry = entry; }

    // The defaults are the state in which the steps keep to one instrument: playlist 0, view on,
    // an instrument other than 0. The last test changes one of the three at a time.
    std::int32_t mSelected = 0;
    bool mOn = true;
    std::int32_t mInstrument = 8;
    int mMovedOn = 0;
    std::int32_t mEntry = -1;
};

class ResultSelection : public testing::Test
{
protected:
    ResultSelection() : mController(mTree.MakeController(false, false)) {}

    // Rows of the pack "Basics"; an empty path or instrument 0 make a row
    // that cannot be the current preset.
    void Fill(std::initializer_list<Row> rows)
    {
        for (const Row& row : rows)
        {
            PresetResult result;
            result.mPreset = PresetTree::MakeId(row.mInstrument, "Basics", row.mName, false, "Ana");
            // Keys start at 1 and follow the order of the rows, so the row at index 0 has key 1.
            result.mKey = static_cast<std::int32_t>(Database().mResults.size()) + 1;
            result.mFilePath = row.mPath;
            Database().mResults.push_back(result);
        }
    }
    void MakeCurrent(std::int32_t index) { Database().MakeCurrent(index); }
    std::string CurrentName() { return Database().mCurrentPreset.mName; }

    PresetDatabase& Database() { return mController->GetPresetDatabase(); }

    // The tree must stay declared before the controller: the constructor makes the controller from
    // it, and the folder with the open database has to outlive the controller.
    PresetTree mTree;
    std::unique_ptr<PresetBrowserController> mController;
};
} // namespace

TEST_F(ResultSelection, FindResultIndexPrefersTheHint)
{
    // "B" stands at 1 and at 3. Hint 3 matches and is returned as it is; hint 0 points at "A", and
    // -1 and 9 lie outside the list, so these fall back to the first match, 1.
    Fill({{"A", 7, "/a"}, {"B", 7, "/b"}, {"C", 7, "/c"}, {"B", 7, "/b2"}});
    const PresetDataId b = PresetTree::MakeId(7, "Basics", "B", false, "Ana");
    EXPECT_EQ(3, mController->FindResultIndex(b, 3));
    EXPECT_EQ(1, mController->FindResultIndex(b, 0));
    EXPECT_EQ(1, mController->FindResultIndex(b, -1));
    EXPECT_EQ(1, mController->FindResultIndex(b, 9));
    // The name alone is not enough: the same "B" in another pack is not found, even with the hint
    // on a row called "B".
    EXPECT_EQ(-1, mController->FindResultIndex(PresetTree::MakeId(7, "Other", "B", false, "Ana"), 1));
    EXPECT_EQ(-1, mController->FindResultIndex(PresetTree::MakeId(7, "Basics", "D", false, "Ana"), 1));
}

TEST_F(ResultSelection, NextAndPreviousStopAtTheEnds)
{
    // An empty result list answers -1 in both directions.
    EXPECT_EQ(-1, mController->SelectNextResult());
    EXPECT_EQ(-1, mController->SelectPreviousResult());
    Fill({{"A", 7, "/a"}, {"B", 7, "/b"}, {"C", 7, "/c"}});

    MakeCurrent(2);
    // A step past the end answers -1 and leaves the current preset and its index as they were.
    EXPECT_EQ(-1, mController->SelectNextResult());
    EXPECT_EQ("C", CurrentName());
    EXPECT_EQ(2, Database().mCurrentIndex);
    EXPECT_EQ(1, mController->SelectPreviousResult());
    EXPECT_EQ("B", CurrentName());
    EXPECT_EQ("/b", Database().mCurrentPresetPath);
    EXPECT_EQ(0, mController->SelectPreviousResult());
    EXPECT_EQ(-1, mController->SelectPreviousResult());
    EXPECT_EQ("A", CurrentName());
    EXPECT_EQ(1, mController->SelectNextResult());
    EXPECT_EQ(-1, Database().mPendingIndex);
}

TEST_F(ResultSelection, ACurrentPresetOutsideTheResultsStartsAtTheFirstRow)
{
    Fill({{"A", 7, "/a"}, {"B", 7, "/b"}});
    Database().mCurrentPreset = PresetTree::MakeId(7, "Basics", "Elsewhere", false, "Ana");
    // The index is deliberately stale. A step that trusted it would go from 1 past the end and
    // answer -1; the answer 0 shows that the preset itself is looked up in the results.
    Database().mCurrentIndex = 1;
    EXPECT_EQ(0, mController->SelectNextResult());
    EXPECT_EQ("A", CurrentName());

    Database().mCurrentPreset = PresetTree::MakeId(7, "Basics", "Elsewhere", false, "Ana");
    EXPECT_EQ(0, mController->SelectPreviousResult());
    EXPECT_EQ("A", CurrentName());
}

TEST_F(ResultSelection, RowsWithoutPathAreSkippedAndRowsWithoutInstrumentAreNotSelected)
{
    Fill({{"A", 7, "/a"}, {"Empty", 7, ""}, {"C", 7, "/c"}, {"NoInstrument", 0, "/n"}, {"E", 7, "/e"}});
    MakeCurrent(0);
    // Row 1 has no path, so the step from 0 passes over it and lands on 2.
    EXPECT_EQ(2, mController->SelectNextResult());
    EXPECT_EQ("C", CurrentName());
    // The row after C has no instrument: the step stays on C.
    EXPECT_EQ(2, mController->SelectNextResult());
    EXPECT_EQ("C", CurrentName());

    MakeCurrent(4);
    // The same holds backwards: row 3 has no instrument, so the step from 4 ends there and "E"
    // remains current.
    EXPECT_EQ(4, mController->SelectPreviousResult());
    EXPECT_EQ("E", CurrentName());

    // These two calls try the given row first, then go on in their direction: back from 2 takes
    // row 2 itself, back from 1 passes the row without path to 0, and forward from 1 reaches 2.
    mController->SelectResultBackFrom(2);
    EXPECT_EQ("C", CurrentName());
    mController->SelectResultBackFrom(1);
    EXPECT_EQ("A", CurrentName());
    mController->SelectResultFrom(1);
    EXPECT_EQ("C", CurrentName());
    for (const std::int32_t outside : {-1, 5, 100})
    {
        // With five rows, 5 is the first index past the end; a start outside the list changes
        // nothing.
        mController->SelectResultFrom(outside);
        mController->SelectResultBackFrom(outside);
        EXPECT_EQ("C", CurrentName()) << outside;
    }
}

TEST_F(ResultSelection, PendingSelectionAppliesOnce)
{
    EXPECT_EQ(-1, Database().ApplyPendingSelection());
    Fill({{"A", 7, "/a"}, {"B", 7, "/b"}, {"NoInstrument", 0, "/n"}});
    // Rows alone are not enough; without a pending index there is nothing to apply.
    EXPECT_EQ(-1, Database().ApplyPendingSelection());

    // An index outside the three rows gives an empty name and must not start the timer.
    EXPECT_EQ("", mController->SetPendingSelection(3));
    EXPECT_EQ("", mController->SetPendingSelection(-1));
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kSelectionTimer));
    EXPECT_EQ("B", mController->SetPendingSelection(1));
    EXPECT_TRUE(mController->isTimerRunning(PresetBrowserController::kSelectionTimer));
    EXPECT_EQ(1000, mController->getTimerInterval(PresetBrowserController::kSelectionTimer));
    // Applying clears the pending index, which is why the second call below answers -1.
    EXPECT_EQ(1, Database().ApplyPendingSelection());
    EXPECT_EQ("B", CurrentName());
    EXPECT_EQ(1, Database().mCurrentIndex);
    EXPECT_EQ(-1, Database().mPendingIndex);
    EXPECT_EQ(-1, Database().ApplyPendingSelection());

    // A row without instrument is answered but not made current.
    EXPECT_EQ("NoInstrument", mController->SetPendingSelection(2));
    EXPECT_EQ(2, Database().ApplyPendingSelection());
    EXPECT_EQ("B", CurrentName());
    // The index is set directly, past the check in SetPendingSelection, as if the results had
    // shrunk in the meantime. It is dropped without a selection.
    Database().mPendingIndex = 7;
    EXPECT_EQ(-1, Database().ApplyPendingSelection());
    EXPECT_EQ(-1, Database().mPendingIndex);

    // Timer 1 applies the pending row and stops.
    mController->SetPendingSelection(0);
    mController->timerCallback(PresetBrowserController::kSelectionTimer);
    EXPECT_EQ("A", CurrentName());
    EXPECT_FALSE(mController->isTimerRunning(PresetBrowserController::kSelectionTimer));
}

TEST_F(ResultSelection, TheStudioViewStepsThroughOneInstrument)
{
    FakeStudioView view;
    mController->AttachStudioView(&view);
    Fill({{"A", 7, "/a"}, {"B", 8, "/b"}, {"C", 7, "/c"}, {"D", 8, "/d"}, {"E", 7, "/e"}});
    MakeCurrent(0);
    // Without the playlist mode every row counts.
    EXPECT_EQ(1, mController->SelectNextResult());

    mController->SetPlaylistMode(true);
    ThreadLogCapture log;
    // From row 1 the step passes "C" of instrument 7 and takes "D", the next row of instrument 8.
    EXPECT_EQ(3, mController->SelectNextResult());
    EXPECT_EQ("D", CurrentName());
    EXPECT_EQ(1u, log.Matching({"| preset ", "Next Preset in Studio View with Instrument Id 8"}).size());
    // After "D" there is no further row of instrument 8, so the view is asked to move on. The 0 is
    // not a selected row here: "D" is still current.
    EXPECT_EQ(0, mController->SelectNextResult());
    EXPECT_EQ(1, view.mMovedOn);
    EXPECT_EQ("D", CurrentName());

    EXPECT_EQ(1, mController->SelectPreviousResult());
    EXPECT_EQ(1u, log.Matching({"Previous Preset in Studio View with Instrument Id 8"}).size());
    // Going back from row 1 also finds no row of instrument 8, and the view is moved on by the
    // same call as in the forward direction.
    EXPECT_EQ(0, mController->SelectPreviousResult());
    EXPECT_EQ(2, view.mMovedOn);

    // Another playlist, the view off or no instrument: plain steps.
    for (const auto change : {+[](FakeStudioView& v) { v.mSelected = 1; }, +[](FakeStudioView& v) { v.mOn = false; },
                              +[](FakeStudioView& v) { v.mInstrument = 0; }})
    {
        FakeStudioView plain;
        change(plain);
        mController->AttachStudioView(&plain);
        MakeCurrent(1);
        // The plain step takes row 2 of instrument 7; a step bound to instrument 8 would have
        // answered 3.
        EXPECT_EQ(2, mController->SelectNextResult());
        EXPECT_EQ(0, plain.mMovedOn);
    }
    // The controller belongs to the fixture and outlives the local views, so it must not keep a
    // pointer to one of them.
    mController->AttachStudioView(nullptr);
}
