// The plain pad and its dots: dots added by their centre, dragged with the
// left button only, stopping with five pixels inside; the pad's and the
// dot's colours.
#include "MouseEvents.h"
#include "Painting.h"
#include "WidgetEnvironment.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/pads/QuindelXYController.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// A dot of 10 x 10 sits at the centre of a 100 x 100 pad, so its top left corner starts at (45,
// 45). Mouse events sent to the dot move it within the pad, and its position and drag state are
// then checked; colours are read from painted images.
class QuindelXYControllerTest : public ::testing::Test
{
protected:
    QuindelXYControllerTest()
    {
        mPad.setSize(100, 100);
        mPad.AddDot(&mDot, 50, 50);
    }

    WidgetEnvironment mWidgets;
    // The pad keeps a pointer to the dot. Members are destroyed in reverse order, so the dot is
    // declared first and outlives the pad.
    QuindelDot mDot;
    QuindelXYController mPad;
};

TEST_F(QuindelXYControllerTest, ADotIsAddedByItsCentre)
{
    EXPECT_EQ(mDot.getBounds(), juce::Rectangle<int>(45, 45, 10, 10));
    EXPECT_EQ(mDot.getParentComponent(), &mPad);
    EXPECT_TRUE(mDot.isVisible());
    EXPECT_EQ(mPad.GetDots(), std::vector<QuindelDot*>{&mDot});
    EXPECT_EQ(QuindelDot().getBounds(), juce::Rectangle<int>(10, 10, 10, 10));
}

TEST_F(QuindelXYControllerTest, ADraggedDotStopsWithFivePixelsInside)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mTo;
        juce::Point<int> mTopLeft;
    };
    // The press is at (5, 5), so a drag to x 505 asks for a shift of 500, and the dot stops at 95
    // with pixels 95 to 99 visible. The inside case shifts by (20, -10), from (45, 45) to (65,
    // 35).
    const Case cases[] = {
        {"right", {505.0f, 5.0f}, {95, 45}}, {"left", {-495.0f, 5.0f}, {-5, 45}},  {"down", {5.0f, 505.0f}, {45, 95}},
        {"up", {5.0f, -495.0f}, {45, -5}},   {"inside", {25.0f, -5.0f}, {65, 35}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        mDot.setTopLeftPosition(45, 45);
        DragThrough(mDot, {5.0f, 5.0f}, {test.mTo});
        EXPECT_EQ(mDot.getPosition(), test.mTopLeft);
        EXPECT_FALSE(mDot.IsDragging());
    }
}

TEST_F(QuindelXYControllerTest, OnlyTheLeftButtonDrags)
{
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    mDot.mouseDown(MouseAt(mDot, 5.0f, 5.0f, right));
    EXPECT_FALSE(mDot.IsDragging());
    mDot.mouseDrag(MouseEventMaker(mDot, 30.0f, 30.0f).DownAt(5.0f, 5.0f).Modifiers(right).Dragged());
    EXPECT_EQ(mDot.getPosition(), juce::Point<int>(45, 45));
    // A left press after the refused right one starts a drag, so the refusal leaves nothing
    // behind.
    mDot.mouseDown(MouseAt(mDot, 5.0f, 5.0f));
    EXPECT_TRUE(mDot.IsDragging());
}

TEST_F(QuindelXYControllerTest, ThePadIsDarkCyanAndTheDotPinkUntilHovered)
{
    const juce::Image pad = PaintComponent(mPad);
    EXPECT_EQ(ArgbAt(pad, 0, 0), 0xFF008B8Bu);
    EXPECT_EQ(ArgbAt(pad, 99, 99), 0xFF008B8Bu);
    const juce::Image dot = PaintComponent(mDot);
    EXPECT_EQ(ArgbAt(dot, 5, 5), 0xFFFFC0CBu);
    EXPECT_EQ(ArgbAt(dot, 0, 0) >> 24, 0u);
    juce::Path circle;
    circle.addEllipse(0.0f, 0.0f, 10.0f, 10.0f);
    // The hovered look is drawn directly through its flag, so no real pointer is needed.
    const juce::Image hovered = PaintInto(
        10, 10, [&circle](juce::Graphics& g) { CSingleton<ALookAndFeel>::GetInstance()->DrawXYDot(g, circle, true); });
    EXPECT_EQ(ArgbAt(hovered, 5, 5), 0xFFFF0000u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
