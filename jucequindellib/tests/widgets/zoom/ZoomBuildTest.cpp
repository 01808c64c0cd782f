// The zoomable view and the resizable corner built from a description.
#include "BuilderTestSupport.h"
#include "ZoomTestSupport.h"

#include "widgets/windows/ResizableCornerComponent.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;
using Rect = juce::Rectangle<int>;

// Get finds a widget through mBuilder by the title written in the description, so a test calls it
// only after Build has succeeded.
class ZoomBuildTest : public DeclarativeUI::Testing::BuilderTest
{
protected:
    // The cast checks the type as well as the presence: a title that is absent and a title of
    // another kind of widget both give null, and the failure prints the name that was asked for.
    template <typename Widget>
    Widget& Get(const std::string& name) const
    {
        auto* widget = dynamic_cast<Widget*>(mBuilder->GetComponent(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
};

// The style would turn zooming off and show no scroll bars; the element reads
// only what is written on it.
const std::string kSections = R"(<constants><double name="BAR" value="12.7"/></constants>)"
                              R"(<predefined-styles><predefined-style title="quiet" zooming="0" )"
                              R"(show-scrollbar="0"/></predefined-styles>)";

// The content is the second child on purpose: "before" lies under it and the two buttons above it,
// so the tests can tell whether the viewport lands in exactly its place. It is 1000 wide in a 200
// wide widget, which leaves room to zoom out.
const std::string kZoomElement =
    R"(<zoomablecomponent title="zoom" x="0" y="0" w="200" h="100" attached_comp="content" )"
    R"(predefined-style="quiet" show-scrollbar="vertical" scroll-without-bar="0" scrollbar-width="BAR">)"
    R"(<smartcomponent title="before" x="0" y="0" w="10" h="10"/>)"
    R"(<smartcomponent title="content" x="0" y="0" w="1000" h="100" check-bounds="0"/>)"
    R"(<button title="h_zoom_in" x="0" y="0" w="10" h="10"/>)"
    R"(<button title="h_zoom_out" x="20" y="0" w="10" h="10"/>)"
    R"(</zoomablecomponent>)";

TEST_F(ZoomBuildTest, TheViewportTakesTheAttachedComponentsPlace)
{
    ASSERT_TRUE(Build(Description(kZoomElement, kSections))) << ErrorMessage();
    auto& zoom = Get<ZoomableComponent>("zoom");
    DeclarativeUI::SmartComponent* content = zoom.GetAttachedComponent();
    ASSERT_EQ(content, mBuilder->GetComponent("content"));
    EXPECT_EQ(zoom.GetAttachedComponentName(), "content");
    juce::Viewport& viewport = zoom.GetViewport();
    EXPECT_EQ(viewport.getName(), "Viewport");
    EXPECT_EQ(viewport.getViewedComponent(), content);
    // The "before" component keeps index 0 and the viewport takes index 1, where the content was
    // declared.
    EXPECT_EQ(zoom.getIndexOfChildComponent(&viewport), 1);
    // The content is now a child of the viewport and no longer a direct child of the widget, hence
    // -1.
    EXPECT_EQ(zoom.getIndexOfChildComponent(content), -1);
    EXPECT_EQ(viewport.getBounds(), Rect(0, 0, 200, 100));
    // A higher index lies further to the front, so the buttons stay visible and clickable over the
    // viewport.
    EXPECT_GT(zoom.getIndexOfChildComponent(mBuilder->GetComponent("h_zoom_in")), 1);
    EXPECT_GT(zoom.getIndexOfChildComponent(mBuilder->GetComponent("h_zoom_out")), 1);
}

TEST_F(ZoomBuildTest, ReadsItsOwnAttributesOnly)
{
    ASSERT_TRUE(Build(Description(kZoomElement, kSections))) << ErrorMessage();
    auto& zoom = Get<ZoomableComponent>("zoom");
    juce::Viewport& viewport = zoom.GetViewport();
    // The "quiet" style asks for no bars, so a visible vertical bar proves that the element's own
    // "vertical" was used.
    EXPECT_TRUE(viewport.isVerticalScrollBarShown());
    EXPECT_FALSE(viewport.isHorizontalScrollBarShown());
    // BAR is 12.7 and is cut to 12, not rounded to 13.
    EXPECT_EQ(viewport.getScrollBarThickness(), 12);
    // Zooming stays on: a ctrl drag down by the widget's height doubles the width.
    juce::Component& content = *zoom.GetAttachedComponent();
    // The drag is 100 pixels, from y 10 to y 110, on a widget 100 high. Had the style's
    // zooming="0" been taken, the width would have stayed at 1000.
    zoom.mouseDown(MakeEvent(content, {0, 10}, {0, 10}, juce::ModifierKeys::ctrlModifier));
    zoom.mouseDrag(MakeEvent(content, {0, 110}, {0, 10}, juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ(content.getWidth(), 2000);
}

TEST_F(ZoomBuildTest, TheBuiltZoomButtonsZoom)
{
    ASSERT_TRUE(Build(Description(kZoomElement, kSections))) << ErrorMessage();
    auto& zoom = Get<ZoomableComponent>("zoom");
    DeclarativeUI::SmartComponent& zoomOut = *mBuilder->GetComponent("h_zoom_out");
    // The click handler is called directly with the component clicked. One step out takes a tenth
    // off the width: 1000 becomes 900.
    zoom.onSmartComponentClicked(&zoomOut, MakeEvent(zoomOut, {1, 1}, {1, 1}));
    EXPECT_EQ(zoom.GetAttachedComponent()->getWidth(), 900);
    DeclarativeUI::SmartComponent& other = *mBuilder->GetComponent("before");
    // A click on a child that is not one of the zoom buttons must leave the 900 as it is.
    zoom.onSmartComponentClicked(&other, MakeEvent(other, {1, 1}, {1, 1}));
    EXPECT_EQ(zoom.GetAttachedComponent()->getWidth(), 900);
}

TEST_F(ZoomBuildTest, DefaultsShowBothScrollBarsAndZoom)
{
    ASSERT_TRUE(Build(Description(R"(<zoomablecomponent title="zoom" x="0" y="0" w="200" h="100"/>)")))
        << ErrorMessage();
    juce::Viewport& viewport = Get<ZoomableComponent>("zoom").GetViewport();
    EXPECT_TRUE(viewport.isVerticalScrollBarShown());
    EXPECT_TRUE(viewport.isHorizontalScrollBarShown());
    // With no scrollbar-width written, the thickness is the one the look and feel supplies.
    EXPECT_EQ(viewport.getScrollBarThickness(), viewport.getLookAndFeel().getDefaultScrollbarWidth());
}

TEST_F(ZoomBuildTest, AWrongBooleanNamesTheElement)
{
    // A bad value fails the whole build, and the message gives the attribute and the element's
    // tag, not its title.
    EXPECT_FALSE(Build(Description(R"(<zoomablecomponent title="zoom" x="0" y="0" w="20" h="10" zooming="yes"/>)")));
    EXPECT_EQ(ErrorMessage(), "Invalid argument for attribute zooming in node zoomablecomponent: required 0 or 1");
}

// The "big" style contradicts the element on mode and min-width, so the values checked below also
// show that the corner ignores the style.
TEST_F(ZoomBuildTest, TheCornerReadsItsModeAndLimits)
{
    const std::string body = R"(<smartcomponent title="panel" x="0" y="0" w="200" h="100">)"
                             R"(<resizablecornercomponent title="corner" x="180" y="80" w="20" h="20" mode="uniform" )"
                             R"(min-width="BAR * 10" min-height="50.9" max-height="90" predefined-style="big"/>)"
                             R"(</smartcomponent>)";
    const std::string sections = R"(<constants><double name="BAR" value="12.7"/></constants>)"
                                 R"(<predefined-styles><predefined-style title="big" mode="vertical" )"
                                 R"(min-width="1"/></predefined-styles>)";
    ASSERT_TRUE(Build(Description(body, sections))) << ErrorMessage();
    auto& corner = Get<ResizableCornerComponent>("corner");
    // The screen bottom is set far below the panel, so that the written maximum height of 90 is
    // the limit that counts.
    corner.SetScreenBottom(10000);
    corner.BeginResize();
    // BAR * 10 is worked out before it is cut to a whole number: 12.7 * 10 gives 127, where
    // cutting BAR first would give 120.
    EXPECT_EQ(corner.GetLimits().mMinWidth, 127);
    EXPECT_EQ(corner.GetLimits().mMinHeight, 50);
    EXPECT_EQ(corner.GetLimits().mMaxHeight, 90);
    // The ratio is that of the panel when the resize begins, 200 / 100.
    EXPECT_DOUBLE_EQ(corner.GetLimits().mAspectRatio, 2.0);
    // The bottom-right cursor belongs to the uniform mode written on the element, not to the
    // style's vertical mode.
    EXPECT_EQ(corner.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor));
    // It follows the panel the builder put it in.
    mBuilder->GetComponent("panel")->setSize(300, 150);
    // The corner started flush with the panel, 180 + 20 = 200 across and 80 + 20 = 100 down, and
    // must still be flush after the panel grows.
    EXPECT_EQ(corner.getBounds().getBottomRight(), juce::Point<int>(300, 150));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
