/*
 * Checks how a plain layout divides lengths among its items, and how the box and the items change
 * each other's size. A table of cases resizes the box and compares the resulting positions and
 * sizes along the main axis, in either direction. The separate tests go the other way: they
 * resize, hide or show an item and check what becomes of the box and the neighbours. The layout
 * first sizes the box to its items during the build, so the expectations start from that size and
 * not from the declared one.
 */
#include "LayoutTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// mMain is the length along the layout's direction, a width or a height depending on the case.
// mAttributes is raw markup pasted into the item's element.
struct ItemSpec
{
    std::string mName;
    int mMain;
    std::string mAttributes;
};

// Where an item ends up on the main axis.
struct Placed
{
    int mPosition;
    int mSize;
    // Needed to compare whole vectors of placements in one expectation.
    bool operator==(const Placed& other) const { return mPosition == other.mPosition && mSize == other.mSize; }
};

// Lets GoogleTest print placements readably when a case fails. It must stay in the namespace of
// Placed, where the lookup finds it.
std::ostream& operator<<(std::ostream& out, const Placed& placed)
{
    return out << "(" << placed.mPosition << ", " << placed.mSize << ")";
}

// Items of cross size 20 in a box that the layout sizes to them; then the box
// gets the new main and cross sizes.
struct ArithmeticCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* mName;
    bool mHorizontal;
    std::vector<ItemSpec> mItems;
    int mNewMain;
    int mNewCross;
    // Holds one placement per item, in the order of mItems.
    std::vector<Placed> mExpected;
};

// A flexible item gets its part of what the fixed ones leave. With a fixed 50 in a box of 150, two
// equal items share 100 and get 50 each. In the rounding case 33.4 becomes 33 and carries 0.4;
// 33.3 + 0.4 becomes 34 and carries -0.3; the last item gets 33.
const ArithmeticCase kCases[] = {
    {"ShareInProportion",
     true,
     {{"a", 100, ""}, {"b", 100, ""}, {"c", 100, ""}},
     150,
     20,
     {{0, 50}, {50, 50}, {100, 50}}},
    {"ShareInProportionVertically",
     false,
     {{"a", 100, ""}, {"b", 100, ""}, {"c", 100, ""}},
     150,
     20,
     {{0, 50}, {50, 50}, {100, 50}}},
    // 33.4, 33.3, 33.3: the rounding error is carried to the next item.
    {"CarryTheRoundingError",
     true,
     {{"a", 334, ""}, {"b", 333, ""}, {"c", 333, ""}},
     100,
     20,
     {{0, 33}, {33, 34}, {67, 33}}},
    // A share of 40 grows to 60; the next flexible item gives the 20 back.
    {"LeastLengthTakenFromTheNextItem",
     true,
     {{"a", 100, "min-length=\"60\""}, {"b", 100, ""}, {"c", 100, ""}},
     120,
     20,
     {{0, 60}, {60, 20}, {80, 40}}},
    // A fixed item in between is only pushed on; the error waits for a flexible one.
    {"LeastLengthPushesAFixedItemOn",
     true,
     {{"a", 100, "min-length=\"60\""}, {"f", 50, "fixed-length=\"1\""}, {"b", 100, ""}},
     130,
     20,
     {{0, 60}, {60, 50}, {110, 20}}},
    {"LeastHeightInAVerticalLayout",
     false,
     {{"a", 100, "min-height=\"60\""}, {"b", 100, ""}},
     80,
     20,
     {{0, 60}, {60, 20}}},
    // 40 x 20 in a root that becomes 40 high: 80 long, the free item takes the rest.
    {"KeepRatioFollowsTheCrossSize",
     true,
     {{"k", 40, "keep-ratio=\"1\""}, {"a", 100, ""}},
     140,
     40,
     {{0, 80}, {80, 60}}},
    {"FixedItemKeepsItsSize",
     true,
     {{"a", 100, ""}, {"f", 50, "fixed-width=\"1\""}, {"b", 100, ""}},
     150,
     20,
     {{0, 50}, {50, 50}, {100, 50}}},
};

// Joins the layout fixture with a table row, which the test reads through GetParam.
class LayoutArithmeticTest : public LayoutTest, public ::testing::WithParamInterface<ArithmeticCase>
{
};

TEST_P(LayoutArithmeticTest, RootResizeSharesTheMainAxis)
{
    const ArithmeticCase& row = GetParam();
    std::string children;
    std::string items;
    for (const ItemSpec& item : row.mItems)
    {
        // Width and height swap with the direction, so one row format serves both; the cross size
        // starts at 20.
        children += row.mHorizontal ? Box(item.mName, 0, 0, item.mMain, 20) : Box(item.mName, 0, 0, 20, item.mMain);
        items += Item(item.mName, item.mAttributes);
    }
    // The declared 10 by 20 does not matter: the build first sizes the box to its items, for
    // instance to 300 for three items of 100, and the resize below then forces them to share.
    ASSERT_TRUE(BuildWithActions(Box("box", 0, 0, 10, 20, children),
                                 std::string("<layout title=\"L\" component=\"box\" horizontal=\"") +
                                     (row.mHorizontal ? "1" : "0") + "\">" + items + "</layout>"));
    DeclarativeUI::SmartComponent& box = Component("box");
    if (row.mHorizontal)
        box.setSize(row.mNewMain, row.mNewCross);
    else
        box.setSize(row.mNewCross, row.mNewMain);

    std::vector<Placed> placed;
    for (const ItemSpec& item : row.mItems)
    {
        const juce::Rectangle<int> bounds = Bounds(item.mName);
        placed.push_back(row.mHorizontal ? Placed{bounds.getX(), bounds.getWidth()}
                                         : Placed{bounds.getY(), bounds.getHeight()});
        // Across the layout's direction an item is stretched or shrunk to the box's new size.
        EXPECT_EQ(row.mHorizontal ? bounds.getHeight() : bounds.getWidth(), row.mNewCross) << item.mName;
    }
    // Comparing the whole list makes a failure show the neighbours too, where a carried error
    // would turn up.
    EXPECT_EQ(placed, row.mExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutArithmeticTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ArithmeticCase>& info) { return info.param.mName; });

TEST_F(LayoutTest, InitialisationSizesTheRootToTheItems)
{
    // No direction is given, so the items are stacked. a starts at y 40 and b is 25 wide, to show
    // that declared positions are dropped and widths evened out.
    ASSERT_TRUE(BuildWithActions(Box("box", 0, 0, 30, 5, Box("a", 0, 40, 30, 20) + Box("b", 0, 0, 25, 30)),
                                 "<layout title=\"L\" component=\"box\">" + Item("a") + Item("b") + "</layout>"));
    // The height is 20 + 30 = 50, replacing the declared 5.
    EXPECT_EQ(Bounds("box"), juce::Rectangle<int>(0, 0, 30, 50));
    EXPECT_EQ(Bounds("a"), juce::Rectangle<int>(0, 0, 30, 20));
    EXPECT_EQ(Bounds("b"), juce::Rectangle<int>(0, 20, 30, 30));
    // The log gives the running height after an item is added: 20 with a, then 50 with b.
    const std::vector<std::string> info = Messages("gui", "info");
    EXPECT_NE(std::find(info.begin(), info.end(), "update height of layout 20 by adding component a"), info.end());
    EXPECT_NE(std::find(info.begin(), info.end(), "update height of layout 50 by adding component b"), info.end());
}

TEST_F(LayoutTest, HiddenItemIsPlacedWithoutAdvancing)
{
    ASSERT_TRUE(BuildWithActions(
        Box("box", 0, 0, 10, 20, Box("a", 0, 0, 50, 20) + Box("b", 0, 0, 50, 20) + Box("c", 0, 0, 50, 20)),
        "<layout title=\"L\" component=\"box\" horizontal=\"1\">" + Item("a") + Item("b") + Item("c") + "</layout>"));
    ASSERT_EQ(Bounds("c").getX(), 100);
    // No slot is called: the layout reacts to the change of visibility by itself.
    Component("b").setVisible(false);
    EXPECT_EQ(Bounds("box").getWidth(), 100);
    EXPECT_EQ(Bounds("a"), juce::Rectangle<int>(0, 0, 50, 20));
    // b is put where it would show but adds nothing to the running position, so c lands on the
    // same 50.
    EXPECT_EQ(Bounds("b"), juce::Rectangle<int>(50, 0, 50, 20));
    EXPECT_EQ(Bounds("c"), juce::Rectangle<int>(50, 0, 50, 20));
    Component("b").setVisible(true);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    EXPECT_EQ(Bounds("c"), juce::Rectangle<int>(100, 0, 50, 20));
}

TEST_F(LayoutTest, FixedWidthTakesAGrowthFromTheOthersInProportion)
{
    ASSERT_TRUE(BuildWithActions(
        Box("box", 0, 0, 300, 20, Box("a", 0, 0, 100, 20) + Box("b", 0, 0, 100, 20) + Box("c", 0, 0, 100, 20)),
        "<layout title=\"L\" component=\"box\" horizontal=\"1\" fixed-width=\"1\">" + Item("a") + Item("b") +
            Item("c") + "</layout>"));
    Component("a").setSize(130, 20);
    EXPECT_EQ(Bounds("a"), juce::Rectangle<int>(0, 0, 130, 20));
    // a takes 130 of the fixed 300. The remaining 170 is shared by the earlier equal lengths, 85
    // each, so c starts at 130 + 85 = 215.
    EXPECT_EQ(Bounds("b"), juce::Rectangle<int>(130, 0, 85, 20));
    EXPECT_EQ(Bounds("c"), juce::Rectangle<int>(215, 0, 85, 20));
    EXPECT_EQ(Bounds("box").getWidth(), 300);

    // The item never takes the whole width.
    Component("a").setSize(400, 20);
    // The 400 asked for is cut to 300 - 1, leaving one pixel for the others.
    EXPECT_EQ(Bounds("a").getWidth(), 299);
    EXPECT_EQ(Bounds("box").getWidth(), 300);
}

TEST_F(LayoutTest, FixedWidthWithNothingLeftToTheOthersLeavesThemAlone)
{
    Layout& layout = BuildLayout(Box("box", 0, 0, 101, 20, Box("a", 0, 0, 100, 20) + Box("b", 0, 0, 1, 20)),
                                 R"(<layout title="L" component="box" horizontal="1" fixed-width="1">)"
                                 R"(<smartcomponent title="a"/><smartcomponent title="b"/></layout>)");
    Component("b").setSize(0, 20);
    // A zero length must really be in place here, or the next resize would not reach the case
    // tested.
    ASSERT_EQ(layout.GetItems()[1].mLength, 0.0f);
    // Every length but a's is 0: there is nothing to take a's change from.
    Component("a").setSize(150, 20);
    // Sharing in proportion would divide by the sum of the other lengths, here 0. b must keep a
    // plain 0 and not pick up an invalid number.
    EXPECT_EQ(layout.GetItems()[1].mLength, 0.0f);
    // a ends at the box's whole width of 101 instead of the 150 asked for.
    EXPECT_EQ(Bounds("a"), juce::Rectangle<int>(0, 0, 101, 20));
    EXPECT_EQ(Bounds("b"), juce::Rectangle<int>(101, 0, 0, 20));
}

TEST_F(LayoutTest, ItemResizeGrowsTheRootUnlessListeningIsOff)
{
    const std::string components = Box("box", 0, 0, 10, 20, Box("a", 0, 0, 50, 20) + Box("b", 0, 0, 50, 20));
    for (const bool listens : {true, false})
    {
        SCOPED_TRACE(listens);
        // A fresh builder comes before clearing the root, so that the first pass's layout is gone
        // before the components that it listens to.
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
        mRoot.ClearSmartChildren();
        ASSERT_TRUE(BuildWithActions(components, std::string("<layout title=\"L\" component=\"box\" horizontal=\"1\" "
                                                             "listen-comps=\"") +
                                                     (listens ? "1" : "0") + "\">" + Item("a") + Item("b") +
                                                     "</layout>"));
        Component("a").setSize(80, 20);
        // When listening, the box follows to 80 + 50 = 130 and b moves to 80. Otherwise both stay
        // as they were, and a, now 80 wide, overlaps b at 50.
        EXPECT_EQ(Bounds("box").getWidth(), listens ? 130 : 100);
        EXPECT_EQ(Bounds("b").getX(), listens ? 80 : 50);
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
