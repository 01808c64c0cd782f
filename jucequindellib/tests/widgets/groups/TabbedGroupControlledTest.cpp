/*
 * Ties a tabbed group to a discrete parameter in the default model's table and checks both
 * directions: a parameter change moves the page, and a click or a parameter slot writes the step
 * and shows its page. The table is a singleton, so the fixture discards it before and after each
 * test. Within a test, Declare comes before BuildBound, which resolves the parameter by name. The
 * built components belong to mBound and not to the base fixture's builder, so the tests look them
 * up with the Bound helpers.
 */
#include "TabbedGroupTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Midi/BasicMidiAssignmentManager.h"
#include "widgets/groups/TabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr std::int32_t kTabParameter = 7;

// Tabbed groups bound to a declared discrete parameter of the default model.
class TabbedGroupControlledTest : public TabbedGroupTest
{
protected:
    TabbedGroupControlledTest()
    {
        // Starts from fresh singletons, so that parameters declared by an earlier test cannot leak
        // into this one.
        CSingleton<BasicParametersDescriptors>::Kill();
        CSingleton<BasicMidiAssignmentManager>::Kill();
    }

    ~TabbedGroupControlledTest() override
    {
        // The builder goes first, while the table its groups are bound to still exists.
        mBound.reset();
        CSingleton<BasicParametersDescriptors>::Kill();
        CSingleton<BasicMidiAssignmentManager>::Kill();
    }

    static BasicParametersDescriptors& Table() { return *CSingleton<BasicParametersDescriptors>::GetInstance(); }

    void Declare(int steps, float value, float defaultValue = 0.0f)
    {
        ParameterDescriptor descriptor;
        descriptor.mDefaultValue = defaultValue;
        // The name by which the group's default element refers to the parameter.
        descriptor.mName = "tab";
        descriptor.mIsDiscrete = true;
        // The number of texts gives the number of steps: four texts put the steps at 0, 1/3, 2/3
        // and 1.
        for (int step = 0; step < steps; ++step)
            descriptor.mTextArray.push_back("step " + std::to_string(step));
        descriptor.mValue = value;
        Table().DeclareParameter(kTabParameter, descriptor);
    }

    // Builds with the default model's builder; its toggles and labels as in
    // the plain groups' tests.
    bool BuildBound(const std::string& group, bool strict = false)
    {
        // The inherited builder gives way, since the new one builds under the same root.
        mBuilder.reset();
        mBound = std::make_unique<BasicUIBuilder>(&mRoot);
        // The option and the toggle type have to be in place before BuildUI, which checks the
        // parameters and creates the toggles.
        mBound->mOptions.set(DeclarativeUI::UIBuilder::kStrictParametersOption, strict);
        RegisterPointedToggle(*mBound);
        std::string components;
        for (const char* name : {"t1", "t2", "t3", "t4"})
            components += std::string("<toggle title=\"") + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
        for (const char* name : {"p1", "p2", "p3", "p4"})
            components += std::string("<label title=\"") + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
        mMainPath =
            Write("bound.xml", DeclarativeUI::Testing::Description(components, "<actions>" + group + "</actions>"));
        return mBound->BuildUI(mMainPath, "");
    }

    TabbedGroupControlled& BoundGroup() const
    {
        // Casting to a reference throws if the group is of another kind, so this also confirms
        // that naming a parameter produced the controlled group.
        return dynamic_cast<TabbedGroupControlled&>(*mBound->GetComponentListener("tabs"));
    }

    std::string BoundShown() const
    {
        std::string shown;
        for (const char* name : {"p1", "p2", "p3", "p4"})
            if (mBound->GetComponent(name)->isVisible())
                shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }

    Button& BoundToggle(const std::string& name) const { return dynamic_cast<Button&>(*mBound->GetComponent(name)); }

    std::unique_ptr<BasicUIBuilder> mBound;
};

const std::string kFourPages = GroupElement("", {1, 2, 3, 4}, "<default param=\"tab\"/>");

TEST_F(TabbedGroupControlledTest, ThePageFollowsTheParameter)
{
    // 1.0 is the last of four steps, index 3, hence p4 at the start; 1/3 further down is index 1,
    // hence p2.
    Declare(4, 1.0f);
    ASSERT_TRUE(BuildBound(kFourPages));
    EXPECT_EQ(BoundShown(), "p4") << "the default asks the parameter, whatever its index";
    Table().SetValue(kTabParameter, 1.0f / 3.0f, true);
    EXPECT_EQ(BoundShown(), "p2");
    EXPECT_EQ(BoundGroup().CurrentIndex(), 1);
}

TEST_F(TabbedGroupControlledTest, ClickingAControllerWritesItsStep)
{
    Declare(4, 0.0f);
    ASSERT_TRUE(BuildBound(kFourPages));
    Click(BoundToggle("t3"));
    // t3 is the controller at index 2, and 2 of 3 intervals is 2/3.
    EXPECT_FLOAT_EQ(Table().GetDescriptor(kTabParameter).mValue, 2.0f / 3.0f);
    EXPECT_EQ(BoundGroup().CurrentIndex(), 2);
    EXPECT_EQ(BoundShown(), "p3");
}

TEST_F(TabbedGroupControlledTest, ThePageSlotsShowTheParameterPageWhateverTheirIndex)
{
    Declare(4, 1.0f / 3.0f);
    ASSERT_TRUE(BuildBound(kFourPages));
    IntSender sender;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&sender, &BoundGroup()).Connect("Send", "SetActive"));
    // Asks for page 3 while the parameter stands at step 1. The slot shows the parameter's page
    // again, so the group cannot drift away from its parameter.
    sender.mSend(3);
    EXPECT_EQ(BoundShown(), "p2");
    CallVoidSlot(BoundGroup(), "SetActivePage_0");
    EXPECT_EQ(BoundShown(), "p2");
}

TEST_F(TabbedGroupControlledTest, TheParameterSlotsWriteAndShow)
{
    // The default differs from the starting value and from the value sent below, so a reset is
    // visible as a move to p3.
    Declare(4, 0.0f, 2.0f / 3.0f);
    ASSERT_TRUE(BuildBound(kFourPages));
    IntSender sender;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&sender, &BoundGroup()).Connect("Send", "ActivateParameter"));
    // Unlike SetActive, this slot writes first: index 3 becomes 3/3 = 1, and the page follows.
    sender.mSend(3);
    EXPECT_FLOAT_EQ(Table().GetDescriptor(kTabParameter).mValue, 1.0f);
    EXPECT_EQ(BoundShown(), "p4");
    CallVoidSlot(BoundGroup(), "ResetParameter");
    EXPECT_FLOAT_EQ(Table().GetDescriptor(kTabParameter).mValue, 2.0f / 3.0f);
    EXPECT_EQ(BoundShown(), "p3");
}

TEST_F(TabbedGroupControlledTest, TheStrictOptionChecksTheItemCount)
{
    Declare(3, 0.0f);
    // Four controllers against three steps are refused in strict mode alone; the same group builds
    // without the option.
    EXPECT_FALSE(BuildBound(kFourPages, true));
    EXPECT_EQ(ErrorMessage(), "There is no as many parameter id as buttons in the radio button comp: 4 param: 3");
    EXPECT_TRUE(BuildBound(kFourPages, false));
    // Removes the first error, so that the one read below comes from the last build.
    mLog->mLines.clear();
    // A lone controller counts as two elements, on and off, so the parameter would need two steps
    // and three are refused.
    EXPECT_FALSE(BuildBound(GroupElement("", {1}, "<default param=\"tab\"/>"), true));
    EXPECT_EQ(ErrorMessage(), "Parameter used for tabbed group with 2 elements should have 2 items instead of 3");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
