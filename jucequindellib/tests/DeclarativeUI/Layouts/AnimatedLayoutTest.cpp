/*
 * Drives an animated layout with a hand-moved clock and checks where items stand between the start
 * and the end of a slide. The tests build the layout from markup, disturb an item or the layout's
 * size, and then advance time in chosen steps, reading positions after a step. A slide begins its
 * clock at its first tick and ends at a tick past the duration, which is why ticks of 0 and sums
 * of 501 ms recur. Changes that must wait for the slides, such as a shrinking box or a hidden tab
 * page, are checked both before and after that last tick.
 */
#include "LayoutTestSupport.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Layouts/AnimatedLayout.h"
#include "widgets/groups/TabbedGroup.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Three items 50 wide side by side in a box on a desktop window, so that they
// show; the layout's clock is the test's.
class AnimatedLayoutTest : public LayoutTest
{
protected:
    AnimatedLayoutTest()
    {
        mRoot.addToDesktop(0);
        // The qualified call runs JUCE's own setVisible on the root rather than an override in a
        // derived class.
        mRoot.juce::Component::setVisible(true);
    }
    // Runs before the base fixture is destroyed, so the root is still alive when it leaves the
    // desktop.
    ~AnimatedLayoutTest() override { mRoot.removeFromDesktop(); }

    // The item attributes go to b alone, the layout attributes to the enclosing element. The box
    // is declared 10 wide and grows to the items' 150 during the build, which runs before Adopt
    // and so without the test's clock.
    AnimatedLayout& BuildAnimated(const std::string& itemAttributes = "", const std::string& layoutAttributes = "")
    {
        return Adopt(BuildLayout<AnimatedLayout>(
            Box("box", 0, 0, 10, 20, Box("a", 0, 0, 50, 20) + Box("b", 0, 0, 50, 20) + Box("c", 0, 0, 50, 20)),
            R"(<animated-layout title="L" component="box" horizontal="1" )" + layoutAttributes + ">" + Item("a") +
                Item("b", itemAttributes) + Item("c") + "</animated-layout>"));
    }

    // Gives the layout the test's clock and ticks it from then on.
    AnimatedLayout& Adopt(AnimatedLayout& layout)
    {
        // The lambda reads mNow at the time of the call, so a later Tick is seen without setting
        // the clock again.
        layout.SetClock([this] { return mNow; });
        mLayout = &layout;
        return layout;
    }

    // Moves the clock on and runs one timer tick.
    void Tick(int milliseconds)
    {
        // The time moves before the callback runs, so the tick sees the new time. The cast makes
        // the product 64 bits wide.
        mNow += static_cast<std::int64_t>(milliseconds) * kTicksPerMillisecond;
        // Calling the callback directly needs no message loop and makes the result independent of
        // real time.
        mLayout->timerCallback();
    }

    int X(const std::string& name) const { return Bounds(name).getX(); }

    std::int64_t mNow = 123456789;
    // Not owned, and null until Adopt runs, so a test must adopt its layout before its first Tick.
    AnimatedLayout* mLayout = nullptr;
};

TEST_F(AnimatedLayoutTest, InitialPlacementJumps)
{
    AnimatedLayout& layout = BuildAnimated();
    EXPECT_EQ(X("b"), 50);
    EXPECT_EQ(X("c"), 100);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    EXPECT_TRUE(layout.GetEntries().empty());
    // Neither time-ms nor nb-step was given, so these are the defaults that the 501 ms sums in the
    // other tests rely on.
    EXPECT_EQ(layout.GetDurationMs(), 500);
    EXPECT_EQ(layout.GetStepCount(), 10);
}

TEST_F(AnimatedLayoutTest, FirstItemJumpsWhileTheOthersSlideOverTheDuration)
{
    AnimatedLayout& layout = BuildAnimated();
    Component("a").setTopLeftPosition(30, 0);
    Component("b").setTopLeftPosition(90, 0);
    CallSlot(layout, "resizelayout");
    EXPECT_EQ(X("a"), 0);
    EXPECT_EQ(X("b"), 90);
    // The one entry is b's: a has jumped to 0, and c already stands at its target of 100.
    ASSERT_EQ(layout.GetEntries().size(), 1u);
    EXPECT_TRUE(layout.isTimerRunning());

    // The first tick starts the clock; then the slide is linear and ends once past the duration.
    for (const auto& [milliseconds, x] : {std::pair{0, 90}, std::pair{250, 70}, std::pair{150, 58}, std::pair{100, 50}})
    {
        // The milliseconds add up over the passes. After 250 of 500 ms b has gone half of its 40
        // pixels, to 70; after 400 ms it has gone 32, to 58.
        Tick(milliseconds);
        EXPECT_EQ(X("b"), x) << milliseconds;
        // At exactly 500 ms b stands at 50, yet its entry is still on the list.
        EXPECT_EQ(layout.GetEntries().size(), 1u);
    }
    // 501 ms is past the duration, so this tick drops the entry and stops the timer.
    Tick(1);
    EXPECT_EQ(X("b"), 50);
    EXPECT_TRUE(layout.GetEntries().empty());
    EXPECT_FALSE(layout.isTimerRunning());
}

TEST_F(AnimatedLayoutTest, ItemsThatDoNotShowJump)
{
    AnimatedLayout& layout = BuildAnimated();
    // The items keep their visible flags, but without a window JUCE no longer counts them as
    // showing.
    mRoot.removeFromDesktop();
    Component("b").setTopLeftPosition(90, 0);
    CallSlot(layout, "resizelayout");
    EXPECT_EQ(X("b"), 50);
    EXPECT_TRUE(layout.GetEntries().empty());
}

TEST_F(AnimatedLayoutTest, ShrinkWaitsUntilAMovingItemArrives)
{
    AnimatedLayout& layout = BuildAnimated();
    Component("a").setSize(20, 20);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    // 20 + 50 + 50 = 120 is kept as the pending width while b and c slide left.
    EXPECT_EQ(layout.GetPendingWidth(), 120);
    EXPECT_EQ(layout.GetPendingHeight(), 20);
    Tick(0);
    Tick(300);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    // 300 of 500 ms is 0.6 of the way from 50 to 20: 50 - 18 = 32.
    EXPECT_EQ(X("b"), 32);
    Tick(201);
    EXPECT_EQ(Bounds("box").getWidth(), 120);
    // -1 means that no width is pending.
    EXPECT_EQ(layout.GetPendingWidth(), -1);
    // Entries may remain after the box has shrunk, so the loop drains them. The limit of ten
    // ticks, 1000 ms or twice the duration, keeps a slide that does not end from hanging the test.
    for (int tick = 0; tick < 10 && !layout.GetEntries().empty(); ++tick)
        Tick(100);
    EXPECT_TRUE(layout.GetEntries().empty());
    EXPECT_EQ(X("b"), 20);
    EXPECT_EQ(X("c"), 70);
}

TEST_F(AnimatedLayoutTest, ShrinkWithoutASlideWaitsForTheNextSlideToEnd)
{
    AnimatedLayout& layout = BuildAnimated();
    // Asks for less than the current 150 while nothing slides. The request stays pending, and it
    // takes the slide started below to bring it about.
    layout.SetLayoutSize(100, 20);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    Component("b").setTopLeftPosition(90, 0);
    CallSlot(layout, "resizelayout");
    Tick(0);
    Tick(400);
    EXPECT_EQ(Bounds("box").getWidth(), 150);
    Tick(101);
    // The box gets the 100 asked for earlier, although the items added up to 150 when the slide
    // began.
    EXPECT_EQ(Bounds("box").getWidth(), 100);
}

TEST_F(AnimatedLayoutTest, TwoEntriesForOneItemTheLaterDecides)
{
    AnimatedLayout& layout = BuildAnimated();
    Component("b").setTopLeftPosition(90, 0);
    CallSlot(layout, "resizelayout");
    Tick(0);
    Tick(250);
    ASSERT_EQ(X("b"), 70);
    // Adds a second entry from the current 70 to 20 and leaves the first, heading for 50, on the
    // list.
    layout.SetChildBounds(Component("b"), 20, 0, 50, 20);
    ASSERT_EQ(layout.GetEntries().size(), 2u);
    // Every tick steps both in list order: the first would put b at 62, the
    // second starts its clock at its start.
    Tick(100);
    EXPECT_EQ(X("b"), 70);
    // The first at its end (50), the second 0.3 of its way to 20.
    Tick(150);
    EXPECT_EQ(X("b"), 55);
    // The first one has finished, the second goes on.
    Tick(100);
    // The second entry is 250 of 500 ms along: 70 - 25 = 45.
    EXPECT_EQ(X("b"), 45);
    EXPECT_TRUE(layout.GetEntries()[0].IsFinished());
    // A finished entry stays on the list while another is still running; the list empties when the
    // last one ends.
    EXPECT_EQ(layout.GetEntries().size(), 2u);
    Tick(251);
    EXPECT_EQ(X("b"), 20);
    EXPECT_TRUE(layout.GetEntries().empty());
}

TEST_F(AnimatedLayoutTest, ZeroDurationJumpsAtOnce)
{
    AnimatedLayout& layout = BuildAnimated(R"(time-ms="0" nb-step="4")");
    // The item's time-ms replaces the default of 500 for the layout. With 0 the items, and the
    // box's shrink to 120, arrive without a single Tick.
    EXPECT_EQ(layout.GetDurationMs(), 0);
    Component("a").setSize(20, 20);
    EXPECT_EQ(Bounds("box").getWidth(), 120);
    EXPECT_EQ(X("b"), 20);
    EXPECT_EQ(X("c"), 70);
    EXPECT_TRUE(layout.GetEntries().empty());
    EXPECT_FALSE(layout.isTimerRunning());
}

TEST_F(AnimatedLayoutTest, EntryStepWithoutADurationReachesItsTarget)
{
    juce::Component component;
    component.setBounds(90, 5, 10, 10);
    LayoutAnimationEntry entry;
    entry.mStartX = 90;
    entry.mStartY = 5;
    entry.mTargetX = 10;
    entry.mTargetY = 45;
    entry.mLastTick = 1;
    // The last tick equals the time passed in and the duration is 0, so elapsed time over duration
    // would be 0 / 0. The step must go straight to the target and report that it is done.
    EXPECT_TRUE(entry.Step(1, 0, &component));
    EXPECT_EQ(component.getPosition(), juce::Point<int>(10, 45));
    EXPECT_TRUE(entry.IsFinished());
}

TEST_F(AnimatedLayoutTest, LaterTimingChildSetsTheWholeLayout)
{
    ASSERT_TRUE(BuildWithActions(Box("box", 0, 0, 10, 20, Box("a", 0, 0, 50, 20) + Box("b", 0, 0, 50, 20)) +
                                     Box("box2", 0, 0, 10, 20, Box("d", 0, 0, 50, 20)),
                                 R"(<animated-layout title="L" component="box" horizontal="1">)"
                                 R"(<smartcomponent title="a" time-ms="300" nb-step="3"/>)"
                                 R"(<smartcomponent title="b" time-ms="800" nb-step="8"/></animated-layout>)"
                                 R"(<animated-layout title="M" component="box2">)"
                                 R"(<smartcomponent title="d" time-ms="soon" nb-step="3"/></animated-layout>)"));
    auto* first = Action<AnimatedLayout>("L");
    auto* second = Action<AnimatedLayout>("M");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both a and b carry timings; the later child wins with 800 ms and 8 steps, and a's 300 and 3
    // are dropped.
    EXPECT_EQ(first->GetDurationMs(), 800);
    EXPECT_EQ(first->GetStepCount(), 8);
    // A time that is not a number counts as 0 and does not fail the build.
    EXPECT_EQ(second->GetDurationMs(), 0);
}

// The stored bounds of the animated size update move on only after a visible
// "toolbarfile"; an item that follows its parent's resizing shows them.
TEST_F(AnimatedLayoutTest, StoredPositionsMoveOnOnlyAfterTheToolbarFile)
{
    for (const auto& [first, storedX] : {std::pair{"toolbarfile", 30}, std::pair{"other", 0}})
    {
        SCOPED_TRACE(first);
        // Replacing the builder before clearing the root lets the previous pass's behaviours go
        // before the components that they watch.
        mBuilder = std::make_unique<DeclarativeUI::Testing::TestBuilder>(mMidi, mRoot);
        mRoot.ClearSmartChildren();
        ASSERT_TRUE(BuildWithActions(Box("box", 0, 0, 10, 20, Box(first, 0, 0, 30, 20) + Box("b", 0, 0, 50, 20)),
                                     std::string(R"(<animated-layout title="L" component="box" horizontal="1" )") +
                                         R"(listen-comps="0">)" + Item(first) + Item("b") + "</animated-layout>"));
        // b is really placed at 30 in both passes, so the stored bounds alone make the difference
        // below.
        ASSERT_EQ(X("b"), 30);
        Component("b").SetIsResizing(true);
        // The width stays at 30 + 50 = 80; the extra pixel of height is what makes this a resize.
        Component("box").setSize(80, 21);
        EXPECT_EQ(X("b"), storedX);
    }
}
TEST_F(AnimatedLayoutTest, TabbedGroupHidesTheOldPageOnlyOnceTheSlidesEnd)
{
    AnimatedLayout& layout = Adopt(
        BuildLayout<AnimatedLayout>(TwoPages(), TabsOverTwoPages() +
                                                    R"(<animated-layout title="L" component="box" horizontal="1" )"
                                                    R"(tabbed-group="tabs">)" +
                                                    Item("p1") + Item("p2") + "</animated-layout>"));
    auto* tabs = Action<TabbedGroup>("tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_FALSE(Component("p2").isVisible());
    // The hidden page is still placed, to the right of p1, and this is where its slide will start.
    ASSERT_EQ(X("p2"), 50);

    tabs->SetActivePage(1);
    // The page that showed keeps showing while the new one slides into its place.
    EXPECT_TRUE(Component("p1").isVisible());
    // The hiding has been requested but not carried out: the request and the actual visibility
    // differ until the slide ends.
    EXPECT_FALSE(Component("p1").IsVisibleRequested());
    EXPECT_TRUE(Component("p2").isVisible());
    EXPECT_EQ(X("p2"), 50);
    ASSERT_EQ(layout.GetEntries().size(), 1u);
    Tick(0);
    Tick(250);
    EXPECT_EQ(X("p2"), 25);
    EXPECT_TRUE(Component("p1").isVisible());
    // 250 + 251 = 501 ms ends the slide, and the same tick carries out the delayed hiding of p1.
    Tick(251);
    EXPECT_EQ(X("p2"), 0);
    EXPECT_FALSE(Component("p1").isVisible());
    EXPECT_TRUE(Component("p2").isVisible());
}

TEST_F(AnimatedLayoutTest, WithoutListeningNothingIsRefused)
{
    BuildLayout<AnimatedLayout>(TwoPages(), TabsOverTwoPages() +
                                                R"(<animated-layout title="L" component="box" tabbed-group="tabs" )"
                                                R"(listen-comps="0">)" +
                                                Item("p1") + Item("p2") + "</animated-layout>");
    // With listening off the layout does not hold the hiding back, even though it has a tabbed
    // group, so no tick is needed.
    Component("p1").setVisible(false);
    EXPECT_FALSE(Component("p1").isVisible());
}

} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
