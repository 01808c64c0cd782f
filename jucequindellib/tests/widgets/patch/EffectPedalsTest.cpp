// The effect pedals: the cable components made from the images and their
// places, which of them show for a chain, slot exclusivity and resizes.
#include "WidgetBuild.h"

#include "widgets/patch/EffectPedals.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Parameters: 10 the direct switch, 11 the main pedal, 12 ... 15 the four
// slots, whose step 0 is the empty slot. A 1000 x 200 widget with a slot
// width of 100, its first pedal at (0, 50, 40, 40) and five numbered images
// of each kind, one per position (four links).
class EffectPedalsTest : public WidgetBuildTest
{
protected:
    // WritePng runs before a test calls Build, so the image files are there when the widget asks
    // for them. Each kind of image has a width of its own (in 10, out 12, direct 14, link 16,
    // nostomp 18, nostompdirect 20), which lets a test tell from a cable's width which image it
    // was made from.
    EffectPedalsTest()
    {
        // Values are step / (steps - 1): the switch takes 0 and 1, the main pedal 0, 0.5 and 1,
        // and a slot 0, 0.25, 0.5, 0.75 and 1.
        mModel.DeclareSteps(10, {"off", "on"});
        mModel.DeclareSteps(11, {"none", "pedal 1", "pedal 2"});
        for (const std::int32_t id : {12, 13, 14, 15})
            mModel.DeclareSteps(id, {"empty", "fx1", "fx2", "fx3", "fx4"});
        // The one incoming image serves every position: "In Cable 0" and "In Cable 3" both come
        // out 10 x 30.
        WritePng(mWidgets.PathOf("c/in1.png"), 10, 30, juce::Colours::red);
        for (int i = 1; i <= 5; ++i)
        {
            WritePng(mWidgets.PathOf("c/out" + std::to_string(i) + ".png"), 12, 8, juce::Colours::red);
            WritePng(mWidgets.PathOf("c/direct" + std::to_string(i) + ".png"), 14, 6, juce::Colours::red);
        }
        for (int i = 1; i <= 4; ++i)
            WritePng(mWidgets.PathOf("c/link" + std::to_string(i) + ".png"), 16, 4, juce::Colours::red);
        WritePng(mWidgets.PathOf("c/nostomp.png"), 18, 2, juce::Colours::red);
        WritePng(mWidgets.PathOf("c/nostompdirect.png"), 20, 2, juce::Colours::red);
    }

    // The attributes are a parameter so that a test can drop or spoil nb-slots and slot-width
    // while the rest of the description stays valid.
    static std::string Pedals(const std::string& attributes = R"(nb-slots="5" slot-width="100")")
    {
        std::string children;
        // The order of the ids gives them their roles: first the direct switch, then the main
        // pedal, then the slots from 1 to 4.
        for (const std::int32_t id : {10, 11, 12, 13, 14, 15})
            children += R"(<multiple_params param=")" + std::to_string(id) + R"("/>)";
        // The order here is the step order of parameter 11: value 1.0 is step 2 and shows the
        // third of them, "Pedal C".
        for (const char* pedal : {"Pedal A", "Pedal B", "Pedal C"})
            children += std::string(R"(<smartcomponent title=")") + pedal + R"(" x="0" y="50" w="40" h="40"/>)";
        // "Effect 0" belongs to the empty step, so a slot's step is also the index into
        // GetEffects().
        for (int effect = 0; effect <= 4; ++effect)
            children +=
                R"(<smartcomponent title="Effect )" + std::to_string(effect) + R"(" x="0" y="100" w="30" h="30"/>)";
        // This title holds both "Effect" and "Pedal", to pin down which of the two lists such a
        // child joins.
        children += R"(<smartcomponent title="Effect Pedal D" x="0" y="50" w="40" h="40"/>)";
        return R"(<effect-pedals title="fx" x="0" y="0" w="1000" h="200" check-bounds="0" cable-in-img-path="c/in" )"
               R"(cable-out-img-path="c/out" cable-direct-out-img-path="c/direct" cable-link-img-path="c/link" )"
               R"(cable-nostomp-img-path="c/nostomp" cable-nostomp-direct-img-path="c/nostompdirect" )" +
               attributes + ">" + children + "</effect-pedals>";
    }

    EffectPedals& Widget() const { return Get<EffectPedals>("fx"); }

    // The shown cable components in child order, "name:width".
    std::vector<std::string> ShownCables() const
    {
        std::vector<std::string> shown;
        for (unsigned index = 0; index < Widget().GetChildCount(); ++index)
        {
            // Pedals and effects are children of the same widget, hence the filter on "Cable", a
            // word none of their titles holds.
            const DeclarativeUI::SmartComponent* child = Widget().GetChildAt(index);
            const std::string name = child->getName().toStdString();
            if (child->isVisible() && name.find("Cable") != std::string::npos)
                shown.push_back(name + ":" + std::to_string(child->getWidth()));
        }
        return shown;
    }

    // The values are written one by one in the given order, so the widget passes through the
    // chains in between; only the last one is compared.
    void SetSteps(const std::vector<std::pair<std::int32_t, float>>& values)
    {
        for (const auto& [id, value] : values)
            mModel.WriteFromOutside(id, value);
    }
};

TEST_F(EffectPedalsTest, CablesAreMadeFromTheImagesAtTheirPlaces)
{
    ASSERT_TRUE(Build(Pedals())) << ErrorMessage();
    // Incoming cables stand at position * 100, so number 3 is at 300. Links start 10 to the left
    // of the position they leave: 2 * 100 - 10 = 190. Incoming and link cables keep the size of
    // their image, while the out and no-stomp cables are 20 wider and 10 taller: the 12 x 8 out
    // image gives 32 x 18, the 18 x 2 no-stomp image 38 x 12.
    struct Case
    {
        const char* mName;
        juce::Rectangle<int> mBounds;
    };
    // S = 100, R = 40, T = 50.
    const Case cases[] = {
        {"In Cable 0", {0, 36, 10, 30}},
        {"In Cable 3", {300, 36, 10, 30}},
        {"Link Cable 0 to 1", {-10, 25, 16, 4}},
        {"Link Cable 2 to 4", {190, 25, 16, 4}},
        {"Out Cable 2", {-10, 5, 32, 18}},
        {"No Stomp Cable", {361, 48, 38, 12}},
        {"No Stomp Direct Cable", {358, 48, 40, 12}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        const DeclarativeUI::SmartComponent* cable = Widget().GetChild(test.mName, false);
        ASSERT_NE(cable, nullptr);
        EXPECT_EQ(cable->getBounds(), test.mBounds);
    }
    // Position 0 is the main pedal and 1 to 4 are the slots, so no link can lead to a position 5.
    EXPECT_EQ(Widget().GetChild("Link Cable 4 to 5", false), nullptr);
    // Sorted by name: one with both marks is a pedal.
    EXPECT_EQ(Widget().GetPedals().size(), 4u);
    // "Effect Pedal D" counts as the fourth pedal, which leaves exactly "Effect 0" to "Effect 4"
    // as effects.
    EXPECT_EQ(Widget().GetPedals().back()->getName(), "Effect Pedal D");
    EXPECT_EQ(Widget().GetEffects().size(), 5u);
}

TEST_F(EffectPedalsTest, TheShownCablesFollowTheChain)
{
    struct Case
    {
        const char* mChain;
        std::vector<std::pair<std::int32_t, float>> mValues;
        std::vector<std::string> mShown;
    };
    // The incoming cable stands at the first used position, the outgoing one at the last, and
    // links join used neighbours across empty slots. Parameters 13 and 15 are slots 2 and 4, so
    // with the main pedal the positions are 0, 2 and 4 and the links "0 to 2" and "2 to 4".
    // Parameter 10 picks the out image: at 1 the cable is 12 + 20 = 32 wide, at 0 it is 14 + 20 =
    // 34 from the direct image. With nothing in the chain a single no-stomp cable shows, and its
    // image follows the same switch.
    const Case cases[] = {
        {"nothing", {}, {"No Stomp Direct Cable:40"}},
        {"direct only", {{10, 1.0f}}, {"No Stomp Cable:38"}},
        {"pedal, slots 2 and 4, direct",
         {{10, 1.0f}, {11, 0.5f}, {13, 0.25f}, {15, 0.5f}},
         {"In Cable 0:10", "Link Cable 0 to 2:16", "Link Cable 2 to 4:16", "Out Cable 4:32"}},
        {"pedal, slots 2 and 4",
         {{11, 0.5f}, {13, 0.25f}, {15, 0.5f}},
         {"In Cable 0:10", "Link Cable 0 to 2:16", "Link Cable 2 to 4:16", "Out Cable 4:34"}},
        {"slot 3 alone", {{14, 1.0f}}, {"In Cable 3:10", "Out Cable 3:34"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mChain);
        // The model is shared by all cases, so the values of the case before must go first;
        // otherwise slot 4 would still be filled in "slot 3 alone".
        for (const std::int32_t id : {10, 11, 12, 13, 14, 15})
            mModel.WriteFromOutside(id, 0.0f, false);
        StartOver();
        ASSERT_TRUE(Build(Pedals())) << ErrorMessage();
        SetSteps(test.mValues);
        EXPECT_EQ(ShownCables(), test.mShown);
    }
}

// 0.5 is step 2 of a slot. Slot 3 holds effect 2 until slot 1 asks for it; the newer request wins
// and the older slot is written back to 0.
TEST_F(EffectPedalsTest, AnEffectStandsInOneSlotAtMost)
{
    ASSERT_TRUE(Build(Pedals())) << ErrorMessage();
    mModel.WriteFromOutside(14, 0.5f);
    // Emptied here so that the journal below holds only what the widget itself writes in answer to
    // the next change.
    mModel.ClearJournal();
    mModel.WriteFromOutside(12, 0.5f);
    EXPECT_EQ(mModel.Value(14), 0.0f);
    EXPECT_EQ(mModel.Journal(), std::vector<std::string>{"set 14 0 silent"});
    const std::vector<DeclarativeUI::SmartComponent*>& effects = Widget().GetEffects();
    EXPECT_TRUE(effects[2]->isVisible());
    // Effects stand 10 to the right of their position: 1 * 100 + 10 = 110 for slot 1.
    EXPECT_EQ(effects[2]->getX(), 110);
    EXPECT_EQ(ShownCables(), (std::vector<std::string>{"In Cable 1:10", "Out Cable 1:34"}));
}

TEST_F(EffectPedalsTest, TheMainPedalAndTheEffectsShowAtTheirSlots)
{
    ASSERT_TRUE(Build(Pedals())) << ErrorMessage();
    mModel.WriteFromOutside(11, 1.0f);
    mModel.WriteFromOutside(13, 0.25f);
    // Slot 4 at 1.0 is step 4, so "Effect 4" goes to 4 * 100 + 10 = 410; slot 2 at 0.25 is step 1
    // and puts "Effect 1" at 210.
    mModel.WriteFromOutside(15, 1.0f);
    const std::vector<DeclarativeUI::SmartComponent*>& pedals = Widget().GetPedals();
    EXPECT_FALSE(pedals[1]->isVisible());
    EXPECT_TRUE(pedals[2]->isVisible());
    const std::vector<DeclarativeUI::SmartComponent*>& effects = Widget().GetEffects();
    EXPECT_TRUE(effects[1]->isVisible());
    EXPECT_EQ(effects[1]->getX(), 210);
    EXPECT_TRUE(effects[4]->isVisible());
    EXPECT_EQ(effects[4]->getX(), 410);
    // The slots at step 0 show the empty effect, all of them at one place.
    EXPECT_TRUE(effects[0]->isVisible());
}

TEST_F(EffectPedalsTest, HalvingTheWidthHalvesTheSlotDistances)
{
    ASSERT_TRUE(Build(Pedals())) << ErrorMessage();
    mModel.WriteFromOutside(12, 0.25f);
    mModel.WriteFromOutside(13, 0.5f);
    const std::vector<DeclarativeUI::SmartComponent*>& effects = Widget().GetEffects();
    EXPECT_EQ(effects[2]->getX() - effects[1]->getX(), 100);
    // Only the slot distance shrinks, from 100 to 50, and the offset of 10 stays: slot 1 moves
    // from 110 to 50 + 10 = 60, slot 2 from 210 to 110.
    Widget().setSize(500, 200);
    EXPECT_EQ(effects[1]->getX(), 60);
    EXPECT_EQ(effects[2]->getX() - effects[1]->getX(), 50);
    EXPECT_EQ(Widget().GetChild("In Cable 3", false)->getX(), 150);
}

TEST_F(EffectPedalsTest, ParameterChangesBeforeTheChildrenExistChangeNothing)
{
    // Made directly instead of through Build, so the widget has its parameters but no pedals,
    // effects or cables yet. With children, two slots at the same step would empty the first one;
    // here both keep 0.5.
    EffectPedals pedals("fx", &mModel, {10, 11, 12, 13}, EffectPedalsAttributes{});
    mModel.WriteFromOutside(12, 0.5f);
    mModel.WriteFromOutside(13, 0.5f);
    EXPECT_EQ(mModel.Value(12), 0.5f);
    EXPECT_TRUE(pedals.GetActivePositions().empty());
}

// The number of images is bounded by the positions the parameters give, not by nb-slots. A loop
// over the attribute would run two thousand million times here.
TEST_F(EffectPedalsTest, AHugeSlotCountMakesOnlyTheImagesThePositionsUse)
{
    ASSERT_TRUE(Build(Pedals(R"(nb-slots="2000000000" slot-width="100")"))) << ErrorMessage();
    EXPECT_EQ(Widget().GetChild("Out Cable 4", false)->getWidth(), 32);
    EXPECT_EQ(Widget().GetChild("Link Cable 0 to 4", false)->getWidth(), 16);
}

TEST_F(EffectPedalsTest, BadAttributesFailTheBuild)
{
    // The messages are compared word for word. The first two cases each leave out one required
    // attribute, the third gives a count that is no number.
    const std::pair<const char*, const char*> cases[] = {
        {R"(slot-width="100")", "Attribute (nb-slots) required not defined"},
        {R"(nb-slots="5")", "Attribute (slot-width) required not defined"},
        {R"(nb-slots="four" slot-width="100")", "invalid stoi argument"},
    };
    for (const auto& [attributes, message] : cases)
    {
        SCOPED_TRACE(attributes);
        StartOver();
        EXPECT_FALSE(Build(Pedals(attributes)));
        EXPECT_EQ(ErrorMessage(), message);
    }
    // A lone direct switch, with no main pedal and no slot, is refused by the constructor itself.
    EXPECT_THROW(EffectPedals("fx", &mModel, {10}, EffectPedalsAttributes{}), CException);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
