/*
 * Checks how an incoming controller value takes over a parameter that stands elsewhere. The tables
 * call the takeover functions directly, with a local TakeoverState where one is needed, while the
 * fixture tests go through a manager that keeps a state for each controller and channel. Those
 * tests arm controller 1 of channel 0 with 0.2 below a parameter of 0.5, do something, then probe
 * with 0.6, which is written only if the 0.2 is still remembered. The probe changes the state
 * itself, so a test arms again before the next round.
 */
#include "Midi/MidiTakeover.h"

#include "Midi/MidiAssignment.h"
#include "MidiManagerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One controller value: the parameter's value on entry, then what comes out.
struct TakeoverStep
{
    // Set by the table and not carried over from the step before, so a step can imitate a
    // parameter that was moved from elsewhere.
    float mParameter;
    float mIncoming;
    bool mWritten;
    float mValue;
    bool mHooked;
};

// The steps share one state, so their order matters: each is judged against the values that came
// before it.
struct TakeoverSequence
{
    const char* mName;
    int mMode;
    std::vector<TakeoverStep> mSteps;
};

const TakeoverSequence kSequences[] = {
    {"hook crosses the parameter, then a move from elsewhere unhooks",
     kTakeoverHook,
     {{0.5f, 0.2f, false, 0.5f, false},
      {0.5f, 0.3f, false, 0.5f, false},
      {0.5f, 0.6f, true, 0.6f, true},
      {0.6f, 0.7f, true, 0.7f, true},
      {0.2f, 0.75f, false, 0.2f, false},
      {0.2f, 0.1f, true, 0.1f, true}}},
    {"hook ignores a repeated value",
     kTakeoverHook,
     {{0.5f, 0.2f, false, 0.5f, false}, {0.5f, 0.2f, false, 0.5f, false}, {0.5f, 0.8f, true, 0.8f, true}}},
    {"a value within 1/128 hooks at once", kTakeoverHook, {{0.5f, 0.507f, true, 0.507f, true}}},
    {"scale moves the parameter towards the controller",
     kTakeoverScale,
     {{0.8f, 0.2f, false, 0.8f, false},
      {0.8f, 0.3f, true, 0.8f + (0.2f / 0.7f) * (0.1f * 0.8f), false},
      {0.8228571f, 0.3f, false, 0.8228571f, false}}},
    {"scale with more room on the parameter's side meets the controller",
     kTakeoverScale,
     {{0.9f, 0.2f, false, 0.9f, false}, {0.9f, 0.1f, true, 0.1f, true}, {0.1f, 0.15f, true, 0.15f, true}}},
    {"scale steps at least 1/64",
     kTakeoverScale,
     {{0.9f, 0.5f, false, 0.9f, false}, {0.9f, 0.495f, true, 0.9f - 0.015625f, false}}},
    {"scale turns a value that is not a number into 0",
     kTakeoverScale,
     {{0.8f, 0.2f, false, 0.8f, false}, {0.8f, kNaN, true, 0.0f, false}}},
    {"an unknown mode only hooks within 1/128",
     4,
     {{0.5f, 0.2f, false, 0.5f, false}, {0.5f, 0.8f, false, 0.5f, false}, {0.5f, 0.505f, true, 0.505f, true}}},
};

class MidiTakeoverTest : public MidiManagerTest
{
};
} // namespace

TEST(PickUpTakeover, FollowsTheTable)
{
    for (const TakeoverSequence& sequence : kSequences)
    {
        TakeoverState state;
        int index = 0;
        for (const TakeoverStep& step : sequence.mSteps)
        {
            float value = step.mParameter;
            const bool written = ApplyPickUpTakeover(state, sequence.mMode, step.mIncoming, value);
            EXPECT_EQ(step.mWritten, written) << sequence.mName << ", step " << index;
            EXPECT_FLOAT_EQ(step.mValue, value) << sequence.mName << ", step " << index;
            EXPECT_EQ(step.mHooked ? 1 : 0, state.mHooked) << sequence.mName << ", step " << index;
            // The state records the resulting value even when nothing was written. In the first
            // hook sequence it holds 0.7 when the fifth step enters with 0.2, and that step
            // unhooks.
            EXPECT_EQ(value, state.mLastWritten) << sequence.mName << ", step " << index;
            ++index;
        }
    }
}

TEST(PickUpTakeover, ScaleFromTheEdgeCaseGivesAbout0_8229)
{
    TakeoverState state;
    float value = 0.8f;
    ApplyPickUpTakeover(state, kTakeoverScale, 0.2f, value);
    ASSERT_TRUE(ApplyPickUpTakeover(state, kTakeoverScale, 0.3f, value));
    EXPECT_NEAR(0.8229, value, 1e-4);
}

TEST(LegacyRelativeTakeover, CountsFromTheCentre)
{
    // On a scale of 128 steps, values below the middle count up from 64 and the others count down:
    // 0.25 is step 32 and gives 96/127, 65/128 is step 65 and gives 63/127. 1.0 shares the result
    // of step 127, and NaN and negative input act like 0.
    const struct
    {
        float mIncoming;
        float mValue;
    } cases[] = {
        {0.0f, 64.0f / 127.0f},           {63.0f / 127.0f, 1.0f}, {1.0f, 1.0f / 127.0f},
        {0.25f, 96.0f / 127.0f},          {0.5f, 64.0f / 127.0f}, {65.0f / 128.0f, 63.0f / 127.0f},
        {127.0f / 128.0f, 1.0f / 127.0f}, {kNaN, 64.0f / 127.0f}, {-3.0f, 64.0f / 127.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.mValue, LegacyRelativeValue(c.mIncoming)) << c.mIncoming;
    // EXPECT_FLOAT_EQ above tolerates a few rounding steps; the top value must be exactly 1.
    EXPECT_EQ(1.0f, LegacyRelativeValue(63.0f / 127.0f));
}

TEST_F(MidiTakeoverTest, ModeNoneLeavesValueAndStateAlone)
{
    ArmTakeover();
    float value = 0.3f;
    EXPECT_TRUE(mManager.ApplyTakeover(1, 0, kTakeoverNone, 0.9f, value));
    EXPECT_EQ(0.3f, value);
    // Had mode none stored its 0.9, the probe's 0.6 would lie on the same side of 0.5 and cross
    // nothing.
    EXPECT_TRUE(IsTakeoverArmed());
}

TEST_F(MidiTakeoverTest, LegacyRelativeWritesWithoutState)
{
    ArmTakeover();
    float value = 0.3f;
    EXPECT_TRUE(mManager.ApplyTakeover(1, 0, kTakeoverLegacyRelative, 1.0f, value));
    EXPECT_FLOAT_EQ(1.0f / 127.0f, value);
    EXPECT_TRUE(IsTakeoverArmed());
}

TEST_F(MidiTakeoverTest, EachControllerHasItsOwnState)
{
    ArmTakeover();
    float value = 0.5f;
    // These two differ from the armed controller in one coordinate each. For them 0.6 is a first
    // value with nothing to cross from, so it is refused.
    EXPECT_FALSE(mManager.ApplyTakeover(1, 1, kTakeoverHook, 0.6f, value));
    EXPECT_FALSE(mManager.ApplyTakeover(2, 0, kTakeoverHook, 0.6f, value));
    EXPECT_TRUE(IsTakeoverArmed());
}

TEST_F(MidiTakeoverTest, ResetsForgetThePreviousValue)
{
    ArmTakeover();
    mManager.ResetTakeoverState(2, 0);
    EXPECT_TRUE(IsTakeoverArmed());
    ArmTakeover();
    mManager.ResetTakeoverState(1, 0);
    EXPECT_FALSE(IsTakeoverArmed());
    ArmTakeover();
    mManager.ResetAllTakeoverStates();
    EXPECT_FALSE(IsTakeoverArmed());
}

TEST_F(MidiTakeoverTest, EditingAControllerResetsItsState)
{
    ArmTakeover();
    mManager.SetMIDICCAssigned(7, 2, 0);
    EXPECT_TRUE(IsTakeoverArmed());
    ArmTakeover();
    mManager.SetMIDICCAssigned(7, 1, 0);
    EXPECT_FALSE(IsTakeoverArmed());
    ArmTakeover();
    // This can return true because parameter 7 was assigned just above; without an assignment,
    // controller -1 returns false.
    EXPECT_TRUE(mManager.SetMIDICCAssigned(7, -1, -1));
    EXPECT_FALSE(IsTakeoverArmed());
}
