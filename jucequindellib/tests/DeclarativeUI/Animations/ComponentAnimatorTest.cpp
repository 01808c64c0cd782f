/*
 * Slides children of a 200 x 100 root with an animator built from XML, on a clock moved by hand. A
 * test starts a slide with Animate or the "animate" slot, then advances the clock and calls
 * timerCallback itself, so positions can be worked out exactly. The cases cover items with an
 * initial and a final position, which toggle between the two, and items without positions, which
 * are lined up side by side.
 */
#include "AnimationTestSupport.h"

#include "DeclarativeUI/Animations/ComponentAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::SmartComponent;

class ComponentAnimatorTest : public ::testing::Test
{
protected:
    std::unique_ptr<ComponentAnimator> Make(const std::string& children)
    {
        // The parsed XML ends with this call, so the animator must have read what it needs before
        // Make returns.
        const ParsedXml xml("<component-animator title=\"slider\" horizontal=\"1\">" + children +
                            "</component-animator>");
        auto animator = ComponentAnimator::Create(*xml.Root(), "slider", mEnv.mContext);
        animator->SetClock(mClock.Clock());
        return animator;
    }
    std::unique_ptr<ComponentAnimator> MakeToggling()
    {
        return Make(R"(<smartcomponent title="box" time-ms="128" nb-step="8" initial-pos-x="0" initial-pos-y="0" )"
                    R"(final-pos-x="0.5" final-pos-y="0"/>)");
    }
    void Tick(ComponentAnimator& animator, std::int64_t milliseconds)
    {
        mClock.AdvanceMilliseconds(milliseconds);
        animator.timerCallback();
    }
    void RunToTheEnd(ComponentAnimator& animator)
    {
        // The cap of 100 ticks, 1600 ms of clock time, keeps a timer that does not stop from
        // hanging the test.
        for (int tick = 0; tick < 100 && animator.isTimerRunning(); ++tick)
            Tick(animator, 16);
        ASSERT_FALSE(animator.isTimerRunning());
    }

    AnimationEnvironment mEnv;
    // Initialised from mEnv, so it has to stay declared after it.
    SmartComponent& mBox = mEnv.AddChild("box", {5, 0, 20, 20});
    // The animator's clock reads this object through a pointer, so it must outlive the animators,
    // which are locals of the tests.
    ManualClock mClock;
};

TEST_F(ComponentAnimatorTest, RememberedPositionsToggleBetweenInitialAndFinal)
{
    auto animator = MakeToggling();
    EXPECT_EQ(animator->GetDurationMs(), 128);
    CallSlotOf(*animator, "animate");
    ASSERT_TRUE(animator->isTimerRunning());
    std::vector<int> xs;
    // The clock stands at 0, 32, 96 and 129 ms of 128. The way is 0.5 * 200 = 100 pixels, so x is
    // 0, 25 and 75, and the overshoot of 1 ms is cut off at 100.
    for (const int milliseconds : {0, 32, 64, 33})
    {
        Tick(*animator, milliseconds);
        xs.push_back(mBox.getX());
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 25, 75, 100}));
    EXPECT_FALSE(animator->isTimerRunning());
    EXPECT_TRUE(animator->GetEntries().empty());

    CallSlotOf(*animator, "animate");
    RunToTheEnd(*animator);
    EXPECT_EQ(mBox.getPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(mEnv.mEnvironment.mLog.Matching({"update width of layout 20 by adding component box"}).size(), 2u);
}

TEST_F(ComponentAnimatorTest, ATitleConstantNamesTheItemForTimingAndPositions)
{
    mEnv.mContext.mTextConstants["BOXNAME"] = "box";
    auto animator = Make(R"(<smartcomponent title="BOXNAME" time-ms="128" nb-step="8" initial-pos-x="0" )"
                         R"(initial-pos-y="0" final-pos-x="0.5" final-pos-y="0"/>)");
    EXPECT_EQ(animator->GetDurationMs(), 128);
    EXPECT_EQ(animator->GetStepCount(), 8);
    CallSlotOf(*animator, "animate");
    Tick(*animator, 0);
    Tick(*animator, 64);
    EXPECT_EQ(mBox.getX(), 50) << "half of the 128 ms towards 0.5 of the root's 200";
}

// A start at x = 5 counts as being at the initial position, but 11 does not. The box is then put
// at the final x = 100 on the first tick and slides back to 0.
TEST_F(ComponentAnimatorTest, FarFromTheInitialPositionSlidesBack)
{
    auto animator = MakeToggling();
    mBox.setTopLeftPosition(11, 0);
    animator->Animate();
    Tick(*animator, 0);
    EXPECT_EQ(mBox.getX(), 100);
    RunToTheEnd(*animator);
    EXPECT_EQ(mBox.getX(), 0);
}

// After 32 of 128 ms the way back starts with 128 - 32 = 96 ms already spent, so the box does not
// jump: 100 * (1 - 96 / 128) = 25. After 16 ms more it is at 12.5, cut to 12.
TEST_F(ComponentAnimatorTest, AnimateWhileSlidingTurnsBackWithTheTimeSpent)
{
    auto animator = MakeToggling();
    animator->Animate();
    Tick(*animator, 0);
    Tick(*animator, 32);
    EXPECT_EQ(mBox.getX(), 25);
    animator->Animate();
    ASSERT_EQ(animator->GetEntries().size(), 2u);
    EXPECT_DOUBLE_EQ(animator->GetEntries().front().mElapsedMs, 96.0);
    Tick(*animator, 0);
    EXPECT_EQ(mBox.getX(), 25);
    Tick(*animator, 16);
    EXPECT_EQ(mBox.getX(), 12);
    RunToTheEnd(*animator);
    EXPECT_EQ(mBox.getX(), 0);
}

// Along the horizontal axis the first item goes to 0 and the second to 20, the width of the first.
// Their y and their sizes stay as they were.
TEST_F(ComponentAnimatorTest, ItemsWithoutPositionsLineUpAlongTheAxis)
{
    SmartComponent& second = mEnv.AddChild("second", {150, 30, 30, 10});
    auto animator = Make(R"(<smartcomponent title="box"/><smartcomponent title="second"/>)");
    mBox.setTopLeftPosition(40, 0);
    animator->Animate();
    RunToTheEnd(*animator);
    EXPECT_EQ(mBox.getBounds(), juce::Rectangle<int>(0, 0, 20, 20));
    EXPECT_EQ(second.getBounds(), juce::Rectangle<int>(20, 30, 30, 10));
}

TEST_F(ComponentAnimatorTest, ItemAlreadyInPlaceStartsNothing)
{
    auto animator = Make(R"(<smartcomponent title="box"/>)");
    mBox.setTopLeftPosition(0, 0);
    animator->Animate();
    EXPECT_FALSE(animator->isTimerRunning());
}

TEST_F(ComponentAnimatorTest, UnknownChildIsRefusedByTheLayoutReading)
{
    const std::string text = ThrownText([&] { Make(R"(<other title="box"/>)"); });
    EXPECT_TRUE(StartsWith(text, "[LAYOUT] Unknown node other(")) << text;
}

// The inner scope destroys the animator in mid-slide. Changing the box's visibility afterwards
// must not reach it.
TEST_F(ComponentAnimatorTest, DestroyedWhileSlidingStopsItsTimer)
{
    {
        auto animator = MakeToggling();
        animator->Animate();
        Tick(*animator, 10);
    }
    mBox.setVisible(false);
    mBox.setVisible(true);
    EXPECT_TRUE(mBox.isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
