/*
 * Tests a selector that routes a fixed path either directly or through one effect module. A choice
 * counts as active when all its connections exist in the model, and the selector reads its value
 * from those connections, not from a stored setting. The rig logs watched connections with + when
 * added and - when removed, so the tests check the order of edits as well as the final wiring.
 */
#include "EffectMapperRig.h"

#include "mapping/ModuleSelectorMapper.h"

namespace Quindel::Processor
{
namespace
{

// Three choices on the path from instance 9 to instance 4 of program 1: direct, the chorus
// (12) and the distortion (14).
class ThreeWaySelector : public ModuleSelectorMapper
{
public:
    explicit ThreeWaySelector(corrinv::CorrinKernelProgram* model, int choices = 3) : ModuleSelectorMapper(model)
    {
        // The path's two ends are shared by all choices. An instance of -1 adds the direct choice,
        // a single connection; a module choice needs two, one into it and one out of it.
        SetPath(1, 9, 0, 4, 0);
        const int instances[] = {-1, 12, 14};
        for (int c = 0; c < choices; ++c)
            AddChoice(instances[c], instances[c] < 0 ? -1 : 0, instances[c] < 0 ? -1 : 0);
    }
    using ModuleSelectorMapper::IsChoiceActive;
};

class ModuleSelectorMapperTest : public effects_test::EffectMapperRig
{
protected:
    void SetUp() override
    {
        model.Watch("direct", 1, 9, 0, 4, 0);
        model.Watch("into 12", 1, 9, 0, 12, 0);
        model.Watch("out of 12", 1, 12, 0, 4, 0);
        model.Watch("into 14", 1, 9, 0, 14, 0);
        model.Watch("out of 14", 1, 14, 0, 4, 0);
        EffectMapperRig::SetUp();
    }
    // Fills program 1's connection list with connections no choice uses.
    void FillConnectionList()
    {
        for (int input = 2; input < 12; ++input)
            for (int source : {1, 6, 7, 24, 29, 26, 2, 3, 20, 21})
                model.AddConnection(1, source, 0, 0, 16, input, 1, 0, 0);
    }
};

TEST_F(ModuleSelectorMapperTest, ActivationAndDeactivationOrder)
{
    ThreeWaySelector selector(&model);
    // With three choices, 0.5 x 2 selects choice 1. The module's output is wired before its input,
    // and further down the input is cut before the output, so the input link does not stand alone
    // at any point here.
    selector.SetValue(0, 0.5f);
    EXPECT_EQ(model.events, (std::vector<std::string>{"-direct", "+out of 12", "+into 12"}));
    model.StartLog();
    selector.SetValue(0, 1.0f);
    EXPECT_EQ(model.events, (std::vector<std::string>{"-into 12", "-out of 12", "+out of 14", "+into 14"}));
    EXPECT_EQ(selector.GetValue(0), 1.0f);
    EXPECT_EQ(model.GetConnectionAmount(1, 14, 0, 0, 4, 0), 16384);
    EXPECT_EQ(model.GetConnectionAmount(1, 9, 0, 0, 14, 0), 16384);
}

TEST_F(ModuleSelectorMapperTest, EveryActiveChoiceIsUndoneInChoiceOrder)
{
    ThreeWaySelector selector(&model);
    model.AddConnection(1, 9, 0, 0, 14, 0, 16384, 0, 0);
    model.AddConnection(1, 14, 0, 0, 4, 0, 16384, 0, 0);
    model.StartLog();
    // Direct and distortion are both active now, and the first active choice gives the value.
    EXPECT_EQ(selector.GetValue(0), 0.0f);
    selector.SetValue(0, 0.5f);
    EXPECT_EQ(model.events, (std::vector<std::string>{"-direct", "-into 14", "-out of 14", "+out of 12", "+into 12"}));
}

TEST_F(ModuleSelectorMapperTest, HalfWiredChoiceCountsAsInactive)
{
    ThreeWaySelector selector(&model);
    model.RemoveConnection(1, 9, 0, 0, 4, 0);
    model.AddConnection(1, 9, 0, 0, 12, 0, 16384, 0, 0);
    EXPECT_FALSE(selector.IsChoiceActive(1));
    // No choice is complete, so the value falls back to 0. The write below then adds only the
    // missing link and leaves the existing one in place.
    EXPECT_EQ(selector.GetValue(0), 0.0f);
    model.StartLog();
    selector.SetValue(0, 0.5f);
    EXPECT_EQ(model.events, std::vector<std::string>{"+out of 12"});
    EXPECT_EQ(selector.GetValue(0), 0.5f);
}

TEST_F(ModuleSelectorMapperTest, AFullConnectionListLeavesTheChoiceIncomplete)
{
    ThreeWaySelector selector(&model);
    FillConnectionList();
    // A failed add proves that the list is full before the selector runs.
    ASSERT_LT(model.AddConnection(1, 25, 4, 0, 17, 2, 1, 0, 0), 0);
    selector.SetValue(0, 0.5f);
    // The direct connection made room for one of the chorus's two connections.
    EXPECT_EQ(model.events, (std::vector<std::string>{"-direct", "+out of 12"}));
    EXPECT_FALSE(selector.IsChoiceActive(1));
    EXPECT_EQ(selector.GetValue(0), 0.0f);
}

TEST_F(ModuleSelectorMapperTest, ASingleChoiceReadsZero)
{
    ThreeWaySelector selector(&model, 1);
    selector.SetValue(0, 1.0f);
    EXPECT_TRUE(model.events.empty());
    EXPECT_EQ(selector.GetValue(0), 0.0f);
}

TEST_F(ModuleSelectorMapperTest, NoChoicesIgnoreEveryValue)
{
    ThreeWaySelector selector(&model, 0);
    for (float v : effects_test::HostileValues())
        selector.SetValue(0, v);
    EXPECT_TRUE(model.posted.empty());
    EXPECT_EQ(selector.GetValue(0), 0.0f);
}

TEST_F(ModuleSelectorMapperTest, ChoicesBeyondSixteenAreNotKept)
{
    ThreeWaySelector selector(&model, 1);
    for (int c = 1; c < 20; ++c)
        selector.AddChoice(12, 0, 0);
    // Value 1 picks choice 15, the last one kept, and wires the chorus.
    selector.SetValue(0, 1.0f);
    EXPECT_TRUE(selector.IsChoiceActive(15));
    // Choices 1 to 15 all name the same module, so the first match, 1, is read back over 15
    // intervals; keeping all 20 choices would give 1/19.
    EXPECT_EQ(selector.GetValue(0), 1.0f / 15.0f);
}

} // namespace
} // namespace Quindel::Processor
