// Clicks, control-clicks and shift-clicks on the list's items, and the
// active colour of the selected ones.
#include "SCListTestSupport.h"

#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Either flag alone picks the range or the toggle path of a click, and ClickItem takes them
// combined with a bitwise or.
constexpr int kShift = juce::ModifierKeys::shiftModifier;
constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
const juce::Colour kNormal(0xFF101010);
const juce::Colour kActive(0xFFE0E0E0);
// Spells the same ARGB value as kActive, so that ItemsColoured(kActive) finds the highlighted
// items. The two have to change together, as do kNormalItems and kNormal.
const std::string kColoured = "active-color=\"FFE0E0E0\"";
const std::string kNormalItems = "bg-color=\"FF101010\"";

TEST_F(SCListTest, AClickSelectsTheItemAloneAndAnnouncesIt)
{
    ASSERT_TRUE(BuildItems("", 4)) << ErrorMessage();
    ClickItem(1);
    ClickItem(3);
    EXPECT_EQ(Selection(), "3");
    EXPECT_EQ(List().GetLastActive(), 3);
    // The journal listens to both of the list's signals, so comparing the whole vector also shows
    // that two plain clicks send nothing beyond one line per click.
    EXPECT_EQ(mSignals.mLines, (std::vector<std::string>{"SCList_LastActive L 1", "SCList_LastActive L 3"}));
}

TEST_F(SCListTest, ShiftClickSelectsTheRangeAndKeepsTheAnchorLastActive)
{
    ASSERT_TRUE(BuildItems(kColoured, 7, kNormalItems)) << ErrorMessage();
    ClickItem(2);
    ClickItem(5, kShift);
    // The selection is kept in the order of adding, not sorted: the range 3, 4, 5 comes first and
    // the anchor 2 is put at the end, where it stays last active. ItemsColoured scans by index,
    // hence the ascending "2,3,4,5" for the same items.
    EXPECT_EQ(Selection(), "3,4,5,2");
    EXPECT_EQ(List().GetLastActive(), 2);
    EXPECT_EQ(ItemsColoured(kActive), "2,3,4,5");
    EXPECT_EQ(mSignals.mLines.back(), "SCList_LastActive L 2");
    // Upwards from the same anchor: the earlier range is cleared first.
    ClickItem(0, kShift);
    EXPECT_EQ(Selection(), "0,1,2");
    EXPECT_EQ(ItemsColoured(kActive), "0,1,2");
    // Items 3 to 5 got their normal colour back when the earlier range was cleared; 6 was never
    // selected.
    EXPECT_EQ(ItemsColoured(kNormal), "3,4,5,6");
}

TEST_F(SCListTest, ShiftClickWithNothingActiveSelectsTheItem)
{
    ASSERT_TRUE(BuildItems("", 4)) << ErrorMessage();
    // Without a last active item there is no anchor to span a range from, so the click acts as a
    // plain one, its announcement included.
    ClickItem(2, kShift);
    EXPECT_EQ(Selection(), "2");
    EXPECT_EQ(List().GetLastActive(), 2);
    EXPECT_EQ(mSignals.mLines, std::vector<std::string>{"SCList_LastActive L 2"});
}

TEST_F(SCListTest, ControlWinsOverShift)
{
    ASSERT_TRUE(BuildItems("", 4)) << ErrorMessage();
    ClickItem(0);
    // A shift range from anchor 0 would give "1,2,3,0". The result "0,3" shows that item 3 was
    // merely toggled and the items between were left alone.
    ClickItem(3, kCtrl | kShift);
    EXPECT_EQ(Selection(), "0,3");
}

// One row of the toggle table. The test compares complete results, so a row has to list the
// selection in the order of adding and the signals in the order of sending.
struct ToggleCase
{
    const char* mName;
    const char* mAttributes;
    // Plain click on the first, then control-clicks on the others.
    std::vector<int> mClicks;
    const char* mSelection;
    // -1 when the clicks leave nothing selected.
    int mLastActive;
    // The whole expected journal, the line of the opening plain click included. Inside the test
    // this member is reached through the row, while the bare name means the fixture's journal.
    std::vector<std::string> mSignals;
};

class SCListToggleTest : public SCListTest, public ::testing::WithParamInterface<ToggleCase>
{
};

TEST_P(SCListToggleTest, ControlClicks)
{
    const ToggleCase& c = GetParam();
    ASSERT_TRUE(BuildItems(c.mAttributes, 5)) << ErrorMessage();
    // The front is read unchecked, so a row needs at least one click.
    ClickItem(c.mClicks.front());
    for (std::size_t i = 1; i < c.mClicks.size(); ++i)
        ClickItem(c.mClicks[i], kCtrl);
    EXPECT_EQ(Selection(), c.mSelection);
    EXPECT_EQ(List().GetLastActive(), c.mLastActive);
    EXPECT_EQ(mSignals.mLines, c.mSignals);
}

// The L inside the text is the title BuildList gives the list, and the number is the item's index,
// counted from 0.
const std::string L0 = "SCList_LastActive L 0";
const std::string L1 = "SCList_LastActive L 1";
const std::string L2 = "SCList_LastActive L 2";
const std::string L3 = "SCList_LastActive L 3";

// Clicks {0, 2, 3, 0} select 0, 2 and 3, then remove 0: 3 is the last one left and is announced
// again although it was already last active. Emptying the list sends nothing, so {1, 1} journals
// L1 once while the last active index drops to -1. With multi-select-order="1" an added item
// announces the unchanged index again, hence three times L1 for {1, 3, 4}. The row names become
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Toggles, SCListToggleTest,
    ::testing::Values(
        ToggleCase{"AddsAndBecomesLastActive", "", {0, 2}, "0,2", 2, {L0, L2}},
        ToggleCase{"OnlySelectionWithoutEmptySelectionStays", "allow-empty-selection=\"0\"", {1, 1}, "1", 1, {L1}},
        ToggleCase{"OnlySelectionByDefaultEmptiesSilently", "", {1, 1}, "", -1, {L1}},
        ToggleCase{"RemovingTheLastActiveFallsBackToTheLastSelected", "", {0, 2, 3, 3}, "0,2", 2, {L0, L2, L3, L2}},
        ToggleCase{"RemovingAnotherMakesTheLastSelectedActive", "", {0, 2, 3, 0}, "2,3", 3, {L0, L2, L3, L3}},
        ToggleCase{"OfTwoWithoutEmptySelectionOneGoes", "allow-empty-selection=\"0\"", {0, 2, 2}, "0", 0, {L0, L2, L0}},
        // With the multi-select order off the added items never become last-active.
        ToggleCase{
            "WithoutOrderAddingKeepsTheLastActive", "multi-select-order=\"1\"", {1, 3, 4}, "1,3,4", 1, {L1, L1, L1}},
        ToggleCase{"WithoutOrderRemovingAnotherIsSilent", "multi-select-order=\"1\"", {1, 3, 3}, "1", 1, {L1, L1}},
        ToggleCase{"WithoutOrderRemovingTheLastActive", "multi-select-order=\"1\"", {1, 3, 1}, "3", 3, {L1, L1, L3}}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.mName); });

TEST_F(SCListTest, ActiveColourMarksTheSelectionAndRestoresTheCapturedNormalColour)
{
    ASSERT_TRUE(BuildItems(kColoured, 4, kNormalItems)) << ErrorMessage();
    // Another normal colour on a later item: the first item highlighted gave it.
    Item(3).SetBackgroundColour(juce::Colour(0xFF303030));
    ClickItem(1);
    // Item 1 was the first one highlighted, so its colour was captured, not that of item 3.
    EXPECT_EQ(List().GetSavedColour(), kNormal);
    ClickItem(3, kCtrl);
    EXPECT_EQ(ItemsColoured(kActive), "1,3");
    ClickItem(1, kCtrl);
    EXPECT_EQ(ItemsColoured(kActive), "3");
    // The plain click clears item 3, which gets the captured colour and not its own former
    // 0xFF303030; that is why it counts among the normal items below.
    ClickItem(0);
    EXPECT_EQ(ItemsColoured(kActive), "0");
    EXPECT_EQ(ItemsColoured(kNormal), "1,2,3");
}

TEST_F(SCListTest, WithoutAnActiveColourItemsKeepTheirColour)
{
    // A missing active colour and a fully transparent one must behave alike: the selection changes
    // but no background does.
    for (const std::string attributes : {"", "active-color=\"00000000\""})
    {
        ASSERT_TRUE(BuildItems(attributes, 3, kNormalItems)) << ErrorMessage();
        ClickItem(0);
        ClickItem(2, kShift);
        EXPECT_EQ(Selection(), "1,2,0");
        EXPECT_EQ(ItemsColoured(kNormal), "0,1,2") << attributes;
        // Nothing was highlighted, so no normal colour was captured and the saved one is still
        // zero.
        EXPECT_EQ(List().GetSavedColour().getARGB(), 0u);
        // The next round builds another list with the same title under the same root, so the old
        // components and the builder that List() looks them up in are replaced first.
        mRoot.ClearSmartChildren();
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
    }
}

TEST_F(SCListTest, SetLastActiveClampsHighlightingOnlyARealIndex)
{
    ASSERT_TRUE(BuildItems(kColoured, 3, kNormalItems)) << ErrorMessage();
    // With three items 7 is clamped to 2, which joins the selection but is not highlighted,
    // because the index asked for was not a real one. No signal is sent for this call, as the
    // journal at the end shows.
    List().SetLastActive(7, false);
    EXPECT_EQ(List().GetLastActive(), 2);
    EXPECT_EQ(Selection(), "2");
    EXPECT_EQ(ItemsColoured(kActive), "");
    // Clamped to 0 and added behind the 2 already selected: the call extends the selection instead
    // of replacing it. It accounts for the single L0 in the journal.
    List().SetLastActive(-1, true);
    EXPECT_EQ(List().GetLastActive(), 0);
    EXPECT_EQ(Selection(), "2,0");
    EXPECT_EQ(mSignals.mLines, std::vector<std::string>{L0});
}

TEST_F(SCListTest, SetLastActiveOnAnEmptyListKeepsNothingActive)
{
    ASSERT_TRUE(BuildItems(kColoured, 0)) << ErrorMessage();
    // With no items there is no index to clamp to, so both a negative index and 0 leave the last
    // active index at -1 and send nothing.
    List().SetLastActive(-1, true);
    List().SetLastActive(0, true);
    EXPECT_EQ(List().GetLastActive(), -1);
    EXPECT_TRUE(List().GetSelection().empty());
    EXPECT_TRUE(mSignals.mLines.empty());
    List().ClearSelection();
    EXPECT_EQ(List().GetLastActive(), -1);
}

TEST_F(SCListTest, ClicksOnOtherComponentsChangeNothing)
{
    ASSERT_TRUE(BuildItems("", 2)) << ErrorMessage();
    // The sources are the list itself and its root, neither of them an item, so the handler has to
    // ignore the plain click as well as the control-click.
    List().onSmartComponentClicked(&List(), MouseAt(List(), 1, 1));
    List().onSmartComponentClicked(&mRoot, MouseEventMaker(mRoot, 1, 1).WithKeys(kCtrl));
    EXPECT_EQ(List().GetLastActive(), -1);
    EXPECT_TRUE(mSignals.mLines.empty());
}

TEST_F(SCListTest, SelectedIndexesOfRemovedItemsAreSkippedWhenCleared)
{
    ASSERT_TRUE(BuildItems(kColoured, 0)) << ErrorMessage();
    for (int i = 0; i < 4; ++i)
    {
        auto item = std::make_unique<DeclarativeUI::SmartComponent>("added" + std::to_string(i));
        // The items are made by hand here, so they need a size to be clicked in and the normal
        // colour that the first highlight captures.
        item->setSize(10, 5);
        item->SetBackgroundColour(kNormal);
        List().AddItem(std::move(item), true);
    }
    ClickItem(3);
    // Items 0 and 1 remain while the selection may still name index 3. The next plain click clears
    // the old selection and must pass over an index that has no item any more.
    List().RemoveLastItems(true, 2);
    ClickItem(0);
    EXPECT_EQ(Selection(), "0");
    EXPECT_EQ(ItemsColoured(kActive), "0");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
