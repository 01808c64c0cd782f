// The tooltip bubble on the display: where it shows beside its target, and
// its fade once the hide time has passed.
#include "ManualClock.h"
#include "MouseEvents.h"

#include "LookAndFeelTestSupport.h"

#include "core/CException.h"
#include "widgets/messages/ParamTooltip.h"
#include "widgets/messages/Tooltip.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Runs the message loop until the desktop's animator has finished with the
// component, or a generous limit is reached.
bool FadeEnds(juce::Component& component)
{
    // At most 500 rounds of 10 ms are run, about five seconds, so a fade that never ends fails the
    // test instead of hanging it. A component that is not being animated gives true at once.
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
        // JUCE chooses between a plain and a see-through native window from this flag, so it is
        // set before the window is created.
        mTarget.setOpaque(true);
        mTarget.addToDesktop(0);
        mTarget.setVisible(true);
    }

    // Half of the 60 pixel width is taken off the centre, which puts the target in the middle of
    // the work area. Only the height then decides on which side the bubble has room.
    void PlaceTarget(int y) { mTarget.setBounds(mArea.getCentreX() - 30, y, 60, 20); }

    juce::Rectangle<int> mArea;
    juce::Component mTarget;
    // Declared last, so the bubble is destroyed before the target it was shown for.
    Tooltip mBubble;
};

TEST_F(TooltipBubbleTest, ShowsAboveATargetNearTheBottomCentredOnIt)
{
    // The target is 20 pixels high, so this leaves 20 pixels of work area beneath it, too few for
    // the bubble, which has to go above.
    PlaceTarget(mArea.getBottom() - 40);
    mBubble.ShowTooltip(&mTarget, "Hello");
    ASSERT_TRUE(mBubble.isOnDesktop());
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_FLOAT_EQ(mBubble.getAlpha(), 1.0f);
    const juce::Rectangle<int> bubble = mBubble.getScreenBounds();
    EXPECT_EQ(bubble.getX() + bubble.getWidth() / 2, mTarget.getScreenBounds().getCentreX());
    EXPECT_LT(bubble.getY(), mTarget.getScreenY());
    // The limit is the target's middle rather than its top edge, so the bubble's bounds may
    // overlap the upper half of the target.
    EXPECT_LT(bubble.getBottom(), mTarget.getScreenBounds().getCentreY());
}

TEST_F(TooltipBubbleTest, ShowsBelowATargetNearTheTop)
{
    // Just 5 pixels remain above the target, which forces the bubble to the lower side.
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
    // The height of a single line is measured first and serves as the yardstick, so the test does
    // not depend on the font's size. The long text has 40 times 15, or 600, characters and must
    // need more than twice that height.
    const int oneLine = height;
    mBubble.ShowTooltip(&mTarget, juce::String::repeatedString("wrapping words ", 40));
    mBubble.getContentSize(width, height);
    EXPECT_LE(width, 256 + 16);
    EXPECT_GT(height, 2 * oneLine);
}

TEST_F(TooltipBubbleTest, FadesOutOnlyOnceItsHideTimeHasPassed)
{
    // The clock stands still until the test moves it, so the hide time is exactly 5000 + 50 =
    // 5050. The callback is called by hand, and no message loop runs before the fade is awaited.
    Testing::ManualClock clock(5000);
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(50);
    EXPECT_EQ(mBubble.GetHideTime(), 5050u);
    EXPECT_TRUE(mBubble.isTimerRunning());
    EXPECT_EQ(mBubble.getTimerInterval(), Tooltip::kHideCheckIntervalMs);
    // The hide time itself is still too early: at 5050 nothing changes and the timer goes on
    // checking, while at 5051 the fade starts. The comparison is strict.
    clock.Set(5050);
    mBubble.timerCallback();
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_TRUE(mBubble.isTimerRunning());
    EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating(&mBubble));

    clock.Set(5051);
    mBubble.timerCallback();
    EXPECT_FALSE(mBubble.isTimerRunning());
    // The bubble is hidden as soon as the fade starts, yet the animator still counts it as
    // animating, because JUCE fades a snapshot of the component in its place.
    EXPECT_FALSE(mBubble.isVisible());
    EXPECT_TRUE(juce::Desktop::getInstance().getAnimator().isAnimating(&mBubble));
    EXPECT_TRUE(FadeEnds(mBubble));
    EXPECT_FALSE(mBubble.isVisible());
}

TEST_F(TooltipBubbleTest, PressOnTheBubbleCancelsAPendingHide)
{
    Testing::ManualClock clock(5000);
    PlaceTarget(mArea.getY() + 5);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(50);
    mBubble.mouseDown(Testing::MouseAt(mBubble, 5, 5));
    // A hide time of 0 stands for no pending hide. The timer keeps running, so its callback has to
    // skip the hide even at 15000, long past the old 5050.
    EXPECT_EQ(mBubble.GetHideTime(), 0u);
    clock.Advance(10000);
    mBubble.timerCallback();
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_TRUE(mBubble.isTimerRunning());
    // A delay of 0 or less also leaves no hide pending.
    mBubble.HideAfter(0);
    clock.Advance(10000);
    mBubble.timerCallback();
    EXPECT_TRUE(mBubble.isVisible());
}

TEST_F(TooltipBubbleTest, ShowingAgainAfterAFadeShowsAtFullAlpha)
{
    PlaceTarget(mArea.getY() + 5);
    Testing::ManualClock clock(5000);
    mBubble.ShowTooltip(&mTarget, "Hello");
    mBubble.HideAfter(1);
    clock.Advance(2);
    mBubble.timerCallback();
    // The fade must be over before the second show, so the test covers a bubble whose fade is
    // complete and not one interrupted halfway. The clock reads 5002 against a hide time of 5001.
    ASSERT_TRUE(FadeEnds(mBubble));
    mBubble.ShowTooltip(&mTarget, "Again");
    EXPECT_TRUE(mBubble.isVisible());
    EXPECT_FLOAT_EQ(mBubble.getAlpha(), 1.0f);
}
// The attributes are pasted as they are into the element's text, so an empty string builds the
// element without the flag.
struct FlagCase
{
    const char* mAttributes;
    bool mDisplayAllNotified;
};

TEST(ParamTooltip, TheDisplayAllNotifiedFlagIsFalseWhenAbsent)
{
    for (const FlagCase& c : {FlagCase{"", false}, FlagCase{R"(display-all-notified="1")", true},
                              FlagCase{R"(display-all-notified="0")", false}})
    {
        const Testing::ParsedXml xml(std::string("<param_tooltip ") + c.mAttributes + "/>");
        const DeclarativeUI::UIBuildContext context;
        const std::unique_ptr<ParamTooltip> bubble = ParamTooltip::Create(*xml.Root(), "tip", context);
        EXPECT_EQ(bubble->IsDisplayAllNotified(), c.mDisplayAllNotified) << c.mAttributes;
        // Still the bubble it is built on.
        EXPECT_TRUE(bubble->isAlwaysOnTop());
        // No effect means that JUCE draws no shadow or glow around the bubble.
        EXPECT_EQ(bubble->getComponentEffect(), nullptr);
    }
}

// The flag accepts "1" and "0" in the test above; "yes" must stop the build with an exception
// instead of quietly counting as false.
TEST(ParamTooltip, AFlagThatIsNoBooleanIsABuildError)
{
    const Testing::ParsedXml xml(R"(<param_tooltip display-all-notified="yes"/>)");
    const DeclarativeUI::UIBuildContext context;
    EXPECT_THROW(ParamTooltip::Create(*xml.Root(), "tip", context), CException);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
