// The stomps' slots from the children's trailing digits, the swap of two
// slots' values and what each slot shows; the stomp cable's slots.
#include "WidgetBuild.h"

#include "widgets/patch/StompCable.h"
#include "widgets/patch/Stomps.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Three slots on parameters 20, 21 and 22 of four steps (0, 1/3, 2/3, 1
// and, read as steps, 0.25 -> 1 and 0.5 -> 2); slots 1 and 2 have two
// effects each, slot 3 none.
class StompsTest : public WidgetBuildTest
{
protected:
    StompsTest()
    {
        // The same four steps for each slot, so that a value can be handed from one slot to
        // another and keep its meaning.
        for (const std::int32_t id : {20, 21, 22})
            mModel.DeclareSteps(id, {"a", "b", "c", "d"});
    }

    static std::string Stomps(const std::string& extraChildren = "")
    {
        std::string children = R"(<multiple_params param="20"/><multiple_params param="21"/>)"
                               R"(<multiple_params param="22"/>)";
        // The slots are mixed on purpose: an effect's place within its slot is its order among the
        // children with the same digit, so slot 1 gets "Effect A1", "Effect B1" and slot 2 "Effect
        // A2", "Effect B2". "Other2" lacks the word "Effect", and 7 is beyond the three slots.
        for (const char* effect : {"Effect A1", "Effect A2", "Other2", "Effect B1", "Effect 7", "Effect B2"})
            children += std::string(R"(<smartcomponent title=")") + effect + R"(" x="0" y="0" w="10" h="10"/>)";
        return R"(<stomps title="st" x="0" y="0" w="100" h="50" nb-effects="3">)" + children + extraChildren +
               "</stomps>";
    }

    // The full name is needed because the fixture's own function Stomps() hides the class of that
    // name in here.
    Quindel::JuceQuindelLib::Stomps& Widget() const { return Get<Quindel::JuceQuindelLib::Stomps>("st"); }
    bool Shown(const std::string& name) const { return Component(name)->isVisible(); }
};

TEST_F(StompsTest, SlotsComeFromTheTrailingDigit)
{
    ASSERT_TRUE(Build(Stomps())) << ErrorMessage();
    // GetSlot counts from 1, like the digits in the names.
    ASSERT_EQ(Widget().GetSlot(1).size(), 2u);
    EXPECT_EQ(Widget().GetSlot(1)[0]->getName(), "Effect A1");
    EXPECT_EQ(Widget().GetSlot(1)[1]->getName(), "Effect B1");
    ASSERT_EQ(Widget().GetSlot(2).size(), 2u);
    EXPECT_EQ(Widget().GetSlot(2)[1]->getName(), "Effect B2");
    // A slot without effects is still a valid slot and gives an empty list.
    EXPECT_TRUE(Widget().GetSlot(3).empty());
    // Not an effect of any slot: left as the description shows it.
    EXPECT_TRUE(Shown("Effect 7"));
    EXPECT_TRUE(Shown("Other2"));
}

TEST_F(StompsTest, AHugeEffectCountKeepsTheNineSlotsADigitNames)
{
    // One digit can name slots up to 9, so larger counts add nothing. Storage for two thousand
    // million slots would be needed if the attribute were taken as it is.
    ASSERT_TRUE(Build(R"(<stomps title="st" x="0" y="0" w="100" h="50" nb-effects="2000000000" param="20">)"
                      R"(<smartcomponent title="Effect 9" x="0" y="0" w="10" h="10"/></stomps>)"))
        << ErrorMessage();
    EXPECT_EQ(Widget().GetSlot(9).size(), 1u);
}

TEST_F(StompsTest, AnEffectNameWithoutTrailingDigitFailsTheBuild)
{
    // An added child called "Effect Z" counts as an effect by its name, so the missing digit is an
    // error and it is not skipped like "Other2".
    EXPECT_FALSE(Build(Stomps(R"(<smartcomponent title="Effect Z" x="0" y="0" w="10" h="10"/>)")));
    EXPECT_EQ(ErrorMessage(), "invalid stoi argument");
}

// Slot 1 goes from 0.25 to 0.5, the value slot 2 holds, so slot 2 gets the 0.25. By then the model
// already has the new value of slot 1, so the widget must have kept the old one itself. Slot 3 is
// not involved.
TEST_F(StompsTest, TakingAnotherSlotsValueSwapsTheTwo)
{
    mModel.WriteFromOutside(20, 0.25f, false);
    mModel.WriteFromOutside(21, 0.5f, false);
    mModel.WriteFromOutside(22, 1.0f, false);
    ASSERT_TRUE(Build(Stomps())) << ErrorMessage();
    mModel.ClearJournal();
    mModel.WriteFromOutside(20, 0.5f);
    EXPECT_EQ(mModel.Value(20), 0.5f);
    EXPECT_EQ(mModel.Value(21), 0.25f);
    EXPECT_EQ(mModel.Value(22), 1.0f);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"set 21 0.25 silent"});
    // Slot 1 at step 2 has no third effect: it shows nothing.
    EXPECT_FALSE(Shown("Effect A1"));
    EXPECT_FALSE(Shown("Effect B1"));
    EXPECT_FALSE(Shown("Effect A2"));
    // Slot 2 now has 0.25, which reads as step 1: its second effect.
    EXPECT_TRUE(Shown("Effect B2"));
}

TEST_F(StompsTest, EachSlotShowsTheEffectOfItsStep)
{
    ASSERT_TRUE(Build(Stomps())) << ErrorMessage();
    // 0.25 is held by no other slot, so nothing is swapped. Slot 2 goes to step 1 and shows
    // "Effect B2", while slot 1 stays at step 0 with "Effect A1".
    mModel.WriteFromOutside(21, 0.25f);
    EXPECT_TRUE(Shown("Effect A1"));
    EXPECT_FALSE(Shown("Effect B1"));
    EXPECT_FALSE(Shown("Effect A2"));
    EXPECT_TRUE(Shown("Effect B2"));
}

TEST_F(StompsTest, ParameterChangesBeforeTheChildrenExistChangeNothing)
{
    mModel.WriteFromOutside(21, 0.5f, false);
    Quindel::JuceQuindelLib::Stomps stomps("st", &mModel, {20, 21}, 2);
    // Slot 1 takes the value of slot 2, which would cause a swap in a complete widget. Without
    // children, parameter 21 must keep its 0.5.
    mModel.WriteFromOutside(20, 0.5f);
    EXPECT_EQ(mModel.Value(21), 0.5f);
}

TEST_F(StompsTest, AttributesAreRequired)
{
    // Each description leaves out exactly one required attribute, so the message can name only
    // that one.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<stomps title="st" x="0" y="0" w="10" h="10" param="20"/>)", "Attribute (nb-effects) required not defined"},
        {R"(<stomp-cable title="sc" x="0" y="0" w="10" h="10" to-slot="2"/>)",
         "Attribute (from-slot) required not defined"},
        {R"(<stomp-cable title="sc" x="0" y="0" w="10" h="10" from-slot="2"/>)",
         "Attribute (to-slot) required not defined"},
    };
    for (const auto& [description, message] : cases)
    {
        SCOPED_TRACE(description);
        StartOver();
        EXPECT_FALSE(Build(description));
        EXPECT_EQ(ErrorMessage(), message);
    }
}

TEST_F(StompsTest, AStompCableCarriesItsSlots)
{
    ASSERT_TRUE(Build(R"(<stomp-cable title="sc" x="0" y="0" w="10" h="10" from-slot="2" to-slot="3"/>)"))
        << ErrorMessage();
    EXPECT_EQ(Get<StompCable>("sc").GetFromSlot(), 2);
    EXPECT_EQ(Get<StompCable>("sc").GetToSlot(), 3);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
