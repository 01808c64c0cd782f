/*
 * Exercises the list of MIDI controller assignment configurations held by MidiConfigManager:
 * storing, finding, selecting, editing and deleting them by name. A name resolves to the first
 * entry that holds it, and a failed lookup yields a shared empty configuration instead of an
 * error. Edits go to the current configuration and create an unnamed one when the manager has
 * none. Several tests arm the takeover state after selecting a configuration and then check
 * whether the next operation cleared it. Expected parameter ids often come from controller 1 on
 * channel 0, the slot MakeConfig fills.
 */
#include "Midi/MidiConfigManager.h"

#include "MidiManagerFixture.h"
#include "Preferences/MidiValueConversions.h"
#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Names = std::vector<std::string>;

// Where the current configuration drives the parameter, as "controller/channel".
std::string Found(const MidiConfigManager& manager, int paramId)
{
    // Starting from 0/0 keeps the two outcomes apart: a failed search has to write -1 into both
    // outputs to give "-1/-1".
    int controller = 0;
    int channel = 0;
    manager.FindAssignment(paramId, controller, channel);
    return std::to_string(controller) + "/" + std::to_string(channel);
}

// Empty on purpose: it gives these tests their own suite name, while the manager, the log and the
// helpers come from MidiManagerTest.
class MidiConfigManagerTest : public MidiManagerTest
{
};
} // namespace

TEST_F(MidiConfigManagerTest, NewManagerHasNoConfiguration)
{
    EXPECT_EQ(0, mManager.GetMidiConfigNb());
    EXPECT_EQ(Names{}, mManager.GetConfigNames());
    EXPECT_EQ("", mManager.GetCurrentConfigName());
    EXPECT_EQ("", mManager.GetCurrentBaseConfigName());
    EXPECT_FALSE(mManager.HasConfig(""));
    const MidiAssignmentConfig& current = mManager.GetCurrentConfig();
    EXPECT_EQ("", current.GetName());
    // Comparing addresses shows that an unknown name, the current selection and the base selection
    // all resolve to one and the same fallback object, not to equal copies.
    EXPECT_EQ(&current, &mManager.GetConfig("anything"));
    EXPECT_EQ(&current, &mManager.GetCurrentBaseConfig());
    for (int channel = 0; channel < MidiAssignmentConfig::kNbChannels; ++channel)
        for (int controller = 0; controller < MidiAssignmentConfig::kNbControllersPerChannel; ++controller)
            ASSERT_FALSE(current.IsAssigned(controller, channel));
    EXPECT_EQ("-1/-1", Found(mManager, 7));
    // An unassigned entry counts as parameter -1.
    EXPECT_EQ("0/0", Found(mManager, -1));
}

TEST_F(MidiConfigManagerTest, FirstAssignmentCreatesTheUnnamedConfiguration)
{
    // The threshold has to be in place before the edit, because the log entry checked at the end
    // is written during SetMIDICCAssigned.
    UseThresholds("midi info\n");
    EXPECT_TRUE(mManager.SetMIDICCAssigned(7, 74, 0));
    EXPECT_EQ(Names{""}, mManager.GetConfigNames());
    EXPECT_EQ("", mManager.GetCurrentConfigName());
    // Fetched after the edit: before it there is no configuration, so the reference would be to
    // the empty fallback.
    const MidiAssignmentConfig& current = mManager.GetCurrentConfig();
    EXPECT_EQ(7, current.GetParamId(74, 0));
    // A new assignment starts with the full range 0 to 1 in absolute mode.
    EXPECT_EQ(0.0f, current.GetMin(74, 0));
    EXPECT_EQ(1.0f, current.GetMax(74, 0));
    EXPECT_FALSE(current.IsRelative(74, 0));
    EXPECT_EQ("74/0", Found(mManager, 7));
    EXPECT_EQ(1u, mLog.Matching({"| midi", "| info", "| MidiConfigManager::SetMIDICCAssigned [CC 74,Ch0]\n"}).size());
}

TEST_F(MidiConfigManagerTest, EditsInARowStayInOneConfiguration)
{
    EXPECT_TRUE(mManager.SetMIDICCAssigned(7, 74, 0));
    EXPECT_TRUE(mManager.SetMIDICCAssigned(8, 75, 1));
    mManager.SetRelative(true, 75, 1);
    EXPECT_EQ(Names{""}, mManager.GetConfigNames());
    const MidiAssignmentConfig& current = mManager.GetCurrentConfig();
    EXPECT_EQ(7, current.GetParamId(74, 0));
    EXPECT_EQ(8, current.GetParamId(75, 1));
    EXPECT_TRUE(current.IsRelative(75, 1));
    EXPECT_FALSE(current.IsRelative(74, 0));
}

TEST_F(MidiConfigManagerTest, EditsChangeOnlyTheCurrentConfiguration)
{
    StoreConfigs({"A", "B", "C"});
    mManager.SetCurrentConfig("B");
    EXPECT_TRUE(mManager.SetMIDICCAssigned(9, 20, 3));
    mManager.SetRelative(true, 1, 0);
    // The extra parentheses stop the preprocessor from splitting the braced list into separate
    // macro arguments at its commas.
    EXPECT_EQ((Names{"A", "B", "C"}), mManager.GetConfigNames());
    EXPECT_EQ(9, mManager.GetConfig("B").GetParamId(20, 3));
    EXPECT_TRUE(mManager.GetConfig("B").IsRelative(1, 0));
    // Making the entry relative leaves its parameter alone: B is the second stored configuration,
    // so its controller 1 still drives parameter 2.
    EXPECT_EQ(2, mManager.GetConfig("B").GetParamId(1, 0));
    for (const char* other : {"A", "C"})
    {
        EXPECT_EQ(-1, mManager.GetConfig(other).GetParamId(20, 3)) << other;
        EXPECT_FALSE(mManager.GetConfig(other).IsRelative(1, 0)) << other;
    }
}

TEST_F(MidiConfigManagerTest, AssigningAControllerReplacesItsParameterOnly)
{
    mManager.SetMIDICCAssigned(7, 74, 0);
    // One parameter may sit on several controllers; this second assignment does not release
    // controller 74.
    mManager.SetMIDICCAssigned(7, 10, 2);
    mManager.SetMIDICCAssigned(8, 74, 0);
    const MidiAssignmentConfig& current = mManager.GetCurrentConfig();
    EXPECT_EQ(8, current.GetParamId(74, 0));
    EXPECT_EQ(7, current.GetParamId(10, 2));
    // The search met 74/0 first while it drove parameter 7; now that it drives 8, the remaining
    // 10/2 is found.
    EXPECT_EQ("10/2", Found(mManager, 7));
}

TEST_F(MidiConfigManagerTest, UnassignRemovesTheFirstAssignmentInChannelOrder)
{
    mManager.SetMIDICCAssigned(7, 5, 1);
    mManager.SetMIDICCAssigned(7, 100, 0);
    // Channels are scanned in the outer order, so 100/0 comes before 5/1 although it was assigned
    // later and has the higher controller number.
    EXPECT_EQ("100/0", Found(mManager, 7));
    // Controller -1 means unassign: the entry FindAssignment would report is cleared, one per
    // call.
    EXPECT_TRUE(mManager.SetMIDICCAssigned(7, -1, -1));
    EXPECT_FALSE(mManager.GetCurrentConfig().IsAssigned(100, 0));
    EXPECT_EQ(7, mManager.GetCurrentConfig().GetParamId(5, 1));
    // With controller -1 the channel plays no part in the choice: 9 is passed, yet the entry on
    // channel 1 is removed.
    EXPECT_TRUE(mManager.SetMIDICCAssigned(7, -1, 9));
    EXPECT_EQ("-1/-1", Found(mManager, 7));
    // Nothing is left to remove, so the call returns false, but the emptied configuration stays in
    // the list.
    EXPECT_FALSE(mManager.SetMIDICCAssigned(7, -1, -1));
    EXPECT_EQ(Names{""}, mManager.GetConfigNames());
}

TEST_F(MidiConfigManagerTest, UnassignOfNothingStoresNothing)
{
    EXPECT_FALSE(mManager.SetMIDICCAssigned(7, -1, -1));
    // A failed unassign must not create the unnamed configuration that a first assignment would.
    EXPECT_EQ(0, mManager.GetMidiConfigNb());
}

TEST_F(MidiConfigManagerTest, StoringUnderAnExistingNameReplacesInPlace)
{
    StoreConfigs({"A", "B", "C"});
    mManager.StoreConfig("B", MakeConfig("B", 9));
    EXPECT_EQ((Names{"A", "B", "C"}), mManager.GetConfigNames());
    EXPECT_EQ(9, mManager.GetConfig("B").GetParamId(1, 0));
    // The whole configuration is replaced, its name included.
    mManager.StoreConfig("B", MakeConfig("X", 10));
    EXPECT_EQ((Names{"A", "X", "C"}), mManager.GetConfigNames());
    // The result is a zero-based position in the list passed in, here the second element.
    EXPECT_EQ(1, mManager.FindConfig("X", {MakeConfig("Y", 1), MakeConfig("X", 2)}));
}

TEST_F(MidiConfigManagerTest, LookupsFindTheFirstConfigurationOfAName)
{
    mManager.StoreConfig("A", MakeConfig("A", 1));
    // Not found under "B", so appended under the name it holds.
    mManager.StoreConfig("B", MakeConfig("A", 2));
    EXPECT_EQ((Names{"A", "A"}), mManager.GetConfigNames());
    EXPECT_EQ(1, mManager.GetConfig("A").GetParamId(1, 0));
    EXPECT_TRUE(mManager.HasConfig("A"));
    EXPECT_FALSE(mManager.HasConfig("B"));
    EXPECT_FALSE(mManager.HasConfig("a"));
    // The unsuccessful lookup gives the empty fallback, whose entries read as parameter -1.
    EXPECT_EQ(-1, mManager.GetConfig("B").GetParamId(1, 0));
    EXPECT_FALSE(mManager.HasBaseConfig("A"));
}

TEST_F(MidiConfigManagerTest, NameLookupsFollowReplacementsUnderOtherNamesAndDeletions)
{
    // The steps run in order on one manager, so each row's expectations build on the list left by
    // the rows before it. For example, the first row leaves A=1, B=2, A=3; replacing the first A
    // with X=4 makes the name A resolve to the later entry, 3.
    const struct
    {
        std::function<void(MidiConfigManager&)> mStep;
        Names mNames;
        // The parameter of controller 1 in the configuration a name finds.
        std::vector<std::pair<const char*, int>> mFound;
    } steps[] = {
        {[](MidiConfigManager& m)
         {
             m.StoreConfig("A", MakeConfig("A", 1));
             m.StoreConfig("B", MakeConfig("B", 2));
             m.StoreConfig("Z", MakeConfig("A", 3));
         },
         {"A", "B", "A"},
         {{"A", 1}, {"B", 2}, {"Z", -1}}},
        {[](MidiConfigManager& m) { m.StoreConfig("A", MakeConfig("X", 4)); }, {"X", "B", "A"}, {{"A", 3}, {"X", 4}}},
        {[](MidiConfigManager& m) { m.StoreConfig("B", MakeConfig("X", 5)); }, {"X", "X", "A"}, {{"X", 4}, {"B", -1}}},
        {[](MidiConfigManager& m) { m.DeleteConfig("X"); }, {"X", "A"}, {{"X", 5}, {"A", 3}}},
        {[](MidiConfigManager& m) { m.DeleteConfig("X"); }, {"A"}, {{"A", 3}, {"X", -1}}},
        {[](MidiConfigManager& m)
         {
             // Q is unknown, so B=6 is appended after A. The next store finds A at the front and
             // replaces it with B=7, which is why B then resolves to 7 and not 6.
             m.StoreConfig("Q", MakeConfig("B", 6));
             m.StoreConfig("A", MakeConfig("B", 7));
         },
         {"B", "B"},
         {{"B", 7}, {"A", -1}}},
    };
    int step = 0;
    for (const auto& s : steps)
    {
        s.mStep(mManager);
        EXPECT_EQ(s.mNames, mManager.GetConfigNames()) << step;
        for (const auto& [name, paramId] : s.mFound)
        {
            EXPECT_EQ(paramId, mManager.GetConfig(name).GetParamId(1, 0)) << step << " " << name;
            EXPECT_EQ(paramId != -1, mManager.HasConfig(name)) << step << " " << name;
        }
        ++step;
    }
}

TEST_F(MidiConfigManagerTest, DeletingTheCurrentConfigurationSelectsANeighbour)
{
    // Deleting B from A, B, C leaves the selection at the same position, now C, and keeps takeover
    // armed. Deleting C leaves no entry at that position, so the selection steps back to B and
    // takeover is reset. Deleting another entry or an unknown name changes neither.
    const struct
    {
        const char* mCurrent;
        const char* mDeleted;
        Names mNames;
        const char* mNewCurrent;
        bool mTakeoverReset;
    } cases[] = {
        {"B", "B", {"A", "C"}, "C", false},     {"C", "C", {"A", "B"}, "B", true},
        {"A", "B", {"A", "C"}, "A", false},     {"A", "Z", {"A", "B", "C"}, "A", false},
        {"C", "", {"A", "B", "C"}, "C", false},
    };
    for (const auto& c : cases)
    {
        // Each case deletes from the list, so it needs a fresh manager.
        mManager = MidiConfigManager();
        StoreConfigs({"A", "B", "C"});
        mManager.SetCurrentConfig(c.mCurrent);
        // Armed after the selection, since selecting a different name would itself reset takeover.
        ArmTakeover();
        mManager.DeleteConfig(c.mDeleted);
        EXPECT_EQ(c.mNames, mManager.GetConfigNames()) << c.mDeleted;
        EXPECT_EQ(c.mNewCurrent, mManager.GetCurrentConfigName()) << c.mDeleted;
        EXPECT_EQ(!c.mTakeoverReset, IsTakeoverArmed()) << c.mDeleted;
    }
}

TEST_F(MidiConfigManagerTest, EditsAfterDeletingTheLastConfigurationKeepTheirConfiguration)
{
    StoreConfigs({"A", "B"});
    mManager.SetCurrentConfig("B");
    mManager.DeleteConfig("B");
    // The selection has moved back to A, so these edits must land there and not create an unnamed
    // configuration.
    mManager.SetMIDICCAssigned(7, 74, 0);
    mManager.SetMIDICCAssigned(8, 75, 0);
    EXPECT_EQ(Names{"A"}, mManager.GetConfigNames());
    EXPECT_EQ(7, mManager.GetConfig("A").GetParamId(74, 0));
    EXPECT_EQ(8, mManager.GetConfig("A").GetParamId(75, 0));
    EXPECT_EQ(1, mManager.GetConfig("A").GetParamId(1, 0));

    mManager.DeleteConfig("A");
    EXPECT_EQ("", mManager.GetCurrentConfigName());
    EXPECT_EQ(0, mManager.GetMidiConfigNb());
}

TEST_F(MidiConfigManagerTest, SelectingAConfigurationResetsTakeoverOnlyWhenTheNameChanges)
{
    StoreConfigs({"A", "B"});
    // The requested name is compared with the current one, not with the outcome of the lookup.
    // Going from "" to the unknown "Z" therefore resets takeover although the current name is ""
    // before and after.
    const struct
    {
        const char* mFrom;
        const char* mTo;
        const char* mCurrent;
        bool mReset;
    } cases[] = {
        {"A", "B", "B", true}, {"A", "A", "A", false}, {"A", "Z", "", true}, {"", "", "", false}, {"", "Z", "", true},
    };
    for (const auto& c : cases)
    {
        mManager.SetCurrentConfig(c.mFrom);
        ArmTakeover();
        mManager.SetCurrentConfig(c.mTo);
        EXPECT_EQ(c.mCurrent, mManager.GetCurrentConfigName()) << c.mFrom << "->" << c.mTo;
        EXPECT_EQ(!c.mReset, IsTakeoverArmed()) << c.mFrom << "->" << c.mTo;
    }
}

TEST_F(MidiConfigManagerTest, UnknownBaseConfigurationLeavesNoBaseName)
{
    ArmTakeover();
    // The base name is already empty, so this is no change and takeover stays armed; "Base"
    // differs and resets it even though no such configuration exists.
    mManager.SetCurrentBaseConfig("");
    EXPECT_TRUE(IsTakeoverArmed());
    ArmTakeover();
    mManager.SetCurrentBaseConfig("Base");
    EXPECT_EQ("", mManager.GetCurrentBaseConfigName());
    EXPECT_FALSE(IsTakeoverArmed());
}

TEST_F(MidiConfigManagerTest, AssignmentInfoOfAnAssignedController)
{
    MidiAssignmentConfig config = MakeConfig("Live", 7);
    config.SetMinMax(1, 0, 0.25f, 0.75f);
    config.SetRelative(1, 0, true);
    config.SetTakeover(1, 0, kTakeoverScale);
    mManager.StoreConfig("Live", config);
    mManager.SetCurrentConfig("Live");
    int paramId = 0, takeover = 0;
    float min = 0.0f, max = 0.0f;
    bool relative = false;
    // No base configuration is stored, yet both passes expect the same values: an assignment in
    // the current configuration is used even when the base is asked for.
    for (const bool useBase : {false, true})
    {
        mManager.GetAssignmentInfo(1, 0, paramId, min, max, relative, takeover, useBase);
        EXPECT_EQ(7, paramId);
        // Limits come back on the 7-bit MIDI scale: 0.25 * 127 = 31.75 gives 32, and 0.75 * 127 =
        // 95.25 gives 95.
        EXPECT_EQ(MidiValueToNormalized(32), min);
        EXPECT_EQ(MidiValueToNormalized(95), max);
        EXPECT_TRUE(relative);
        EXPECT_EQ(kTakeoverScale, takeover);
    }
}

TEST_F(MidiConfigManagerTest, AssignmentInfoOfAnUnassignedController)
{
    mManager.SetMIDICCAssigned(7, 1, 0);
    // The outputs start with values other than the expected ones, so an output left unwritten
    // would fail the test.
    int paramId = 0, takeover = 5;
    float min = 0.5f, max = 0.5f;
    bool relative = true;
    mManager.GetAssignmentInfo(2, 0, paramId, min, max, relative, takeover, false);
    EXPECT_EQ(-1, paramId);
    EXPECT_EQ(0.0f, min);
    EXPECT_EQ(1.0f, max);
    EXPECT_FALSE(relative);
    EXPECT_EQ(0, takeover);
    // The base list is empty, so the entry comes from the all-zero fallback.
    mManager.GetAssignmentInfo(2, 0, paramId, min, max, relative, takeover, true);
    EXPECT_EQ(-1, paramId);
    EXPECT_EQ(0.0f, min);
    EXPECT_EQ(0.0f, max);
}

TEST(MidiConfigManagerLookup, AnIndexPastTheEndCountsAsNotFound)
{
    // Replaces the virtual lookup with one that returns an index beyond the list, 3 for an empty
    // list, to check that callers test the upper bound as well as -1.
    struct PastTheEnd : MidiConfigManager
    {
        int FindConfig(const std::string& name, const ConfigList& list) const override
        {
            return static_cast<int>(list.size()) + 3;
        }
    } manager;
    manager.StoreConfig("A", MakeConfig("A", 1));
    manager.StoreConfig("A", MakeConfig("A", 2));
    // Both stores count as not found, so the second appends a duplicate A instead of replacing the
    // first.
    EXPECT_EQ(2, manager.GetMidiConfigNb());
    EXPECT_EQ("", manager.GetConfig("A").GetName());
    EXPECT_FALSE(manager.GetConfig("A").IsAssigned(1, 0));
    EXPECT_FALSE(manager.HasConfig("A"));
    // An index out of range must erase nothing.
    manager.DeleteConfig("A");
    EXPECT_EQ(2, manager.GetMidiConfigNb());
}
