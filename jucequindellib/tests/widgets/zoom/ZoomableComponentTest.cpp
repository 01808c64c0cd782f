// The zoomable view's zoom, stretch, reset and automatic scrolling.
#include "ZoomTestSupport.h"

#include "DeclarativeUI/Signals/SignalSlotEntry.h"
#include "Timers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Rect = juce::Rectangle<int>;
constexpr int kHorizontal = ZoomableComponent::kHorizontal;
constexpr int kZoomableComponentVertical = ZoomableComponent::kVertical;

// Reaches the slot by its name, as a connected signal would. The any_cast throws if the slot's
// signature is not void(int), so a changed signature fails the test.
void SendChildDraggedY(ZoomableComponent& zoom, int y)
{
    DeclarativeUI::SignalSlotEntry entry;
    ASSERT_TRUE(zoom.GetSlot("ChildDraggedY", entry));
    boost::any_cast<DeclarativeUI::Slot<void(int)>>(entry.mHandle)(y);
}

struct ZoomCase
{
    const char* what;
    Rect content;
    // One case passes 2, which is neither of the two axes, and expects the bounds untouched.
    int axis;
    // Zero, negative, infinite and NaN factors leave the bounds alone, while a huge but finite one
    // such as 1e300 is capped at kMaxContentSize.
    double factor;
    // The pivot is in the widget's coordinates, not the content's. With the content at x -300,
    // pivot 200 lies over content point 500; at factor 1.5 that point moves to 750, so the new
    // left edge is 200 - 750 = -550. The vertical axis ignores the pivot: growing from 200 to 400
    // centres the content at y (200 - 400) / 2 = -100.
    juce::Point<int> pivot;
    // The widget's size is the lower limit: 1000 * 0.1 would be 100 wide, so the content ends at
    // 400 with its left edge at 0.
    Rect expected;
};

// A 400 x 200 widget.
const ZoomCase kZoomCases[] = {
    {"doubling keeps the pivot's content point under it",
     {0, 0, 400, 200},
     kHorizontal,
     2.0,
     {100, 50},
     {-100, 0, 800, 200}},
    {"scrolled content grows around the pivot",
     {-300, 0, 1000, 200},
     kHorizontal,
     1.5,
     {200, 50},
     {-550, 0, 1500, 200}},
    {"zooming out stops at the widget's width", {-300, 0, 1000, 200}, kHorizontal, 0.1, {0, 0}, {0, 0, 400, 200}},
    {"vertical growth stays centred",
     {0, 0, 400, 200},
     kZoomableComponentVertical,
     2.0,
     {100, 50},
     {0, -100, 400, 400}},
    {"vertical zoom never makes it shorter than the widget",
     {0, 0, 400, 200},
     kZoomableComponentVertical,
     0.5,
     {100, 50},
     {0, 0, 400, 200}},
    {"an unknown axis changes nothing", {0, 0, 1000, 200}, 2, 2.0, {0, 0}, {0, 0, 1000, 200}},
    {"a zero factor changes nothing", {0, 0, 1000, 200}, kHorizontal, 0.0, {0, 0}, {0, 0, 1000, 200}},
    {"a negative factor changes nothing", {0, 0, 1000, 200}, kHorizontal, -1.0, {0, 0}, {0, 0, 1000, 200}},
    {"an infinite factor changes nothing",
     {0, 0, 1000, 200},
     kHorizontal,
     std::numeric_limits<double>::infinity(),
     {0, 0},
     {0, 0, 1000, 200}},
    {"a factor that is not a number changes nothing",
     {0, 0, 1000, 200},
     kZoomableComponentVertical,
     std::numeric_limits<double>::quiet_NaN(),
     {0, 0},
     {0, 0, 1000, 200}},
    {"a huge factor stops at the largest content",
     {0, 0, 400, 200},
     kHorizontal,
     1e300,
     {0, 0},
     {0, 0, ZoomableComponent::kMaxContentSize, 200}},
};

TEST(ZoomableZoom, GrowsAroundThePivotWithinTheLimits)
{
    for (const ZoomCase& test : kZoomCases)
    {
        // Each case gets a fresh fixture, so no zoom carries over into the next one.
        ZoomFixture fixture({0, 0, 400, 200}, test.content);
        fixture.mZoom.Zoom(test.axis, test.factor, test.pivot);
        EXPECT_EQ(fixture.ContentBounds(), test.expected) << test.what;
    }
}

// The widget is told to attach "missing", but no child has that name. Layout, zoom, automatic
// scrolling and reset must all cope with having no content.
TEST(ZoomableZoom, WithoutAnAttachedComponentNothingHappens)
{
    ZoomableComponent zoom("zoom", "missing", "", true, false, true, true);
    zoom.setSize(400, 200);
    zoom.UpdateAfterChildrenLoading();
    zoom.ResizeChildren();
    zoom.Zoom(kHorizontal, 2.0, {0, 0});
    zoom.AutoScroll(0, 195, 10, 100);
    zoom.mouseDoubleClick(MakeEvent(zoom, {1, 1}, {1, 1}, juce::ModifierKeys::ctrlModifier, 2));
    // The viewport is not added either when there is nothing for it to show.
    EXPECT_EQ(zoom.getNumChildComponents(), 0);
    EXPECT_TRUE(zoom.GetViewArea().isEmpty());
}

TEST(ZoomableButtons, ZoomOutStepsDownToTheWidgetWidth)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 1000, 200}, ZoomFlags().With(&ZoomFlags::mWithButtons));
    std::vector<int> widths{fixture.ContentBounds().getWidth()};
    for (int click = 0; click < 10; ++click)
    {
        ClickAt(*fixture.mZoomOut, 5, 5);
        widths.push_back(fixture.ContentBounds().getWidth());
    }
    // Each width is nine tenths of the one before, cut to a whole number: 531 * 0.9 = 477.9 gives
    // 477. From 429 the next step would be 386, below the widget's 400, so it stops there and a
    // further click changes nothing.
    EXPECT_EQ(widths, (std::vector<int>{1000, 900, 810, 729, 656, 590, 531, 477, 429, 400, 400}));
}

TEST(ZoomableButtons, ZoomInGrowsByATenthUpToTheLargestContent)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 200}, ZoomFlags().With(&ZoomFlags::mWithButtons));
    ClickAt(*fixture.mZoomIn, 5, 5);
    EXPECT_EQ(fixture.ContentBounds().getWidth(), 440);
    // Growth by a tenth 200 times over would pass the range of an int, so this also checks that
    // the width stays at the cap once it gets there.
    for (int click = 0; click < 200; ++click)
        ClickAt(*fixture.mZoomIn, 5, 5);
    EXPECT_EQ(fixture.ContentBounds().getWidth(), ZoomableComponent::kMaxContentSize);
}

// Children with a higher index are drawn in front and get the mouse first; under the viewport the
// buttons could not be clicked.
TEST(ZoomableButtons, LieAboveTheViewport)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 1000, 200}, ZoomFlags().With(&ZoomFlags::mWithButtons));
    juce::Component& zoom = fixture.mZoom;
    const int viewport = zoom.getIndexOfChildComponent(&fixture.mZoom.GetViewport());
    EXPECT_GT(zoom.getIndexOfChildComponent(fixture.mZoomIn), viewport);
    EXPECT_GT(zoom.getIndexOfChildComponent(fixture.mZoomOut), viewport);
}

TEST(ZoomableReset, CtrlDoubleClickPutsTheContentBackToTheWidget)
{
    struct Case
    {
        const char* what;
        int modifiers;
        // This setting governs the mouse only: the direct Zoom call below still doubles the
        // content when it is false, which is why the last case expects 800 and not 400.
        bool zooming;
        Rect expected;
    };
    const Case cases[] = {
        {"ctrl resets", juce::ModifierKeys::ctrlModifier, true, {0, 0, 400, 200}},
        {"without ctrl it stays", 0, true, {-100, 0, 800, 200}},
        {"without zooming it stays", juce::ModifierKeys::ctrlModifier, false, {-100, 0, 800, 200}},
    };
    for (const Case& test : cases)
    {
        ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 200}, ZoomFlags().With(&ZoomFlags::mZooming, test.zooming));
        // Moves the content away from its reset position first: doubling around x 100 leaves it at
        // -100, 800 wide.
        fixture.mZoom.Zoom(kHorizontal, 2.0, {100, 0});
        fixture.mZoom.mouseDoubleClick(MakeEvent(*fixture.mContent, {5, 5}, {5, 5}, test.modifiers, 2));
        EXPECT_EQ(fixture.ContentBounds(), test.expected) << test.what;
    }
}

// The width is fitted first and the height follows from the content's shape. A height of 153 is 3
// pixels from 150 and so is not snapped to. With bars, 300 - 20 = 280 wide gives 140 high; the
// widget has 131 left, too far away to snap.
TEST(ZoomableStretch, FillsTheWidthAtTheContentsShape)
{
    struct Case
    {
        int widgetHeight;
        bool scrollBars;
        Rect expected;
    };
    // 800 x 400 shown 300 wide gives 150 high, taken as the widget's
    // height when within 2 pixels of it; both scroll bars take 20 pixels.
    const Case cases[] = {
        {151, false, {0, 0, 300, 151}}, {152, false, {0, 0, 300, 152}}, {148, false, {0, 0, 300, 148}},
        {153, false, {0, 0, 300, 150}}, {100, false, {0, 0, 300, 150}}, {151, true, {0, 0, 280, 140}},
    };
    for (const Case& test : cases)
    {
        ZoomFixture fixture({0, 0, 300, test.widgetHeight}, {0, 0, 800, 400},
                            ZoomFlags().With(&ZoomFlags::mStretchWidth).With(&ZoomFlags::mScrollBars, test.scrollBars));
        // The fixture put the 800 x 400 bounds back after its own layout, so this call does the
        // stretching under test.
        fixture.mZoom.ResizeChildren();
        EXPECT_EQ(fixture.ContentBounds(), test.expected) << test.widgetHeight << " " << test.scrollBars;
        // The content keeps its first shape through later layouts.
        fixture.mZoom.ResizeChildren();
        EXPECT_EQ(fixture.ContentBounds(), test.expected) << test.widgetHeight << " " << test.scrollBars;
    }
}

// An empty content has no shape to keep, as its width of zero gives no ratio, so the layout must
// leave it at zero size.
TEST(ZoomableStretch, AnEmptyContentIsLeftAlone)
{
    ZoomFixture fixture({0, 0, 300, 150}, {}, ZoomFlags().With(&ZoomFlags::mStretchWidth));
    fixture.mZoom.ResizeChildren();
    EXPECT_EQ(fixture.ContentBounds(), Rect());
}

TEST(ZoomableAutoScroll, ScrollsEvery20MsUntilTheEnd)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 1000});
    // The view is 200 high, so 195 lies 5 pixels from its bottom edge, near enough to start
    // scrolling.
    SendChildDraggedY(fixture.mZoom, 195);
    EXPECT_TRUE(fixture.mZoom.isTimerRunning());
    EXPECT_EQ(fixture.mZoom.getTimerInterval(), 20);
    const int ticks = FireTimerUntilStopped(fixture.mZoom, 10000);
    EXPECT_FALSE(fixture.mZoom.isTimerRunning());
    // More than two ticks show that the view moves in steps and does not jump to the end.
    EXPECT_GT(ticks, 2);
    // The furthest the view can go is 1000 - 200 = 800; reaching it is what stops the timer.
    EXPECT_EQ(fixture.mZoom.GetViewArea(), Rect(0, 800, 400, 200));
}

TEST(ZoomableAutoScroll, StopsAtOnceAwayFromTheEdges)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 1000});
    SendChildDraggedY(fixture.mZoom, 100);
    // The message starts the timer even in the middle of the view; the first tick finds nothing to
    // scroll and stops it.
    EXPECT_EQ(FireTimerUntilStopped(fixture.mZoom, 10000), 1);
    EXPECT_EQ(fixture.mZoom.GetViewArea(), Rect(0, 0, 400, 200));
}

TEST(ZoomableAutoScroll, AutoScrollTakesContentCoordinates)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 1000});
    fixture.mZoom.GetViewport().setViewPosition(0, 300);
    // 495 in the content lies 5 pixels from the view's bottom edge.
    fixture.mZoom.AutoScroll(0, 495, 10, 100);
    EXPECT_EQ(fixture.mZoom.GetViewArea(), Rect(0, 305, 400, 200));
    // The view now starts at 305, so 400 is 95 pixels down, clear of both borders, and nothing
    // moves.
    fixture.mZoom.AutoScroll(0, 400, 10, 100);
    EXPECT_EQ(fixture.mZoom.GetViewArea(), Rect(0, 305, 400, 200));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
