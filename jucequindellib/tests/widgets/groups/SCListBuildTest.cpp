// The list's element: its attributes and the items it finds among its children.
#include "SCListTestSupport.h"

#include "MouseEvents.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The search counts up from 1 and stops at the first missing number, so child 4 is not an item
// although it exists. Names count from 1 and indices from 0: L_Item_2 is item 1, and index 2 is
// already out of range.
TEST_F(SCListTest, ItemsAreTheNumberedChildrenUpToTheFirstGap)
{
    ASSERT_TRUE(BuildList("", {1, 2, 4})) << ErrorMessage();
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Item(0).getName(), "L_Item_1");
    EXPECT_EQ(Item(1).getName(), "L_Item_2");
    EXPECT_EQ(List().GetNavigableCount(), 2);
    EXPECT_THROW(List().GetItemComponent(2), std::out_of_range);
}

// The same rule at its limit: with number 1 missing, children 2 and 3 are never reached.
TEST_F(SCListTest, WithoutAFirstItemTheListIsEmpty)
{
    ASSERT_TRUE(BuildList("", {2, 3})) << ErrorMessage();
    EXPECT_TRUE(List().HasNoItems());
    EXPECT_EQ(List().GetNavigableCount(), 0);
}

// These values are what the attribute rows below expect for every setting they do not name. A last
// active index of -1 means that no item is active.
TEST_F(SCListTest, DefaultsWithoutAttributes)
{
    ASSERT_TRUE(BuildItems("", 1)) << ErrorMessage();
    EXPECT_FALSE(List().GetFitOnChildResize());
    EXPECT_TRUE(List().GetAllowEmptySelection());
    EXPECT_EQ(List().GetMultiSelectOrder(), 1);
    EXPECT_EQ(List().GetActiveColour().getARGB(), 0u);
    EXPECT_EQ(List().GetLastActive(), -1);
    EXPECT_TRUE(List().GetSelection().empty());
    EXPECT_TRUE(List().getWantsKeyboardFocus());
    EXPECT_EQ(List().GetListenerName(), "L_Listener");
}

// Holds the expected value of all four settings, not just the one being set, so a row also fails
// when an attribute disturbs another setting.
struct AttributeCase
{
    const char* mAttributes;
    bool mFit;
    bool mAllowEmpty;
    int mMultiSelectOrder;
    juce::uint32 mActiveColour;
};

class SCListAttributeTest : public SCListTest, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(SCListAttributeTest, AttributesSetTheSettings)
{
    const AttributeCase& c = GetParam();
    ASSERT_TRUE(BuildItems(c.mAttributes, 1)) << ErrorMessage();
    EXPECT_EQ(List().GetFitOnChildResize(), c.mFit);
    EXPECT_EQ(List().GetAllowEmptySelection(), c.mAllowEmpty);
    EXPECT_EQ(List().GetMultiSelectOrder(), c.mMultiSelectOrder);
    EXPECT_EQ(List().GetActiveColour().getARGB(), c.mActiveColour);
}

// The colour is read as eight hex digits in ARGB order, so FF102030 is an opaque colour and
// 00000000 equals the default.
INSTANTIATE_TEST_SUITE_P(Attributes, SCListAttributeTest,
                         ::testing::Values(AttributeCase{"fit-on-child-resize=\"1\"", true, true, 1, 0},
                                           AttributeCase{"fit-on-child-resize=\"0\"", false, true, 1, 0},
                                           AttributeCase{"allow-empty-selection=\"0\"", false, false, 1, 0},
                                           AttributeCase{"allow-empty-selection=\"1\"", false, true, 1, 0},
                                           // The order is 1 when the attribute is false.
                                           AttributeCase{"multi-select-order=\"0\"", false, true, 1, 0},
                                           AttributeCase{"multi-select-order=\"1\"", false, true, 0, 0},
                                           AttributeCase{"active-color=\"FF102030\"", false, true, 1, 0xFF102030},
                                           AttributeCase{"active-color=\"00000000\"", false, true, 1, 0}));

// The message is compared whole, so a change of wording in the builder's errors has to be repeated
// here.
struct MalformedCase
{
    const char* mAttributes;
    const char* mMessage;
};

class SCListMalformedTest : public SCListTest, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(SCListMalformedTest, MalformedAttributesFailTheBuild)
{
    EXPECT_FALSE(BuildItems(GetParam().mAttributes, 1));
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
}

// The flags accept 0 or 1 and nothing else: words such as "yes" or "true" and an empty value fail
// the build. The colour's error has another form, which names neither the attribute nor the node.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SCListMalformedTest,
    ::testing::Values(
        MalformedCase{"fit-on-child-resize=\"yes\"",
                      "Invalid argument for attribute fit-on-child-resize in node sclist: required 0 or 1"},
        MalformedCase{"allow-empty-selection=\"\"",
                      "Invalid argument for attribute allow-empty-selection in node sclist: required 0 or 1"},
        MalformedCase{"multi-select-order=\"true\"",
                      "Invalid argument for attribute multi-select-order in node sclist: required 0 or 1"},
        MalformedCase{"active-color=\"reddish\"", "invalid stoul argument"}));

// The "@@" in the child's title is replaced by the name of its item, which gives L_Item_2_Clean.
// Item 0 is clicked first so that there is a selection to keep: the click on the clean child of
// item 1 sends its own signal and moves neither the selection nor the last active item.
TEST_F(SCListTest, ACleanChildClickAnnouncesItsItem)
{
    ASSERT_TRUE(BuildList("", {1, 2}, "", "<label title=\"@@_Clean\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/>"))
        << ErrorMessage();
    DeclarativeUI::SmartComponent* clean = SCList::GetCleanChild(&Item(1));
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->getName(), "L_Item_2_Clean");
    ClickItem(0);
    List().onSmartComponentClicked(clean, MouseAt(*clean, 1, 1));
    EXPECT_EQ(mSignals.mLines, (std::vector<std::string>{"SCList_LastActive L 0", "SCList_CleanItem L 1"}));
    EXPECT_EQ(Selection(), "0");
}

// Here the clicks go to the components themselves, not to the list's handler, so the test fails if
// the list does not listen to them. The clean child's click must not count as a click on its item
// too, hence no last-active line for item 0.
TEST_F(SCListTest, ItemsAndCleanChildrenTellTheListOfTheirClicks)
{
    ASSERT_TRUE(BuildList("", {1, 2}, "", "<label title=\"@@_Clean\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/>"))
        << ErrorMessage();
    DeclarativeUI::SmartComponent& clean = *SCList::GetCleanChild(&Item(0));
    ClickAt(clean, 1, 1);
    ClickAt(Item(1), 1, 1);
    EXPECT_EQ(mSignals.mLines, (std::vector<std::string>{"SCList_CleanItem L 0", "SCList_LastActive L 1"}));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
