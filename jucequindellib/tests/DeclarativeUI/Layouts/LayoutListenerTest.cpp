#include "LayoutTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "widgets/groups/TabbedGroup.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Items of different heights side by side: "resize-end" gives the box the
// height of the item it names.
const std::string kUnevenItems = Box("box", 0, 0, 10, 30, Box("a", 0, 0, 40, 20) + Box("b", 0, 0, 60, 30));
// Not listening: the box's own resizes leave the items' heights alone.
const std::string kUnevenLayout = R"(<layout title="L" component="box" horizontal="1" listen-comps="0">)"
                                  R"(<smartcomponent title="a"/><smartcomponent title="b"/></layout>)";

TEST_F(LayoutTest, ResizeEndSizesTheRootFromTheNamedItem)
{
    Layout& layout = BuildLayout(kUnevenItems, kUnevenLayout);
    Component("a").setSize(40, 20);
    CallSlot(layout, "resize-end", 0);
    EXPECT_EQ(Bounds("box"), juce::Rectangle<int>(0, 0, 100, 20));
    CallSlot(layout, "resize-end", 1);
    EXPECT_EQ(Bounds("box"), juce::Rectangle<int>(0, 0, 100, 30));
    CallSlot(layout, "resizelayout");
    EXPECT_EQ(Bounds("box"), juce::Rectangle<int>(0, 0, 100, 30));
}

TEST_F(LayoutTest, ResizeEndOutsideTheItemsIsLoggedAndIgnored)
{
    Layout& layout = BuildLayout(kUnevenItems, kUnevenLayout);
    Component("a").setSize(40, 20);
    CallSlot(layout, "resize-end", 0);
    for (const int index : {2, -1})
    {
        CallSlot(layout, "resize-end", index);
        EXPECT_EQ(Bounds("box"), juce::Rectangle<int>(0, 0, 100, 20));
    }
    EXPECT_EQ(Messages("gui", "error"), (std::vector<std::string>{"Layout L has no item 2 to resize, ignored",
                                                                  "Layout L has no item -1 to resize, ignored"}));
}

// An item inside a holder that is not laid out, so that it can die alone.
const std::string kHeldItem =
    Box("box", 0, 0, 10, 20,
        Box("a", 0, 0, 40, 20) + Box("holder", 0, 0, 40, 20, Box("inner", 0, 0, 30, 20)) + Box("b", 0, 0, 40, 20));
const std::string kHeldLayout = R"(<layout title="L" component="box" horizontal="1"><smartcomponent title="a"/>)"
                                R"(<smartcomponent title="inner"/><smartcomponent title="b"/></layout>)";

TEST_F(LayoutTest, DeletedItemMakesTheLayoutInertAndLetsGoOfTheSurvivors)
{
    Layout& layout = BuildLayout(kHeldItem, kHeldLayout);
    Component("holder").ClearSmartChildren();
    EXPECT_EQ(layout.GetRoot(), nullptr);
    EXPECT_TRUE(layout.GetItems().empty());
    // The survivors' events reach no layout any more.
    Component("a").setSize(70, 20);
    EXPECT_EQ(Bounds("b").getX(), 70);
    // The layout dies before the survivors: they must not call it on their way out.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}
TEST_F(LayoutTest, TabbedGroupPageChangeResizesTheLayoutThroughResizeEnd)
{
    BuildLayout(TwoPages(), TabsOverTwoPages() + R"(<layout title="L" component="box" tabbed-group="tabs">)" +
                                Item("p1") + Item("p2") + "</layout>");
    EXPECT_EQ(Bounds("box").getHeight(), 20);
    auto* tabs = Action<TabbedGroup>("tabs");
    ASSERT_NE(tabs, nullptr);
    tabs->SetActivePage(1);
    EXPECT_FALSE(Component("p1").isVisible());
    EXPECT_EQ(Bounds("box").getHeight(), 40);
    EXPECT_EQ(Bounds("p2"), juce::Rectangle<int>(0, 0, 50, 40));
    tabs->SetActivePage(0);
    EXPECT_EQ(Bounds("box").getHeight(), 20);
    EXPECT_EQ(Bounds("p1"), juce::Rectangle<int>(0, 0, 50, 20));
}

TEST_F(LayoutTest, DeletedPageWhileALayoutAndATabbedGroupListenLeavesNoListenerBehind)
{
    Layout& layout = BuildLayout(
        Box("box", 0, 0, 10, 20,
            Box("p1", 0, 0, 50, 20) + Box("holder", 0, 0, 50, 40, Box("p2", 0, 0, 50, 40)) + Box("p3", 0, 0, 50, 20)) +
            R"(<button title="t1" x="0" y="60" w="10" h="10"/><button title="t2" x="20" y="60" w="10" h="10"/>)",
        TabsOverTwoPages() + R"(<layout title="L" component="box" tabbed-group="tabs">)" + Item("p1") + Item("p2") +
            Item("p3") + "</layout>");
    auto* tabs = Action<TabbedGroup>("tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    const juce::Rectangle<int> box = Bounds("box");
    Component("holder").ClearSmartChildren();
    // Both let go of everything they watched.
    EXPECT_EQ(layout.GetRoot(), nullptr);
    EXPECT_TRUE(layout.GetItems().empty());
    EXPECT_EQ(tabs->GetPageCount(), 0u);
    // The survivors' events reach neither of them.
    Component("p1").setSize(50, 30);
    EXPECT_EQ(Bounds("box"), box);
    Component("t1").setVisible(false);
    // The behaviours die first, then the components that they watched.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}

} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
