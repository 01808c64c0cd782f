// The arrow and page keys: the rule from key to index, and the move with
// its announcement and log line.
#include "SCListTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The last active index is -1 when nothing is active, and the target is an index below the number
// of navigable items.
struct KeyCase
{
    SCListKey mKey;
    int mLastActive;
    int mNavigable;
    int mTarget;
};

class SCListKeyTargetTest : public ::testing::TestWithParam<KeyCase>
{
};

// The rule is a static function of the key and two numbers, so it is checked without building a
// list.
TEST_P(SCListKeyTargetTest, KeyGivesIndex)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(SCList::KeyTarget(c.mKey, c.mLastActive, c.mNavigable), c.mTarget);
}

// Results are held to the ends of the list: page down from 23 of 25 would give 26 and stops at 24,
// and page up from 2 would give -1 and stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, SCListKeyTargetTest,
    ::testing::Values(KeyCase{SCListKey::Up, 3, 5, 2}, KeyCase{SCListKey::Up, 0, 5, 0},
                      // Nothing active: up gives the first item, down too.
                      KeyCase{SCListKey::Up, -1, 5, 0}, KeyCase{SCListKey::Down, -1, 5, 0},
                      KeyCase{SCListKey::Down, 2, 5, 3}, KeyCase{SCListKey::Down, 4, 5, 4},
                      // A page is ceil(m x 0.1): 3 of 25, 1 of 10 (in float arithmetic), 1 of 1.
                      KeyCase{SCListKey::PageDown, 0, 25, 3}, KeyCase{SCListKey::PageDown, 23, 25, 24},
                      KeyCase{SCListKey::PageUp, 10, 25, 7}, KeyCase{SCListKey::PageUp, 2, 25, 0},
                      KeyCase{SCListKey::PageDown, 0, 10, 1}, KeyCase{SCListKey::PageDown, 0, 11, 2},
                      KeyCase{SCListKey::PageDown, 0, 20, 2}, KeyCase{SCListKey::PageDown, 0, 1, 0},
                      KeyCase{SCListKey::PageUp, 9, 10, 8}));

// Passing false makes item 2 active without an announcement, which is why a single signal line is
// expected. The key moves nothing here but still selects, announces and logs.
TEST_F(SCListTest, DownOnTheLastItemStaysAndStillAnnounces)
{
    ASSERT_TRUE(BuildItems("", 3)) << ErrorMessage();
    List().SetLastActive(2, false);
    List().MoveWithKey(SCListKey::Down);
    EXPECT_EQ(List().GetLastActive(), 2);
    EXPECT_EQ(Selection(), "2");
    EXPECT_EQ(mSignals.mLines, std::vector<std::string>{"SCList_LastActive L 2"});
    EXPECT_EQ(Notices(), std::vector<std::string>{"Downkey pressed on SCList L, current idx = 2"});
}

// The logged index is the one after the move, 0, not the -1 it started from.
TEST_F(SCListTest, UpWithNothingActiveSelectsTheFirstItem)
{
    ASSERT_TRUE(BuildItems("", 3)) << ErrorMessage();
    List().MoveWithKey(SCListKey::Up);
    EXPECT_EQ(List().GetLastActive(), 0);
    EXPECT_EQ(mSignals.mLines, std::vector<std::string>{"SCList_LastActive L 0"});
    EXPECT_EQ(Notices(), std::vector<std::string>{"Upkey pressed on SCList L, current idx = 0"});
}

// The two clicks leave items 4 and 6 selected, with 6 the last active. A page of 25 items is
// ceil(2.5) = 3, so page down goes to 9 and page up returns to 6. The move starts from the last
// active item and drops both earlier selections.
TEST_F(SCListTest, PageKeysStepATenthOfTheItemsAndReplaceTheSelection)
{
    ASSERT_TRUE(BuildItems("", 25)) << ErrorMessage();
    ClickItem(4);
    ClickItem(6, juce::ModifierKeys::ctrlModifier);
    List().MoveWithKey(SCListKey::PageDown);
    EXPECT_EQ(List().GetLastActive(), 9);
    EXPECT_EQ(Selection(), "9");
    List().MoveWithKey(SCListKey::PageUp);
    EXPECT_EQ(List().GetLastActive(), 6);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"pageDownKey pressed on SCList L, current idx = 9",
                                                   "pageUpKey pressed on SCList L, current idx = 6"}));
}

// With no items there is no index to move to, so the keys return before the log line as well.
TEST_F(SCListTest, AnEmptyListIgnoresKeys)
{
    ASSERT_TRUE(BuildItems("", 0)) << ErrorMessage();
    for (const SCListKey key : {SCListKey::Up, SCListKey::Down, SCListKey::PageUp, SCListKey::PageDown})
        List().MoveWithKey(key);
    EXPECT_EQ(List().GetLastActive(), -1);
    EXPECT_TRUE(List().GetSelection().empty());
    EXPECT_TRUE(mSignals.mLines.empty());
    EXPECT_TRUE(Notices().empty());
}

// In JUCE, returning true keeps the event from being passed on to the parent components. The list
// does so for presses and releases alike, even when no item moves.
TEST_F(SCListTest, KeyChangesAreConsumedWhateverKeyIsHeld)
{
    ASSERT_TRUE(BuildItems("", 3)) << ErrorMessage();
    // No key is held on the test's display.
    EXPECT_TRUE(List().keyStateChanged(true));
    EXPECT_TRUE(List().keyStateChanged(false));
    EXPECT_EQ(List().GetLastActive(), -1);
    EXPECT_TRUE(mSignals.mLines.empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
