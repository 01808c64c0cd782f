/*
 * Feeds controller and channel numbers on and beyond the edges of the valid range to a
 * MidiConfigManager and checks that a refused index changes nothing. One table drives two tests:
 * under the default thresholds a refused row must throw and log, and under kInternalNeverThrows
 * the same row must simply return false. The other tests put bad indices through the relative,
 * takeover and assignment-info calls. The thresholds come from the fixture's SetUp unless a test
 * replaces them.
 */
#include "Midi/MidiConfigManager.h"

#include "MidiManagerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
struct GuardCase
{
    int mController;
    int mChannel;
    // The expression of the failed check, or null when the call is accepted.
    const char* mFailedCheck;
    // The expected return value. It can be false without a failed check, as when controller -1
    // finds no assignment to remove.
    bool mAssigned;
};

constexpr const char* kGuard = "false";
constexpr const char* kChannel = "channel < kNbChannels";

// Parameter 7 is assigned nowhere, so controller -1 (unassign) finds nothing.
const GuardCase kGuardCases[] = {
    {-2, 0, kGuard, false},     {-2, 15, kGuard, false},  {-1, -1, nullptr, false},   {-1, 15, nullptr, false},
    {-1, 16, nullptr, false},   {0, -1, kChannel, false}, {0, 15, nullptr, true},     {0, 16, kChannel, false},
    {129, -1, kChannel, false}, {129, 15, nullptr, true}, {129, 16, kChannel, false}, {130, 0, kGuard, false},
    {130, 15, kGuard, false},   {131, 15, kGuard, false}, {-1000, 0, kGuard, false},  {1000, 0, kGuard, false},
};

std::string Describe(const GuardCase& c)
{
    return "controller " + std::to_string(c.mController) + ", channel " + std::to_string(c.mChannel);
}

class MidiEditGuardTest : public MidiManagerTest
{
};
} // namespace

TEST_F(MidiEditGuardTest, RefusedControllersAndChannelsThrowUnderTheDefaultThresholds)
{
    for (const GuardCase& c : kGuardCases)
    {
        // A fresh manager for each row keeps an accepted row from leaking into the next: {0, 15}
        // creates a configuration, and the refused {0, 16} after it expects a count of 0.
        mManager = MidiConfigManager();
        mLog.mLines.clear();
        if (c.mFailedCheck == nullptr)
        {
            EXPECT_EQ(c.mAssigned, mManager.SetMIDICCAssigned(7, c.mController, c.mChannel)) << Describe(c);
            EXPECT_TRUE(mLog.Matching({"assert fail  => "}).empty()) << Describe(c);
            continue;
        }
        // LogicErrorText gives an empty string when nothing is thrown, so a row that is wrongly
        // accepted fails this comparison too.
        EXPECT_EQ(c.mFailedCheck, LogicErrorText([&] { mManager.SetMIDICCAssigned(7, c.mController, c.mChannel); }))
            << Describe(c);
        EXPECT_EQ(1u, mLog.Matching({"| internal", "| error", AssertionEntry(c.mFailedCheck)}).size()) << Describe(c);
        EXPECT_EQ(0, mManager.GetMidiConfigNb()) << Describe(c);
    }
}

TEST_F(MidiEditGuardTest, RefusedControllersAndChannelsChangeNothingWithoutThrowing)
{
    UseThresholds(kInternalNeverThrows);
    for (const GuardCase& c : kGuardCases)
    {
        mManager = MidiConfigManager();
        EXPECT_EQ(c.mAssigned, mManager.SetMIDICCAssigned(7, c.mController, c.mChannel)) << Describe(c);
        // An accepted assignment on an empty manager creates one configuration to hold it. The
        // unassign rows are accepted as well but must create none.
        EXPECT_EQ(c.mAssigned ? 1 : 0, mManager.GetMidiConfigNb()) << Describe(c);
        // The lookup gets the same bad index as the edit and must answer -1 for it instead of
        // reading a neighbouring entry.
        EXPECT_EQ(c.mAssigned ? 7 : -1, mManager.GetCurrentConfig().GetParamId(c.mController, c.mChannel))
            << Describe(c);
    }
}

TEST_F(MidiEditGuardTest, OtherEditsOnABadIndexChangeNothing)
{
    UseThresholds(kInternalNeverThrows);
    mManager.SetRelative(true, 5, 16);
    mManager.SetRelative(true, -1, 1);
    EXPECT_EQ(0, mManager.GetMidiConfigNb());

    // 0.405 is 0.005 away from 0.4, inside the 1/128 (about 0.0078) at which hook mode takes over
    // at once. On a valid index the hook call would therefore write, so the unchanged value shows
    // the refusal.
    float value = 0.4f;
    EXPECT_FALSE(mManager.ApplyTakeover(130, 0, kTakeoverHook, 0.405f, value));
    EXPECT_FALSE(mManager.ApplyTakeover(-1, 1, kTakeoverScale, 0.405f, value));
    EXPECT_EQ(0.4f, value);
    mManager.ResetTakeoverState(0, 16);

    // Each starting value differs from the result expected below, which proves that the call wrote
    // all five outputs.
    int paramId = 0, takeover = 3;
    float min = 0.5f, max = 0.5f;
    bool relative = true;
    // Controller -1 of channel 1 would be controller 129 of channel 0.
    mManager.SetMIDICCAssigned(7, 129, 0);
    mManager.GetAssignmentInfo(-1, 1, paramId, min, max, relative, takeover, true);
    EXPECT_EQ(-1, paramId);
    EXPECT_EQ(0.0f, min);
    EXPECT_EQ(1.0f, max);
    EXPECT_FALSE(relative);
    EXPECT_EQ(0, takeover);
}

TEST_F(MidiEditGuardTest, ThePickUpStateUsesTheManagersOwnCheck)
{
    const struct
    {
        int mController, mChannel;
        const char* mExpression;
        const char* mMessage;
    } cases[] = {
        {130, 0, "inMidiCC < MidiAssignmentConfig::kNbControllersPerChannel", "out of range CC"},
        {-1, 1, "inMidiCC < MidiAssignmentConfig::kNbControllersPerChannel", "out of range CC"},
        {0, 16, "channel < MidiAssignmentConfig::kNbChannels", "out of range channel"},
    };
    for (const auto& c : cases)
    {
        mLog.mLines.clear();
        float value = 0.5f;
        EXPECT_EQ(
            c.mExpression,
            LogicErrorText([&] { mManager.ApplyTakeover(c.mController, c.mChannel, kTakeoverHook, 0.5f, value); }))
            << c.mController << "/" << c.mChannel;
        EXPECT_EQ(c.mExpression, LogicErrorText([&] { mManager.ResetTakeoverState(c.mController, c.mChannel); }));
        // Two entries per row, one from ApplyTakeover and one from ResetTakeoverState; the log is
        // cleared at the start of the row.
        EXPECT_EQ(2u, mLog.Matching({"| internal", AssertionEntry(c.mExpression), c.mMessage}).size())
            << c.mController << "/" << c.mChannel;
    }
    // Modes without a state need no index.
    float value = 0.5f;
    // The default thresholds still apply, so a failed index check would throw here and fail the
    // test.
    EXPECT_TRUE(mManager.ApplyTakeover(500, 99, kTakeoverNone, 0.2f, value));
    EXPECT_TRUE(mManager.ApplyTakeover(500, 99, kTakeoverLegacyRelative, 0.0f, value));
}
