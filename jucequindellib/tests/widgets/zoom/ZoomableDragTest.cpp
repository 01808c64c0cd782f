// Zooming and scrolling the view by dragging on its content.
#include "ZoomTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Rect = juce::Rectangle<int>;
constexpr int kCtrl = juce::ModifierKeys::ctrlModifier;
constexpr int kShift = juce::ModifierKeys::shiftModifier;

// One press, drag and release, with the settings and modifier keys that decide whether it zooms,
// scrolls or does both.
struct DragCase
{
    const char* what;
    ZoomFlags flags;
    int modifiers;
    Rect content;
    // Both in the content's coordinates when the press starts.
    juce::Point<int> press;
    // Only the distance from the press matters. The vertical part sets the zoom: 100 down on the
    // 200 high widget gives factor 1.5, and 100 up gives 0.5. The horizontal part scrolls by as
    // many pixels.
    juce::Point<int> to;
    // With the content at -300, a press at content x 400 is at widget x 100. At factor 1.5 that
    // point moves to 600, so the left edge becomes 100 - 600 = -500. Where a drag does both, the
    // scroll is added to the zoom: -100 from doubling and -50 from the drag give -150.
    Rect expected;
};

// A 400 x 200 widget: a drag down by its height doubles the width.
const DragCase kDragCases[] = {
    {"ctrl and a drag down by the widget's height double the width around the press",
     ZoomFlags(),
     kCtrl,
     {0, 0, 400, 200},
     {100, 50},
     {100, 250},
     {-100, 0, 800, 200}},
    {"the press point stays put on scrolled content",
     ZoomFlags(),
     kCtrl,
     {-300, 0, 1000, 200},
     {400, 50},
     {400, 150},
     {-500, 0, 1500, 200}},
    {"a drag up zooms out, no narrower than the widget",
     ZoomFlags(),
     kCtrl,
     {0, 0, 1000, 200},
     {100, 150},
     {100, 50},
     {0, 0, 500, 200}},
    {"without ctrl a drag scrolls sideways only",
     ZoomFlags(),
     0,
     {-300, 0, 1000, 200},
     {400, 50},
     {350, 250},
     {-350, 0, 1000, 200}},
    {"shift with ctrl zooms the height, centred",
     ZoomFlags(),
     kCtrl | kShift,
     {0, 0, 400, 200},
     {100, 50},
     {120, 250},
     {0, -100, 400, 400}},
    {"without button combos any press zooms, and the drag scrolls as well",
     ZoomFlags().With(&ZoomFlags::mButtonCombos, false),
     0,
     {0, 0, 400, 200},
     {100, 50},
     {50, 250},
     {-150, 0, 800, 200}},
    {"without button combos shift does not zoom the height",
     ZoomFlags().With(&ZoomFlags::mButtonCombos, false),
     kShift,
     {0, 0, 400, 200},
     {100, 50},
     {100, 250},
     {-100, 0, 800, 200}},
    {"without zooming ctrl only scrolls",
     ZoomFlags().With(&ZoomFlags::mZooming, false),
     kCtrl,
     {-300, 0, 1000, 200},
     {400, 50},
     {350, 250},
     {-350, 0, 1000, 200}},
    {"without scroll-x-on-drag a plain drag does nothing",
     ZoomFlags().With(&ZoomFlags::mScrollXOnDrag, false),
     0,
     {-300, 0, 1000, 200},
     {400, 50},
     {350, 250},
     {-300, 0, 1000, 200}},
};

TEST(ZoomableDrag, ZoomsAndScrollsByTheModifiers)
{
    for (const DragCase& test : kDragCases)
    {
        ZoomFixture fixture({0, 0, 400, 200}, test.content, test.flags);
        juce::Component& content = *fixture.mContent;
        ZoomableComponent& zoom = fixture.mZoom;
        // The press comes first because the drag is measured from it. The handlers are called on
        // the widget, while the events carry positions in the content.
        zoom.mouseDown(MakeEvent(content, test.press, test.press, test.modifiers));
        zoom.mouseDrag(MakeEvent(content, test.to, test.press, test.modifiers));
        zoom.mouseUp(MakeEvent(content, test.to, test.press, test.modifiers));
        EXPECT_EQ(fixture.ContentBounds(), test.expected) << test.what;
    }
}

TEST(ZoomableDrag, ThePivotOfANestedChildsPressIsTakenInTheWidget)
{
    ZoomFixture fixture({0, 0, 400, 200}, {0, 0, 400, 200});
    juce::Component inner;
    inner.setBounds(50, 0, 100, 100);
    fixture.mContent->addAndMakeVisible(inner);
    // (50, 50) in the child lies at x 100 of the widget.
    fixture.mZoom.mouseDown(MakeEvent(inner, {50, 50}, {50, 50}, kCtrl));
    fixture.mZoom.mouseDrag(MakeEvent(inner, {50, 250}, {50, 50}, kCtrl));
    EXPECT_EQ(fixture.ContentBounds(), Rect(-100, 0, 800, 200));
    // The child is a local that the content does not own, so it is taken out before either is
    // destroyed.
    fixture.mContent->removeChildComponent(&inner);
}

TEST(ZoomableDrag, AMissingControllerStillShowsTheContent)
{
    // The third argument names a controller here, where the fixture passes an empty name. Nothing
    // in this test supplies one.
    ZoomableComponent zoom("zoom", "content", "handle", true, false, true, true);
    zoom.setSize(400, 200);
    auto content = std::make_unique<DeclarativeUI::SmartComponent>("content");
    content->setBounds(0, 0, 400, 200);
    zoom.addAndMakeVisible(*content);
    DeclarativeUI::SmartComponent* attached = content.release();
    zoom.AddSmartChild(attached);
    // Attaching the content must not depend on the controller: the viewport still has to take it
    // over and show it.
    zoom.UpdateAfterChildrenLoading();
    EXPECT_EQ(zoom.GetViewport().getViewedComponent(), attached);
    EXPECT_TRUE(zoom.GetViewport().isParentOf(attached));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
