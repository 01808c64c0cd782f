// Items added, removed, hidden and resized, and the packing of
// "fit-on-child-resize".
#include "SCListTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::SmartComponent;

// The width of 7 differs from the list widths used below, so a test can tell that the list has set
// its own width. The caller owns the result until it hands it to a list.
std::unique_ptr<SmartComponent> Component(const std::string& name, int height)
{
    auto component = std::make_unique<SmartComponent>(name);
    component->setSize(7, height);
    return component;
}

// The items' tops as "y,y,..", hidden ones as "-".
std::string Tops(SCList& list)
{
    std::string text;
    for (int index = 0; index < list.GetItemCount(); ++index)
    {
        SmartComponent& item = *list.GetItemComponent(static_cast<unsigned>(index));
        text += (index == 0 ? "" : ",") + (item.isVisible() ? std::to_string(item.getY()) : std::string("-"));
    }
    return text;
}

// The items are 4 high. Hiding item 1 closes its gap, so the tops 8 and 12 become 4 and 8, and the
// list shrinks from 16 to 12. The hidden item keeps its index.
TEST_F(SCListTest, HidingAnItemMovesTheOnesBelowUpAndShrinksTheList)
{
    ASSERT_TRUE(BuildItems("fit-on-child-resize=\"1\"", 4)) << ErrorMessage();
    EXPECT_EQ(Tops(List()), "0,4,8,12");
    List().SetItemShown(&Item(1), false);
    EXPECT_EQ(Tops(List()), "0,-,4,8");
    EXPECT_EQ(List().getHeight(), 12);
    EXPECT_FALSE(List().IsItemShown(1));
    List().SetItemShown(&Item(1), true);
    EXPECT_EQ(Tops(List()), "0,4,8,12");
    EXPECT_EQ(List().getHeight(), 16);
}

// Without fitting, the hidden item's gap stays and the list keeps its height of 100.
TEST_F(SCListTest, HidingAnItemWithoutFittingMovesNothing)
{
    ASSERT_TRUE(BuildItems("", 4)) << ErrorMessage();
    List().SetItemShown(&Item(1), false);
    EXPECT_EQ(Tops(List()), "0,-,8,12");
    EXPECT_EQ(List().getHeight(), 100);
}

TEST_F(SCListTest, VisibilityChangesCountTheNavigableItems)
{
    ASSERT_TRUE(BuildItems("", 4)) << ErrorMessage();
    Item(3).setVisible(false);
    // Hiding an item that is already hidden must not be counted again: three items stay navigable,
    // not two.
    Item(3).setVisible(false);
    EXPECT_EQ(List().GetNavigableCount(), 3);
    List().MoveWithKey(SCListKey::PageDown);
    List().MoveWithKey(SCListKey::Down);
    List().MoveWithKey(SCListKey::Down);
    EXPECT_EQ(List().GetLastActive(), 2);
    Item(3).setVisible(true);
    EXPECT_EQ(List().GetNavigableCount(), 4);
}

// The new height of 10 pushes the next items to 10 and 14, and the list ends at 10 + 4 + 4 = 18.
TEST_F(SCListTest, AResizedItemRepacksTheItemsBelowIt)
{
    ASSERT_TRUE(BuildItems("fit-on-child-resize=\"1\"", 3)) << ErrorMessage();
    Item(0).setSize(100, 10);
    EXPECT_EQ(Tops(List()), "0,10,14");
    EXPECT_EQ(List().getHeight(), 18);
}

TEST_F(SCListTest, AFittedListGivesItsWidthToItsItems)
{
    ASSERT_TRUE(BuildItems("fit-on-child-resize=\"1\"", 2)) << ErrorMessage();
    // Passes the current height along, so the width is the one thing that changes.
    List().setSize(60, List().getHeight());
    EXPECT_EQ(Item(0).getBounds(), juce::Rectangle<int>(0, 0, 60, 4));
    EXPECT_EQ(Item(1).getBounds(), juce::Rectangle<int>(0, 4, 60, 4));
}

TEST_F(SCListTest, AddedItemsStackBelowTheLastAndAFittedListGrows)
{
    ASSERT_TRUE(BuildItems("fit-on-child-resize=\"1\"", 0)) << ErrorMessage();
    List().setSize(50, 10);
    List().AddItem(Component("a", 6), true);
    List().AddItem(Component("b", 6), true);
    // A hidden item still gets a place below the last one, at 6 + 6 = 12, and the list's width,
    // but its 20 pixels do not count towards the list's height.
    List().AddItem(Component("c", 20), false);
    ASSERT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(Item(1).getBounds(), juce::Rectangle<int>(0, 6, 50, 6));
    EXPECT_EQ(Item(2).getBounds(), juce::Rectangle<int>(0, 12, 50, 20));
    EXPECT_FALSE(Item(2).isVisible());
    EXPECT_FALSE(List().IsItemShown(2));
    EXPECT_EQ(Item(2).getParentComponent(), &List());
    EXPECT_EQ(List().getHeight(), 12);
}

// The refusal leaves the count as it was, and the warning names the list by its listener name, not
// its title.
TEST_F(SCListTest, ANullItemIsRefusedWithAWarning)
{
    ASSERT_TRUE(BuildItems("", 1)) << ErrorMessage();
    List().AddItem(nullptr, true);
    EXPECT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(Messages("gui", "warning"), std::vector<std::string>{"Attemp to insert a nullptr in SCList L_Listener"});
}

// The list takes ownership of the components and leaves the caller's vector empty. The items are
// stacked at 4 and 4 + 5 = 9, but even a list that fits its children keeps its height of 4 here
// instead of growing to 15.
TEST_F(SCListTest, AddItemsTakesTheWholeVectorWithoutResizing)
{
    ASSERT_TRUE(BuildItems("fit-on-child-resize=\"1\"", 1)) << ErrorMessage();
    List().setSize(40, 4);
    std::vector<std::unique_ptr<SmartComponent>> components;
    components.push_back(Component("a", 5));
    components.push_back(Component("b", 6));
    List().AddItems(components);
    EXPECT_TRUE(components.empty());
    EXPECT_EQ(Tops(List()), "0,4,9");
    EXPECT_EQ(Item(2).getWidth(), 40);
    EXPECT_EQ(List().getHeight(), 4);
}

TEST_F(SCListTest, RemoveLastItemsDropsFromTheEndAndFitsOnRequest)
{
    ASSERT_TRUE(BuildItems("", 2)) << ErrorMessage();
    juce::Component::SafePointer<SmartComponent> owned;
    for (const char* name : {"a", "b", "c"})
    {
        List().AddItem(Component(name, 5), true);
        // Overwritten on each pass, so it ends up watching "c", the last item and the first to be
        // removed.
        owned = &Item(List().GetItemCount() - 1);
    }
    juce::Component::SafePointer<SmartComponent> loaded(&Item(1));
    List().RemoveLastItems(false, 1);
    EXPECT_EQ(owned.getComponent(), nullptr);
    EXPECT_EQ(List().GetItemCount(), 4);
    EXPECT_EQ(List().getHeight(), 100);
    // Leaves the two loaded items, 4 high each, and fits the list to 8. A count of -1 removes all
    // the items.
    List().RemoveLastItems(true, 2);
    EXPECT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(List().getHeight(), 8);
    List().RemoveLastItems(true, -1);
    EXPECT_TRUE(List().HasNoItems());
    EXPECT_EQ(List().getHeight(), 0);
    // Items found among the children stay theirs, out of the list.
    ASSERT_NE(loaded.getComponent(), nullptr);
    EXPECT_EQ(loaded->getParentComponent(), nullptr);
}

// Clearing the root's children deletes the list, and an added item has to go with it. The pointer
// turns null when its component is deleted.
TEST_F(SCListTest, TheListDeletesTheItemsItWasHanded)
{
    ASSERT_TRUE(BuildItems("", 1)) << ErrorMessage();
    List().AddItem(Component("a", 5), true);
    const juce::Component::SafePointer<SmartComponent> owned(&Item(1));
    mRoot.ClearSmartChildren();
    EXPECT_EQ(owned.getComponent(), nullptr);
}

// Afterwards the last active index is 2 although no item has it, so code that reads it after a
// clear cannot take it for a valid item.
TEST_F(SCListTest, ClearItemsEmptiesItemsAndSelectionButKeepsTheLastActive)
{
    ASSERT_TRUE(BuildItems("", 3)) << ErrorMessage();
    ClickItem(2);
    List().ClearItems();
    EXPECT_TRUE(List().HasNoItems());
    EXPECT_TRUE(List().GetSelection().empty());
    EXPECT_EQ(List().GetLastActive(), 2);
}

// An index from 0 up to and including the item count is accepted. With two items, 3 is logged as
// an error, -1 is ignored without a message, and 2 fits the list to 2 x 4 = 8.
TEST_F(SCListTest, ReorganizingAfterAMissingItemIsLoggedAndChangesNothing)
{
    ASSERT_TRUE(BuildItems("", 2)) << ErrorMessage();
    List().ReorganizeToFit(3);
    List().ReorganizeToFit(-1);
    EXPECT_EQ(List().getHeight(), 100);
    EXPECT_EQ(Messages("gui", "error"),
              std::vector<std::string>{"SCList: ReorganizeToFit called with invalid index 3 (size = 2)"});
    List().ReorganizeToFit(2);
    EXPECT_EQ(List().getHeight(), 8);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
