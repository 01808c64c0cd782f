// The tooltip bubble on the display: where it shows beside its target, and
// its fade once the hide time has passed.
#include "MouseEvents.h"

#include "widgets/messages/Tooltip.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Waits until the millisecond counter is past the time.
void WaitPast(juce::uint32 time)
{
    while (juce::Time::getMillisecondCounter() <= time)
        juce::Thread::sleep(1);
}

// Runs the message loop until the desktop's animator has finished with the
// component, or a generous limit is reached.
bool FadeEnds(juce::Component& component)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (int round = 0; round < 500 && animator.isAnimating(&component); ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return !animator.isAnimating(&component);
}

// A 60 x 20 target window on the display, placed inside the work area.
class TooltipBubbleTest : public ::testing::Test
{
protected:
    TooltipBubbleTest()
    {
        mArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        mTarget.setOpaque(true);
        mTarget.addToDesktop(0);
        mTarget.setVisible(true);
    }

    void PlaceTarget(int y) { mTarget.setBounds(mArea.getCentreX() - 30, y, 60, 20); }

    juce::Rectangle<int> mArea;
    juce::Component mTarget;
    Tooltip mBubble;
};

TEST_F(TooltipBubbleTest, ShowsAboveATargetNearTheBottomCentredOnIt)
{
    PlaceTarget(mArea.getBottom() - 40);
    mBubble.ShowTooltip(&mTarget, "Hello");
    ASSERT_TRUE(mBubble.isOnDesktop());
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_FLOAT_EQ(mBubble.getAlpha(), 1.0f);
    const juce::Rectangle<int> bubble = mBubble.getScreenBounds();
    EXPECT_EQ(bubble.getX() + bubble.getWidth() / 2, mTarget.getScreenBounds().getCentreX());
    EXPECT_LT(bubble.getY(), mTarget.getScreenY());
    EXPECT_LT(bubble.getBottom(), mTarget.getScreenBounds().getCentreY());
}

TEST_F(TooltipBubbleTest, ShowsBelowATargetNearTheTop)
{
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    const juce::Rectangle<int> bubble = mBubble.getScreenBounds();
    EXPECT_EQ(bubble.getX() + bubble.getWidth() / 2, mTarget.getScreenBounds().getCentreX());
    EXPECT_GT(bubble.getY(), mTarget.getScreenBounds().getCentreY());
}

TEST_F(TooltipBubbleTest, LongTextWrapsAtTheLayoutWidth)
{
    PlaceTarget(mArea.getY() + 5);
    int width = 0;
    int height = 0;
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.getContentSize(width, height);
    const int oneLine = height;
    mBubble.ShowTooltip(&mTarget, juce::String::repeatedString("wrapping words ", 40));
    mBubble.getContentSize(width, height);
    EXPECT_LE(width, 256 + 16);
    EXPECT_GT(height, 2 * oneLine);
}

TEST_F(TooltipBubbleTest, FadesOutOnceItsHideTimeHasPassed)
{
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(60000);
    mBubble.timerCallback();
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_TRUE(mBubble.isTimerRunning());
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating(&mBubble));

    mBubble.HideAfter(1);
    WaitPast(mBubble.GetHideTime());
    mBubble.timerCallback();
    EXPECT_FALSE(mBubble.isTimerRunning());
    EXPECT_FALSE(mBubble.isVisible());
    EXPECT_TRUE(juce::Desktop::getInstance().getAnimator().isAnimating(&mBubble));
    EXPECT_TRUE(FadeEnds(mBubble));
    EXPECT_FALSE(mBubble.isVisible());
}

TEST_F(TooltipBubbleTest, PressOnTheBubbleCancelsAPendingHide)
{
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(1);
    const juce::uint32 hideTime = mBubble.GetHideTime();
    mBubble.mouseDown(Testing::MouseAt(mBubble, 5, 5));
    EXPECT_EQ(mBubble.GetHideTime(), 0u);
    WaitPast(hideTime);
    mBubble.timerCallback();
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_TRUE(mBubble.isTimerRunning());
}

TEST_F(TooltipBubbleTest, ShowingAgainAfterAFadeShowsAtFullAlpha)
{
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(1);
    WaitPast(mBubble.GetHideTime());
    mBubble.timerCallback();
    ASSERT_TRUE(FadeEnds(mBubble));
    mBubble.ShowTooltip(&mTarget, "Again");
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_FLOAT_EQ(mBubble.getAlpha(), 1.0f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
