/*
 * Tests the table that maps each controller of each MIDI channel to a parameter, with a range, a
 * relative flag and a takeover mode per entry. Controller and channel are turned into one index,
 * and setters and getters reach an entry through it; a bad pair throws or is ignored, depending on
 * the thresholds in force. Range ends are stored as 8-bit steps of 1/127, so tests that compare
 * other floats exactly go through Midi to get values the table can hold.
 */
#include "Midi/MidiAssignmentConfig.h"

#include "MidiLogFixture.h"
#include "Preferences/MidiValueConversions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Config = MidiAssignmentConfig;

float Midi(int value)
{
    // Gives the float for a stored step: 64 becomes 64/127, about 0.504. Values above 127 are
    // allowed and give more than 1.
    return MidiValueToNormalized(static_cast<std::uint8_t>(value));
}

class MidiAssignmentConfigTest : public MidiLogTest
{
protected:
    MidiAssignmentConfig mConfig;
};
} // namespace

TEST_F(MidiAssignmentConfigTest, TableHasSixteenChannelsOf130Controllers)
{
    EXPECT_EQ(16, Config::kNbChannels);
    EXPECT_EQ(130, Config::kNbControllersPerChannel);
    EXPECT_EQ(2080, Config::kNbAssignableControllers);
    const struct
    {
        // The index is channel * 130 + controller: 3 * 130 + 74 = 464, and the last entry is 15 *
        // 130 + 129 = 2079.
        int mController, mChannel, mIndex;
    } cases[] = {{0, 0, 0}, {129, 0, 129}, {0, 1, 130}, {74, 3, 464}, {129, 15, 2079}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mIndex, Config::MidiAssignmentIndex(c.mController, c.mChannel).value_or(-1)) << c.mController;
}

TEST_F(MidiAssignmentConfigTest, NewConfigurationIsAllZero)
{
    EXPECT_EQ("", mConfig.GetName());
    for (int channel = 0; channel < Config::kNbChannels; ++channel)
        for (int controller = 0; controller < Config::kNbControllersPerChannel; ++controller)
        {
            ASSERT_FALSE(mConfig.IsAssigned(controller, channel));
            ASSERT_EQ(-1, mConfig.GetParamId(controller, channel));
            ASSERT_FALSE(mConfig.IsRelative(controller, channel));
            ASSERT_EQ(0.0f, mConfig.GetMin(controller, channel));
            ASSERT_EQ(0.0f, mConfig.GetMax(controller, channel));
            ASSERT_EQ(kTakeoverNone, mConfig.GetTakeover(controller, channel));
        }
}

TEST_F(MidiAssignmentConfigTest, NameKeepsAtMost127Characters)
{
    const std::string longName(200, 'n');
    // The cut also shows in comparisons: the full 200-character name no longer matches, its first
    // 127 characters do.
    mConfig.SetName(longName);
    EXPECT_EQ(std::string(127, 'n'), mConfig.GetName());
    EXPECT_FALSE(mConfig.HasName(longName));
    EXPECT_TRUE(mConfig.HasName(std::string(127, 'n')));
    mConfig.SetName("Live");
    EXPECT_EQ("Live", mConfig.GetName());
    EXPECT_TRUE(mConfig.HasName("Live"));
    EXPECT_FALSE(mConfig.HasName("live"));
}

TEST_F(MidiAssignmentConfigTest, AssignGivesTheFullAbsoluteRangeAndKeepsTheTakeover)
{
    // All fields are set before Assign, which must reset the flag and the range but not the
    // takeover.
    mConfig.SetTakeover(74, 2, kTakeoverScale);
    mConfig.SetRelative(74, 2, true);
    mConfig.SetMinMax(74, 2, 0.25f, 0.5f);
    mConfig.Assign(74, 2, 7);
    EXPECT_TRUE(mConfig.IsAssigned(74, 2));
    EXPECT_EQ(7, mConfig.GetParamId(74, 2));
    EXPECT_FALSE(mConfig.IsRelative(74, 2));
    EXPECT_EQ(0.0f, mConfig.GetMin(74, 2));
    EXPECT_EQ(1.0f, mConfig.GetMax(74, 2));
    EXPECT_EQ(kTakeoverScale, mConfig.GetTakeover(74, 2));
    EXPECT_FALSE(mConfig.IsAssigned(74, 1));
    EXPECT_FALSE(mConfig.IsAssigned(75, 2));
}

TEST_F(MidiAssignmentConfigTest, UnassignKeepsTheOtherFields)
{
    mConfig.Assign(5, 0, 9);
    mConfig.SetRelative(5, 0, true);
    mConfig.SetMinMax(5, 0, Midi(10), Midi(100));
    mConfig.SetTakeover(5, 0, kTakeoverHook);
    mConfig.Unassign(5, 0);
    EXPECT_FALSE(mConfig.IsAssigned(5, 0));
    EXPECT_EQ(-1, mConfig.GetParamId(5, 0));
    EXPECT_TRUE(mConfig.IsRelative(5, 0));
    EXPECT_EQ(Midi(10), mConfig.GetMin(5, 0));
    EXPECT_EQ(Midi(100), mConfig.GetMax(5, 0));
    EXPECT_EQ(kTakeoverHook, mConfig.GetTakeover(5, 0));
}

TEST_F(MidiAssignmentConfigTest, EverySevenBitRangeEndSurvives)
{
    for (int value = 0; value <= 127; ++value)
    {
        // Both ends run in opposite directions, so from 64 on the minimum is above the maximum and
        // must be kept unswapped.
        mConfig.SetMinMax(128, 15, Midi(value), Midi(127 - value));
        EXPECT_EQ(value, NormalizedToMidiValue(mConfig.GetMin(128, 15))) << value;
        EXPECT_EQ(127 - value, NormalizedToMidiValue(mConfig.GetMax(128, 15))) << value;
        EXPECT_EQ(Midi(value), mConfig.GetMin(128, 15)) << value;
    }
}

TEST_F(MidiAssignmentConfigTest, StoredRangeEndsKeepTheLowEightBits)
{
    // -0.5 is -64, whose low 8 bits are 192; 2.5 is 318, that is 62.
    mConfig.SetMinMax(1, 0, -0.5f, 2.5f);
    EXPECT_EQ(Midi(192), mConfig.GetMin(1, 0));
    EXPECT_EQ(Midi(62), mConfig.GetMax(1, 0));
    // 0.5 * 127 = 63.5 rounds to 64 and 1.5 * 127 = 190.5 to 191; 191 fits in 8 bits and is kept
    // although it is above 127.
    mConfig.SetMinMax(1, 0, 0.5f, 1.5f);
    EXPECT_EQ(Midi(64), mConfig.GetMin(1, 0));
    EXPECT_EQ(Midi(191), mConfig.GetMax(1, 0));
}

TEST_F(MidiAssignmentConfigTest, BadIndexThrowsWithTheConfigurationTexts)
{
    const struct
    {
        // A negative number is reported under the same upper-bound expression as one that is too
        // large.
        int mController, mChannel;
        const char* mExpression;
        const char* mMessage;
    } cases[] = {
        {130, 0, "inMidiCC < kNbControllersPerChannel", "out of range CC"},
        {-1, 1, "inMidiCC < kNbControllersPerChannel", "out of range CC"},
        {0, 16, "channel < kNbChannels", "out of range channel"},
        {0, -1, "channel < kNbChannels", "out of range channel"},
    };
    for (const auto& c : cases)
    {
        // Cleared per case, so the count of 1 below speaks for this call alone.
        mLog.mLines.clear();
        EXPECT_EQ(c.mExpression, LogicErrorText([&] { mConfig.Assign(c.mController, c.mChannel, 5); }))
            << c.mController << "/" << c.mChannel;
        EXPECT_EQ(1u, mLog.Matching({"| internal", "| error", AssertionEntry(c.mExpression), c.mMessage}).size())
            << c.mController << "/" << c.mChannel;
    }
}

TEST_F(MidiAssignmentConfigTest, BadIndexWithoutThrowingTouchesNoEntry)
{
    // Must come before the calls: with these thresholds a failed check doesn't throw, so execution
    // goes on and the bad index has to be dropped.
    UseThresholds(kInternalNeverThrows);
    // -1 on channel 1 would be controller 129 of channel 0.
    mConfig.Assign(-1, 1, 5);
    mConfig.SetRelative(-1, 1, true);
    mConfig.SetTakeover(-1, 1, kTakeoverHook);
    mConfig.SetMinMax(-1, 1, 0.5f, 0.5f);
    // Unchecked, controller 130 of channel 0 would be index 130, the first entry of channel 1, and
    // channel 16 would start at 2080, one past the table.
    mConfig.Assign(130, 0, 5);
    mConfig.Assign(0, 16, 5);
    for (int channel = 0; channel < Config::kNbChannels; ++channel)
        for (int controller = 0; controller < Config::kNbControllersPerChannel; ++controller)
        {
            ASSERT_FALSE(mConfig.IsAssigned(controller, channel));
            ASSERT_FALSE(mConfig.IsRelative(controller, channel));
            ASSERT_EQ(0, mConfig.GetTakeover(controller, channel));
            ASSERT_EQ(0.0f, mConfig.GetMax(controller, channel));
        }
    EXPECT_FALSE(Config::MidiAssignmentIndex(-1, 1).has_value());
    EXPECT_FALSE(mConfig.IsAssigned(-1, 1));
    EXPECT_EQ(-1, mConfig.GetParamId(-1, 1));
    EXPECT_TRUE(mLog.mLines.empty());
}
