// The resizable corner: its limits, the shapes it allows and where it sits.
#include "ZoomTestSupport.h"

#include "LogLines.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "widgets/windows/ResizableCornerComponent.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Rect = juce::Rectangle<int>;

// One call of Constrain. old is the size before the drag, whose shape decides which side leads,
// and what is printed when the case fails.
struct ConstrainCase
{
    const char* what;
    ResizeLimits limits;
    Rect proposed;
    Rect old;
    Rect expected;
};

// Fills the limits in the order smallest and largest width, smallest and largest height, then
// width over height. An aspect of 0 asks for no fixed shape.
ResizeLimits Limits(int minWidth, int maxWidth, int minHeight, int maxHeight, double aspect)
{
    ResizeLimits limits;
    limits.mMinWidth = minWidth;
    limits.mMaxWidth = maxWidth;
    limits.mMinHeight = minHeight;
    limits.mMaxHeight = maxHeight;
    limits.mAspectRatio = aspect;
    return limits;
}

constexpr int kNone = ResizeLimits::kUnlimited;

// With a ratio of 2, 500 x 210 is wider than 400 x 200, so the width leads and the height becomes
// 250. 410 x 300 is narrower, so the height leads and the width becomes 600. When the following
// side breaks its limit, the leading side is worked out again: 250 is cut to 240 and gives a width
// of 480, while 600 is cut to 501 and gives 250.5, rounded to 251. An old height of 0 counts as
// ratio 0, so 100 x 300 is wider and becomes 100 x 50.
const ConstrainCase kConstrainCases[] = {
    {"within the limits nothing changes",
     Limits(200, kNone, 100, kNone, 0),
     {5, 6, 300, 150},
     {5, 6, 400, 300},
     {5, 6, 300, 150}},
    {"the minimum holds", Limits(200, kNone, 100, kNone, 0), {0, 0, -600, -700}, {0, 0, 400, 300}, {0, 0, 200, 100}},
    {"the maximum holds", Limits(0, 500, 0, 350, 0), {0, 0, 900, 900}, {0, 0, 400, 300}, {0, 0, 500, 350}},
    {"wider than the old shape: the height follows the width",
     Limits(0, kNone, 0, kNone, 2.0),
     {0, 0, 500, 210},
     {0, 0, 400, 200},
     {0, 0, 500, 250}},
    {"narrower than the old shape: the width follows the height",
     Limits(0, kNone, 0, kNone, 2.0),
     {0, 0, 410, 300},
     {0, 0, 400, 200},
     {0, 0, 600, 300}},
    {"a following height beyond its limit is limited and the width rounds",
     Limits(0, kNone, 0, 240, 2.0),
     {0, 0, 500, 210},
     {0, 0, 400, 200},
     {0, 0, 480, 240}},
    {"a following width beyond its limit is limited and the height rounds",
     Limits(0, 501, 0, kNone, 2.0),
     {0, 0, 410, 300},
     {0, 0, 400, 200},
     {0, 0, 501, 251}},
    {"an empty size keeps no shape", Limits(0, kNone, 0, kNone, 2.0), {0, 0, 0, 300}, {0, 0, 400, 200}, {0, 0, 0, 300}},
    {"an empty old shape counts as ratio 0",
     Limits(0, kNone, 0, kNone, 2.0),
     {0, 0, 100, 300},
     {0, 0, 400, 0},
     {0, 0, 100, 50}},
};

TEST(ResizeLimitsConstrain, KeepsTheLimitsAndTheShape)
{
    for (const ConstrainCase& test : kConstrainCases)
        EXPECT_EQ(test.limits.Constrain(test.proposed, test.old), test.expected) << test.what;
}

// The corner's mode and limits as its element gives them.
struct CornerSettings
{
    // Uniform keeps the panel's shape while it is resized, and vertical keeps its width.
    bool mUniform = false;
    bool mVertical = false;
    int mMinWidth = 0;
    int mMinHeight = 0;
    // Empty means no maximum of its own, which leaves the screen's bottom as the limit for the
    // height.
    std::optional<int> mMaxHeight;
};

const CornerSettings kFree;
const CornerSettings kVertical{false, true, 0, 0, std::nullopt};
const CornerSettings kUniform{true, false, 0, 0, std::nullopt};
const CornerSettings kMinimum{false, false, 200, 100, std::nullopt};

// Free mode with nothing but a maximum height.
CornerSettings MaxHeight(int height)
{
    return {false, false, 0, 0, height};
}

struct CornerCase
{
    const char* what;
    CornerSettings settings;
    // The panel at load, then at the press; the screen's bottom; the drag.
    Rect load;
    // A width that differs from the one at load scales the limits by the quotient of the two.
    Rect press;
    // The lowest y that the panel may reach. Cases that do not test it use 10000 to keep it out of
    // the way.
    int screenBottom;
    juce::Point<int> drag;
    Rect expected;
};

// A panel going from 400 to 800 wide has scale 2, so the minimum of 200 x 100 becomes 400 x 200
// although its height did not change, and a maximum height of 200 becomes 400. The screen limits
// the height to its bottom minus the panel's top: 700 - 100 = 600. In uniform mode the drag is
// applied first, then the shape: 400 x 200 dragged by (100, 10) is 500 x 210, which becomes 500 x
// 250.
const CornerCase kCornerCases[] = {
    {"a drag far up-left stops at the minimum",
     kMinimum,
     {0, 0, 400, 300},
     {0, 0, 400, 300},
     10000,
     {-900, -900},
     {0, 0, 200, 100}},
    {"a panel twice as wide as at load doubles the limits",
     kMinimum,
     {0, 0, 400, 300},
     {0, 0, 800, 300},
     10000,
     {-2000, -2000},
     {0, 0, 400, 200}},
    {"the screen's user area caps a larger maximum height",
     MaxHeight(500),
     {0, 0, 400, 300},
     {0, 0, 400, 300},
     350,
     {0, 1000},
     {0, 0, 400, 350}},
    {"without a maximum the panel grows down to the screen's bottom",
     kFree,
     {0, 100, 400, 300},
     {0, 100, 400, 300},
     700,
     {50, 1000},
     {0, 100, 450, 600}},
    {"a maximum height scales with the panel too",
     MaxHeight(200),
     {0, 0, 400, 100},
     {0, 0, 800, 100},
     10000,
     {0, 1000},
     {0, 0, 800, 400}},
    {"vertical mode keeps the width",
     kVertical,
     {0, 0, 400, 300},
     {0, 0, 400, 300},
     10000,
     {100, 50},
     {0, 0, 400, 350}},
    {"uniform: a wider shape makes the height follow",
     kUniform,
     {0, 0, 400, 200},
     {0, 0, 400, 200},
     10000,
     {100, 10},
     {0, 0, 500, 250}},
    {"uniform: a narrower shape makes the width follow",
     kUniform,
     {0, 0, 400, 200},
     {0, 0, 400, 200},
     10000,
     {10, 100},
     {0, 0, 600, 300}},
};

std::unique_ptr<ResizableCornerComponent> MakeCorner(const CornerSettings& settings)
{
    return std::make_unique<ResizableCornerComponent>("corner", settings.mUniform, settings.mVertical,
                                                      settings.mMinWidth, settings.mMinHeight, settings.mMaxHeight);
}

// A panel with a 20 x 20 corner in its bottom-right corner.
struct CornerFixture
{
    CornerFixture(Rect panelBounds, std::unique_ptr<ResizableCornerComponent> owned)
    {
        // The panel has its load size before the corner is placed and loaded, since later presses
        // are scaled against that size.
        mPanel.setBounds(panelBounds);
        owned->setBounds(panelBounds.getWidth() - 20, panelBounds.getHeight() - 20, 20, 20);
        mPanel.addAndMakeVisible(*owned);
        // release gives up the ownership before the corner goes to AddSmartChild. The fixture
        // keeps a plain pointer and does not delete it.
        mCorner = owned.release();
        mPanel.AddSmartChild(mCorner);
        mCorner->SetIsResizing(false);
        // Comes last, when the corner has its bounds and its parent.
        mCorner->UpdateAfterChildrenLoading();
    }

    DeclarativeUI::SmartComponent mPanel{"panel"};
    ResizableCornerComponent* mCorner = nullptr;
};

TEST(ResizableCorner, ResizesItsPanelWithinTheScaledLimits)
{
    for (const CornerCase& test : kCornerCases)
    {
        // A new panel and corner for each case, so that no size or limit carries over.
        CornerFixture fixture(test.load, MakeCorner(test.settings));
        fixture.mCorner->SetScreenBottom(test.screenBottom);
        // The order matters: the panel changes after loading and before BeginResize, which works
        // out the limits from the size and the screen bottom it finds. ResizeBy then applies the
        // drag within them.
        fixture.mPanel.setBounds(test.press);
        fixture.mCorner->BeginResize();
        fixture.mCorner->ResizeBy(test.drag.x, test.drag.y);
        EXPECT_EQ(fixture.mPanel.getBounds(), test.expected) << test.what;
    }
}

TEST(ResizableCorner, EveryPressWorksTheLimitsOutAgain)
{
    CornerFixture fixture({0, 0, 400, 300}, MakeCorner({true, false, 200, 100, 250}));
    fixture.mCorner->SetScreenBottom(10000);
    fixture.mCorner->BeginResize();
    // Taken once and read again after the second press, so GetLimits has to refer to the corner's
    // current limits and not to a copy.
    const ResizeLimits& limits = fixture.mCorner->GetLimits();
    EXPECT_EQ(limits.mMinWidth, 200);
    EXPECT_EQ(limits.mMinHeight, 100);
    // The maximum width stays unlimited although the height has a maximum.
    EXPECT_EQ(limits.mMaxWidth, ResizeLimits::kUnlimited);
    EXPECT_EQ(limits.mMaxHeight, 250);
    EXPECT_DOUBLE_EQ(limits.mAspectRatio, 4.0 / 3.0);
    // 600 / 400 gives scale 1.5, so the minimum becomes 300 x 150. The maximum of 250 would become
    // 375, but the screen's bottom at 180 is lower and wins.
    fixture.mPanel.setBounds(0, 0, 600, 200);
    fixture.mCorner->SetScreenBottom(180);
    fixture.mCorner->BeginResize();
    EXPECT_EQ(limits.mMinWidth, 300);
    EXPECT_EQ(limits.mMinHeight, 150);
    EXPECT_EQ(limits.mMaxHeight, 180);
    // The shape comes from the panel at this press, 600 / 200, not from the 4 : 3 it had at load.
    EXPECT_DOUBLE_EQ(limits.mAspectRatio, 3.0);
}

TEST(ResizableCorner, FollowsThePanelsBottomRightCorner)
{
    CornerFixture fixture({0, 0, 400, 300}, MakeCorner(kFree));
    // Nothing but the panel's size changes here. The corner must move by itself to 500 - 20 = 480
    // and 420 - 20 = 400, and keep its own size.
    fixture.mPanel.setSize(500, 420);
    EXPECT_EQ(fixture.mCorner->getBounds(), Rect(480, 400, 20, 20));
}

TEST(ResizableCorner, TheMouseDrivesTheResizeAndTheReleaseLogsATiming)
{
    const Quindel::Testing::TempFolder temp;
    // Sets the timing threshold to debug so that the notice written at the release is captured.
    Quindel::Testing::SetLogThresholds(temp, "timing debug\n");
    const Quindel::Testing::LogCapture log;
    CornerFixture fixture({0, 0, 400, 300}, MakeCorner(kFree));
    fixture.mCorner->SetScreenBottom(10000);
    ResizableCornerComponent& corner = *fixture.mCorner;
    corner.mouseDown(MakeEvent(corner, {10, 10}, {10, 10}));
    // The last point is where the press began, so the drag is (30, 50) and 400 x 300 becomes 430 x
    // 350.
    corner.mouseDrag(MakeEvent(corner, {40, 60}, {10, 10}));
    EXPECT_EQ(fixture.mPanel.getBounds(), Rect(0, 0, 430, 350));
    corner.mouseUp(MakeEvent(corner, {40, 60}, {10, 10}));
    const auto lines = DeclarativeUI::Testing::LoggedMessages(log, "timing", "notice");
    // One line for the whole gesture: the press and the drag must not add notices of their own.
    ASSERT_EQ(lines.size(), 1u);
    // Checks the label at the start only, because the measured time after it differs from run to
    // run.
    EXPECT_EQ(lines[0].rfind(std::string(ResizableCornerComponent::kTimingLabel) + " : ", 0), 0u) << lines[0];
}

// Under a plain juce::Component the corner has no panel to resize. Unlike the pop-up, which throws
// in that case, it must let the loading, the press, the drag and the release pass without effect.
TEST(ResizableCorner, WithoutASmartParentNothingHappens)
{
    juce::Component plain;
    plain.setBounds(0, 0, 400, 300);
    ResizableCornerComponent corner("corner", false, false, 200, 100, std::nullopt);
    plain.addAndMakeVisible(corner);
    corner.UpdateAfterChildrenLoading();
    corner.BeginResize();
    corner.ResizeBy(100, 100);
    corner.mouseUp(MakeEvent(corner, {0, 0}, {0, 0}));
    EXPECT_EQ(plain.getBounds(), Rect(0, 0, 400, 300));
    plain.removeChildComponent(&corner);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
