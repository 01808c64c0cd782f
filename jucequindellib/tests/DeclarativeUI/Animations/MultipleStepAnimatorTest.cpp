/*
 * Moves components through lists of timed steps built from XML, forwards with Animate(1) and
 * backwards with Animate(0). Step positions and sizes are fractions of the root component, which
 * is 200 x 100 unless a test names another. The tests advance a manual clock and call
 * timerCallback themselves, then compare bounds, the state kept per component and the recorded
 * running signal. A parameter can switch the animator to placing components at once. The end of
 * the file is a table of definitions that must be refused.
 */
#include "AnimationTestSupport.h"

#include "DeclarativeUI/Animations/MultipleStepComponentAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::SmartComponent;

// Two steps of a 50 x 50 panel in the 200 x 100 root: right to x = 100,
// then down to y = 50.
const std::string kTwoSteps =
    R"(<step initial-pos-x="0" initial-pos-y="0" initial-width="0.25" initial-height="0.5" )"
    R"(final-pos-x="0.5" final-pos-y="0" final-width="0.25" final-height="0.5" time-ms="100"/>)"
    R"(<step initial-pos-x="0.5" initial-pos-y="0" initial-width="0.25" initial-height="0.5" )"
    R"(final-pos-x="0.5" final-pos-y="0.5" final-width="0.25" final-height="0.5" time-ms="100"/>)";

class MultipleStepAnimatorTest : public ::testing::Test
{
protected:
    // Make attaches this parameter by default because a definition without one is refused. At 0
    // the steps run in time.
    MultipleStepAnimatorTest() { mEnv.Declare(1, "jump", 0, 0.0f); }

    std::unique_ptr<MultipleStepComponentAnimator> Make(const std::string& children,
                                                        const std::string& attributes = "param=\"jump\"")
    {
        const ParsedXml xml("<ms-component-animator title=\"slide\" " + attributes + ">" + children +
                            "</ms-component-animator>");
        auto animator = MultipleStepComponentAnimator::Create(*xml.Root(), "slide", mEnv.mContext);
        animator->SetClock(mClock.Clock());
        // Watched after Create, so the recorded lines come from what a test does and not from the
        // building.
        mRecorder.Watch(*animator, "mscompanim_isrunning", DeclarativeUI::kSignalInt);
        return animator;
    }
    std::string CreateError(const std::string& children, const std::string& attributes = "param=\"jump\"")
    {
        return ThrownText([&] { Make(children, attributes); });
    }
    // Ticks every 40 ms until the animator stops (at most 100 ticks).
    void RunToTheEnd(MultipleStepComponentAnimator& animator)
    {
        // Real ticks do not hit the end of a step exactly: a step of 100 ms is over on the third
        // tick, at 120 ms.
        for (int tick = 0; tick < 100 && animator.isTimerRunning(); ++tick)
        {
            mClock.AdvanceMilliseconds(MultipleStepComponentAnimator::kTickMilliseconds);
            animator.timerCallback();
        }
        ASSERT_FALSE(animator.isTimerRunning());
    }
    static std::string Panel(const std::string& steps, const std::string& title = "panel")
    {
        return "<smartcomponent title=\"" + title + "\">" + steps + "</smartcomponent>";
    }

    // The order of these members matters: mPanel is made from mEnv, and the clock and the recorder
    // have to outlive the animators, which are locals of the tests.
    AnimationEnvironment mEnv;
    SmartComponent& mPanel = mEnv.AddChild("panel", {0, 0, 50, 50});
    ManualClock mClock;
    SignalRecorder mRecorder;
};

// The first tick is halfway through step one, x = 50. The second reaches 110 of 100 ms and stops
// at x = 100. The 10 ms too many are dropped: 50 ms later the second step is at y = 25, where
// carrying them over would give 30. The running signal is repeated during the move, not sent once
// at the start, and the state of the panel is gone at the end.
TEST_F(MultipleStepAnimatorTest, ForwardsMovesThroughTheStepsInTime)
{
    auto animator = Make(Panel(kTwoSteps));
    animator->Animate(1);
    EXPECT_TRUE(mPanel.IsDrawnAsImage());
    EXPECT_EQ(animator->getTimerInterval(), 40);
    std::vector<juce::Rectangle<int>> seen{mPanel.getBounds()};
    for (const int milliseconds : {50, 60, 0, 50, 51, 40})
    {
        mClock.AdvanceMilliseconds(milliseconds);
        animator->timerCallback();
        seen.push_back(mPanel.getBounds());
    }
    EXPECT_EQ(seen, (std::vector<juce::Rectangle<int>>{{0, 0, 50, 50},
                                                       {50, 0, 50, 50},
                                                       {100, 0, 50, 50},
                                                       {100, 0, 50, 50},
                                                       {100, 25, 50, 50},
                                                       {100, 50, 50, 50},
                                                       {100, 50, 50, 50}}));
    EXPECT_FALSE(animator->isTimerRunning());
    EXPECT_FALSE(mPanel.IsDrawnAsImage());
    EXPECT_EQ(mRecorder.mLines.back(), "mscompanim_isrunning 0");
    EXPECT_EQ(std::count(mRecorder.mLines.begin(), mRecorder.mLines.end(), "mscompanim_isrunning 1"), 6);
    EXPECT_EQ(animator->GetState(&mPanel), nullptr);
}

// The panel starts away from the steps, but its own bounds do not count: the way forwards ends at
// the last final rectangle, and the way back at the first initial one, not at 7, 7.
TEST_F(MultipleStepAnimatorTest, ForwardsThenBackwardsEndsAtTheFirstInitialRectangle)
{
    auto animator = Make(Panel(kTwoSteps));
    mPanel.setBounds(7, 7, 10, 10);
    animator->Animate(1);
    RunToTheEnd(*animator);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(100, 50, 50, 50));
    animator->Animate(0);
    RunToTheEnd(*animator);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(0, 0, 50, 50));
}

// Backwards begins where the steps end, even if they have not been run yet. Animate itself places
// the panel there, before any tick, and the state points to the last step, index 1.
TEST_F(MultipleStepAnimatorTest, BackwardsFirstStartsFromTheLastStep)
{
    auto animator = Make(Panel(kTwoSteps));
    animator->Animate(0);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(100, 50, 50, 50));
    ASSERT_NE(animator->GetState(&mPanel), nullptr);
    EXPECT_EQ(animator->GetState(&mPanel)->mStepIndex, 1);
    EXPECT_EQ(animator->GetState(&mPanel)->mDirection, 0);
}

// A request during a move reverses it whatever direction it asks for; here 1 is passed again and
// the direction becomes 0. With 30 of 100 ms spent, the way back starts at 100 - 30 = 70 ms, which
// is the same x = 30. After 5 ms more it is 100 * (1 - 0.75) = 25.
TEST_F(MultipleStepAnimatorTest, SecondRequestTurnsTheRunningStepBack)
{
    auto animator = Make(Panel(kTwoSteps));
    animator->Animate(1);
    mClock.AdvanceMilliseconds(30);
    animator->timerCallback();
    EXPECT_EQ(mPanel.getX(), 30);
    animator->Animate(1);
    // The time already spent is what is left of the way back.
    EXPECT_EQ(mPanel.getX(), 30);
    EXPECT_DOUBLE_EQ(animator->GetState(&mPanel)->mElapsed, 70.0);
    EXPECT_EQ(animator->GetState(&mPanel)->mDirection, 0);
    mClock.AdvanceMilliseconds(5);
    animator->timerCallback();
    EXPECT_EQ(mPanel.getX(), 25);
    RunToTheEnd(*animator);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(0, 0, 50, 50));
}

// With the parameter at 1, Animate goes straight to the far end of the whole list and uses neither
// the timer nor the signal. The other component shows the defaults: its step gives no final y, so
// y is 0, and its size is 0.1 of 200 by 0.1 of 100.
TEST_F(MultipleStepAnimatorTest, JumpParameterPlacesEverythingAtOnceSilently)
{
    SmartComponent& other = mEnv.AddChild("other", {0, 0, 10, 10});
    auto animator = Make(Panel(kTwoSteps) + Panel(R"(<step final-pos-x="0.1" final-width="0.1" final-height="0.1" )"
                                                  R"(time-ms="100" to-front="1"/>)",
                                                  "other"));
    mEnv.SetValue(1, 1.0f);
    EXPECT_TRUE(animator->IsJumping());
    animator->Animate(1);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(100, 50, 50, 50));
    EXPECT_EQ(other.getBounds(), juce::Rectangle<int>(20, 0, 20, 10));
    EXPECT_FALSE(animator->isTimerRunning());
    animator->Animate(0);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(0, 0, 50, 50));
    EXPECT_TRUE(mRecorder.mLines.empty());
    // The root keeps the new fractions: a resize scales the placed panel.
    mEnv.mRoot.setSize(400, 200);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(0, 0, 100, 100));

    mEnv.SetValue(1, 0.0f);
    EXPECT_FALSE(animator->IsJumping());
}

// Whether a step moves anything is decided by its positions alone. Here they are equal and just
// the sizes differ, so the panel keeps even its old size and place.
TEST_F(MultipleStepAnimatorTest, EqualPositionsWithOtherSizesLeaveTheComponentAlone)
{
    auto animator = Make(Panel(R"(<step initial-pos-x="0.1" initial-pos-y="0.1" initial-width="0.1" )"
                               R"(initial-height="0.1" final-pos-x="0.1" final-pos-y="0.1" final-width="0.5" )"
                               R"(final-height="0.5" time-ms="80"/>)"));
    mPanel.setBounds(3, 4, 5, 6);
    animator->Animate(1);
    RunToTheEnd(*animator);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(3, 4, 5, 6));
}

// Animate finishes such a step itself, with no tick needed. Listeners still get the pair of 1 and
// 0, unlike in a jump.
TEST_F(MultipleStepAnimatorTest, StepOfZeroMillisecondsCompletesAtOnce)
{
    auto animator = Make(Panel(R"(<step final-pos-x="0.5" final-width="0.25" final-height="0.5" time-ms="0"/>)"));
    animator->Animate(1);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(100, 0, 50, 50));
    EXPECT_FALSE(animator->isTimerRunning());
    EXPECT_EQ(mRecorder.mLines, (std::vector<std::string>{"mscompanim_isrunning 1", "mscompanim_isrunning 0"}));
}

// OutQuad at half of the time is 1 - 0.5^2 = 0.75, so x is 75 of 100. At 120 of 100 ms the time is
// capped and the panel lands exactly on its target.
TEST_F(MultipleStepAnimatorTest, EasedStepEndsOnItsTarget)
{
    auto animator = Make(Panel(R"(<step final-pos-x="0.5" final-width="0.25" final-height="0.5" time-ms="100" )"
                               R"(easing="OutQuad"/>)"));
    animator->Animate(1);
    mClock.AdvanceMilliseconds(50);
    animator->timerCallback();
    EXPECT_EQ(mPanel.getX(), 75);
    mClock.AdvanceMilliseconds(70);
    animator->timerCallback();
    EXPECT_EQ(mPanel.getX(), 100);
}

// Without the attribute a moving component is drawn as an image, as the first test shows; 0 turns
// that off.
TEST_F(MultipleStepAnimatorTest, DrawAsImageIsTheFirstStepsChoice)
{
    auto animator = Make(Panel(R"(<step final-pos-x="0.5" time-ms="100" draw-as-image="0"/>)"));
    animator->Animate(1);
    EXPECT_FALSE(mPanel.IsDrawnAsImage());
}

// A direction other than 0 and 1 moves nothing, but it still counts as a run: the signal goes to 1
// and at once back to 0.
TEST_F(MultipleStepAnimatorTest, OtherDirectionEndsAtOnce)
{
    auto animator = Make(Panel(kTwoSteps));
    mPanel.setBounds(3, 4, 5, 6);
    animator->Animate(2);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(3, 4, 5, 6));
    EXPECT_FALSE(animator->isTimerRunning());
    EXPECT_EQ(mRecorder.mLines, (std::vector<std::string>{"mscompanim_isrunning 1", "mscompanim_isrunning 0"}));
}

// A step without time-ms is left out, and so is a smartcomponent without a title. With nothing
// left to run, Animate does not even send the signal, in contrast to an unknown direction.
TEST_F(MultipleStepAnimatorTest, StepsWithoutTimeAndChildrenWithoutTitleDoNotCount)
{
    auto animator = Make(Panel(R"(<step final-pos-x="0.5"/>)") + "<smartcomponent>" + kTwoSteps + "</smartcomponent>");
    mPanel.setBounds(3, 4, 5, 6);
    animator->Animate(1);
    EXPECT_EQ(mPanel.getBounds(), juce::Rectangle<int>(3, 4, 5, 6));
    EXPECT_TRUE(mRecorder.mLines.empty());
}

// The component attribute changes both where the titles are looked up and what the fractions refer
// to. Half of the holder's 100 is x = 50 and a tenth is 10; measured against the 200 of the root
// they would be 100 and 20.
TEST_F(MultipleStepAnimatorTest, StepsWorkInsideANamedRoot)
{
    SmartComponent& holder = mEnv.AddChild("holder", {0, 0, 100, 100});
    auto* inner = new SmartComponent("inner");
    holder.addAndMakeVisible(inner);
    inner->setBounds(0, 0, 10, 10);
    holder.AddSmartChild(inner);
    auto animator =
        Make(Panel(R"(<step final-pos-x="0.5" final-width="0.1" final-height="0.1" time-ms="0"/>)", "inner"),
             R"(param="jump" component="holder")");
    animator->Animate(1);
    EXPECT_EQ(inner->getBounds(), juce::Rectangle<int>(50, 0, 10, 10));
}

TEST_F(MultipleStepAnimatorTest, DeletedComponentIsForgotten)
{
    SmartComponent& doomed = mEnv.AddChild("doomed", {0, 0, 10, 10});
    auto animator = Make(Panel(kTwoSteps, "doomed") + Panel(kTwoSteps));
    animator->Animate(1);
    // This takes the panel away as well as the doomed component, so neither reference may be used
    // below. The timer has to stop here, without waiting for a tick, and a late tick or a new
    // request must find nothing to move.
    mEnv.mRoot.ClearSmartChildren();
    EXPECT_FALSE(animator->isTimerRunning());
    mClock.AdvanceMilliseconds(40);
    animator->timerCallback();
    animator->Animate(0);
    EXPECT_FALSE(animator->isTimerRunning());
    (void)doomed;
}

// Positions are read as expressions while the animator is built, so an unclosed bracket fails in
// Create and not at the first Animate. The wording of the error is left open.
TEST_F(MultipleStepAnimatorTest, BadExpressionFailsTheBuild)
{
    const std::string text = CreateError(Panel(R"(<step time-ms="1" final-pos-x="(1"/>)"));
    EXPECT_NE(text, "no exception");
}

// One refused definition, with the attributes of the animator element kept apart from its children
// so that a row can break either.
struct AnimatorErrorCase
{
    const char* mName;
    const char* mAttributes;
    const char* mChildren;
    const char* mMessage;
};

class MultipleStepAnimatorErrors : public MultipleStepAnimatorTest,
                                   public ::testing::WithParamInterface<AnimatorErrorCase>
{
};

TEST_P(MultipleStepAnimatorErrors, FailWithTheirText)
{
    const std::string text = CreateError(GetParam().mChildren, GetParam().mAttributes);
    EXPECT_TRUE(StartsWith(text, GetParam().mMessage)) << text;
}

// UnknownRoot and NoParameter have no children, so the attributes alone cause the error.
// UnknownNode puts a step directly under the animator, where a smartcomponent is expected.
// BadBoolean shows that to-front does not take any number as true: 2 is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, MultipleStepAnimatorErrors,
    ::testing::Values(AnimatorErrorCase{"UnknownRoot", R"(param="jump" component="nowhere")", "",
                                        "The Animator root component nowhere has not been found.("},
                      AnimatorErrorCase{"UnknownNode", R"(param="jump")", "<step time-ms=\"1\"/>",
                                        "[MultipleStepComponentAnimator] Unknown node step("},
                      AnimatorErrorCase{"UnknownComponent", R"(param="jump")", "<smartcomponent title=\"ghost\"/>",
                                        "[MultipleStepComponentAnimator] Unknown component ghost("},
                      AnimatorErrorCase{"NoParameter", "", "", "No parameter passed to component: slide("},
                      AnimatorErrorCase{
                          "BadBoolean", R"(param="jump")",
                          "<smartcomponent title=\"panel\"><step time-ms=\"1\" to-front=\"2\"/></smartcomponent>",
                          "Invalid argument for attribute to-front"}),
    [](const ::testing::TestParamInfo<AnimatorErrorCase>& info) { return std::string(info.param.mName); });
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
