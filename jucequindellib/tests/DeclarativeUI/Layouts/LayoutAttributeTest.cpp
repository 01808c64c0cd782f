/*
 * Checks how a layout reads its markup: which elements fail the build and with what text, how
 * constants stand in for names and values, and when the attributes for hosting and for fitting to
 * the screen take effect. The failing elements sit in a table and are compared by their exact
 * message. The other tests build a valid layout and look at its root, its items and the size of
 * the box. The screen tests replace the source of the screen's bottom edge and run the layout
 * again through its slot, so their results do not depend on the machine's displays.
 */
#include "LayoutTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The items fill the box exactly, 50 + 50 = 100, so a change of its width shows that a layout has
// worked on it.
const std::string kTwoItems = Box("box", 0, 0, 100, 20, Box("a", 0, 0, 50, 20) + Box("b", 0, 0, 50, 20));

// mLayout is the whole markup of the behaviours, and mMessage the exact text expected, down to the
// double space in some of them.
struct ErrorCase
{
    const char* mName;
    std::string mLayout;
    std::string mMessage;
};

// A row has to trip one check before any other, since a single message is compared. For instance,
// 4294967296 is 2 to the power of 32 and does not fit a 32-bit integer, whereas "MIN" fails
// earlier, as no number at all. In the tabbed-group rows the name is missing once, and once
// belongs to a layout, which counts as not found as well.
const ErrorCase kErrors[] = {
    {"RootNotFound", R"(<layout title="L" component="nobox"/>)", "The layout component nobox has not been found."},
    {"TabbedGroupWithNoListeners", R"(<layout title="L" tabbed-group="tabs"/>)",
     "The layout component tabs has not been found."},
    {"TabbedGroupThatIsAnotherBehaviour", R"(<layout title="first"/><layout title="L" tabbed-group="first"/>)",
     "The layout component first has not been found."},
    {"ItemWithoutTitle", R"(<layout title="L" component="box"><smartcomponent/></layout>)",
     "Attribute (title) required not defined"},
    {"ItemNotFound", R"(<layout title="L" component="box"><smartcomponent title="zz"/></layout>)",
     "The layout child component zz has not been found."},
    {"UnknownChild", R"(<layout title="L" component="box"><item title="a"/></layout>)", "[LAYOUT] Unknown node item"},
    {"FixedWidthInAVerticalLayout",
     R"(<layout title="L" component="box"><smartcomponent title="a" fixed-width="1"/></layout>)",
     "Can't have items with fixed-width in a vertical layout. Prefer to use fixed-length instead of fixed-width or "
     "fixed-height."},
    {"FixedHeightInAHorizontalLayout",
     R"(<layout title="L" component="box" horizontal="1"><smartcomponent title="a" fixed-height="1"/></layout>)",
     "Can't have items with fixed-height in an horizontal layout. Prefer to use fixed-length instead of fixed-width "
     "or fixed-height."},
    {"MinWidthInAVerticalLayout",
     R"(<layout title="L" component="box"><smartcomponent title="a" min-width="3"/></layout>)",
     "Can't have items with min-width in a vertical layout. Prefer to use min-length instead of min-width or "
     "min-height."},
    {"MinHeightInAHorizontalLayout",
     R"(<layout title="L" component="box" horizontal="1"><smartcomponent title="a" min-height="3"/></layout>)",
     "Can't have items with min-height in an horizontal layout. Prefer to use min-length instead of min-width or "
     "min-height."},
    {"KeepRatioWithFixedLength",
     R"(<layout title="L" component="box"><smartcomponent title="a" fixed-length="1" keep-ratio="1"/></layout>)",
     "Layout item  a: can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")"},
    {"KeepRatioWithLeastLength",
     R"(<layout title="L" component="box"><smartcomponent title="a" min-length="4" keep-ratio="1"/></layout>)",
     "Layout item  a: can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")"},
    // Only the first of the three names is read: a later refused one is not seen.
    {"OnlyTheFirstFixedNameCounts",
     R"(<layout title="L" component="box"><smartcomponent title="a" fixed-length="1" fixed-width="1" keep-ratio="1"/></layout>)",
     "Layout item  a: can't have both \"keep-ratio\" and (\"fixed-length\" or \"min-length\")"},
    {"LeastLengthNotANumber",
     R"(<layout title="L" component="box"><smartcomponent title="a" min-length="MIN"/></layout>)",
     "invalid stoi argument"},
    {"LeastLengthBeyond32Bits",
     R"(<layout title="L" component="box"><smartcomponent title="a" min-length="4294967296"/></layout>)",
     "stoi argument out of range"},
    {"BooleanOtherThanZeroOrOne", R"(<layout title="L" component="box" horizontal="yes"/>)",
     "Invalid argument for attribute horizontal in node layout: required 0 or 1"},
};

// Pairs the layout fixture with a row of the error table.
class LayoutErrorTest : public LayoutTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(LayoutErrorTest, MalformedElementFailsTheBuildWithItsText)
{
    // The components are valid in every row, so the failure must come from the layout's markup.
    EXPECT_FALSE(BuildWithActions(kTwoItems, GetParam().mLayout));
    EXPECT_EQ(ErrorMessage(), GetParam().mMessage);
}

// The case names become test names and must therefore be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutErrorTest, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.mName; });

// The tabbed-group attribute already connects the group's signal to the layout's resize-end slot.
// The explicit connect element asks for the same pair again, and the build refuses it instead of
// resizing twice for a page change.
TEST_F(LayoutTest, TabbedGroupAlreadyConnectedToTheLayoutFailsTheBuild)
{
    EXPECT_FALSE(
        BuildWithActions(TwoPages(), TabsOverTwoPages() + R"(<layout title="L" component="box" tabbed-group="tabs">)" +
                                         Item("p1") + Item("p2") +
                                         R"(</layout><connect title="c" src="tabs" )"
                                         R"(signal="ChangeFinishedForComponent" dest="L" slot="resize-end"/>)"));
    EXPECT_EQ(ErrorMessage(),
              "Cannot connect signal ChangeFinishedForComponent from TabbedGroup to slot resize-end from Layout");
}

TEST_F(LayoutTest, ItemNamesAndRootNameUseTheTextConstants)
{
    // BOX, ITEM and HORIZ are names of constants, not of components. HORIZ is declared as a
    // double, and its value 1 still passes for an attribute that takes 0 or 1.
    Layout& layout = BuildLayout(kTwoItems,
                                 R"(<layout title="L" component="BOX" horizontal="HORIZ">)"
                                 R"(<smartcomponent title="ITEM"/></layout>)",
                                 R"(<constants><string name="BOX" value="box"/><string name="ITEM" value="b"/>)"
                                 R"(<double name="HORIZ" value="1"/></constants>)");
    // Compares addresses, so the constant must have led to this very component and not just to one
    // like it.
    EXPECT_EQ(layout.GetRoot(), &Component("box"));
    ASSERT_EQ(layout.GetItems().size(), 1u);
    EXPECT_EQ(layout.GetItems()[0].mComponent, &Component("b"));
    // b was declared second, but as the layout's one item it is placed at 0.
    EXPECT_EQ(Bounds("b").getX(), 0);
}

TEST_F(LayoutTest, LayoutWithoutComponentWatchesTheBuildRoot)
{
    Layout& layout = BuildLayout(kTwoItems, R"(<layout title="L"><smartcomponent title="box"/></layout>)");
    // Without a component attribute the root is the component that the build was given, so box is
    // here an item and not the root.
    EXPECT_EQ(layout.GetRoot(), &mRoot);
}

// Two host flags and the attribute's text go in; mInert tells whether the layout should then do
// nothing.
struct HostCase
{
    bool mHosted;
    bool mHostedSecondMode;
    const char* mValue;
    bool mInert;
};

class LayoutHostTest : public LayoutTest, public ::testing::WithParamInterface<HostCase>
{
};

TEST_P(LayoutHostTest, IgnoreIfHostedTakesEffectOnlyWhenHosted)
{
    // The flags must be set before the build, because the layout decides while it is built whether
    // to take part.
    mBuilder->GetContext().mFlags.mHosted = GetParam().mHosted;
    mBuilder->GetContext().mFlags.mHostedSecondMode = GetParam().mHostedSecondMode;
    // a is the one item, so a working layout narrows the box from 100 to 50, while an inert one
    // leaves it at 100.
    Layout& layout =
        BuildLayout(kTwoItems, std::string(R"(<layout title="L" component="box" horizontal="1" ignore-if-hosted=")") +
                                   GetParam().mValue + R"("><smartcomponent title="a"/></layout>)");
    // An inert layout is recognised by a null root and an empty item list, so code using it must
    // expect both.
    EXPECT_EQ(layout.GetRoot() == nullptr, GetParam().mInert);
    EXPECT_EQ(layout.GetItems().empty(), GetParam().mInert);
    // An inert layout leaves the box as the description made it.
    EXPECT_EQ(Bounds("box").getWidth(), GetParam().mInert ? 100 : 50);
}

// Either flag alone is enough when the attribute is 1; with 0 the layout works even if both are
// set.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutHostTest,
                         ::testing::Values(HostCase{false, false, "1", false}, HostCase{true, false, "1", true},
                                           HostCase{false, true, "1", true}, HostCase{true, true, "0", false}));

// Items 3000 high in all, far more than any screen; the layout does not
// listen, so the items keep their heights and only the slot sizes the box.
const std::string kTallItems = Box("box", 0, 0, 2400, 10, Box("a", 0, 0, 2400, 1000) + Box("b", 0, 0, 2400, 2000));
// No direction is given, so the heights add up: 1000 + 2000 = 3000.
const std::string kTallLayout = R"(<layout title="L" component="box" fit-to-screen="1" listen-comps="0">)"
                                R"(<smartcomponent title="a"/><smartcomponent title="b"/></layout>)";

TEST_F(LayoutTest, FitToScreenFollowsTheDisplaysButNeverGoesBelowAQuarterOfTheWidth)
{
    Layout& layout = BuildLayout(kTallItems, kTallLayout);
    // The room for the box is counted from its own top edge on the screen, not from the top of the
    // display.
    const int screenY = Component("box").getScreenY();
    // The displays the test runs with, as the build saw them.
    const std::optional<int> bottom = GetDisplaysUserAreaBottom();
    // The room is raised to at least 2400 / 4 = 600 and then capped at the content's 3000. Without
    // a display there is no limit.
    EXPECT_EQ(Bounds("box").getHeight(), bottom ? std::min(3000, std::max(*bottom - screenY, 600)) : 3000);

    for (const auto& [room, height] : {std::pair{700, 700}, std::pair{500, 600}, std::pair{4000, 3000}})
    {
        SCOPED_TRACE(room);
        // room is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        layout.SetScreenBottomSource([screenY, room = room] { return screenY + room; });
        CallSlot(layout, "resizelayout");
        // A room of 700 is used as it is, 500 is raised to 600, and 4000 is more than the items
        // need, so the box stays at 3000.
        EXPECT_EQ(Bounds("box").getHeight(), height);
        // The box cuts off what does not fit; the items are not shrunk, so b still starts below
        // a's full 1000.
        EXPECT_EQ(Bounds("b").getY(), 1000);
    }
}

TEST_F(LayoutTest, FitToScreenWithoutADisplayChangesNothing)
{
    Layout& layout = BuildLayout(kTallItems, kTallLayout);
    // An empty result stands for having no display, which is different from a bottom edge at 0.
    layout.SetScreenBottomSource([] { return std::nullopt; });
    CallSlot(layout, "resizelayout");
    // The build may have limited the box to a real display; running the layout again without one
    // gives it the full height of the items.
    EXPECT_EQ(Bounds("box").getHeight(), 3000);
    EXPECT_EQ(Bounds("a"), juce::Rectangle<int>(0, 0, 2400, 1000));
    EXPECT_EQ(Bounds("b"), juce::Rectangle<int>(0, 1000, 2400, 2000));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
