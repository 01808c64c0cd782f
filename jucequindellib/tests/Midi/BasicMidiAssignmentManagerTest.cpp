/*
 * Pins down what the process-wide MIDI assignment manager answers when no host and no
 * configuration stands behind it: fixed refusals, -1 for parameter ids and empty names. The tests
 * share that one instance, so the zero count in the last one holds as long as nothing stores a
 * configuration in it first.
 */
#include "Midi/BasicMidiAssignmentManager.h"

#include <gtest/gtest.h>

using namespace Quindel::JuceQuindelLib;

TEST(BasicMidiAssignmentManager, IsOneProcessWideInstance)
{
    BasicMidiAssignmentManager* manager = BasicMidiAssignmentManager::GetInstance();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, BasicMidiAssignmentManager::GetInstance());
}

TEST(BasicMidiAssignmentManager, AnswersWithoutAHost)
{
    const IMidiAssignmentManager& manager = *BasicMidiAssignmentManager::GetInstance();
    // 128 and 129 are the last two of a channel's 130 controller numbers, yet neither query
    // answers true here.
    EXPECT_FALSE(manager.IsAftertouch(128));
    EXPECT_FALSE(manager.IsPitchBend(129));
    EXPECT_TRUE(manager.CheckConfigDimensions(16, 130));
    EXPECT_FALSE(manager.ReservedBoolQuery());
    EXPECT_EQ(-1, manager.GetLearnModeParamId());
    EXPECT_EQ(-1, manager.GetAssignmentNotifyParamId());
    EXPECT_EQ("", manager.GetParamDisplayName(7));
}

TEST(BasicMidiAssignmentManager, StartsWithoutConfigurations)
{
    const IMidiAssignmentManager& manager = *BasicMidiAssignmentManager::GetInstance();
    EXPECT_EQ(0, manager.GetMidiConfigNb());
    EXPECT_EQ("", manager.GetCurrentConfigName());
    EXPECT_EQ("", manager.GetCurrentBaseConfigName());
}
