// The group voice manager built from descriptions with real combo boxes and
// edit buttons over the recording parameter model; menus are answered and
// read through the widget test kit, and a new group is copied by the real
// preset manager into the default parameter table.
#include "ActionsTestSupport.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "ParameterTestSupport.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Preset/BasicPresetManager.h"
#include "actions/GroupVoiceManager.h"
#include "widgets/buttons/Button.h"
#include "widgets/combos/Combobox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Strings = std::vector<std::string>;

constexpr std::int32_t kEditedGroupParam = 100;
// The preset manager's instrument with parts "PROG1_" ... "PROG4_".
constexpr std::int32_t kInstrumentWithParts = 7;

// Voice v (from 1): combo box "group<v>" on parameter 100 + v, edit button
// "edit<v>", pressed at the press; the buttons of "boxed" voices sit in the
// container "box".
std::string VoiceComponents(int count, const std::vector<int>& boxed = {})
{
    // Voice 2 gives "group2" on parameter 102 and "edit2". The boxed buttons are collected apart
    // and added inside one container, so that a test can delete them by emptying it without
    // touching the other components.
    std::string components;
    std::string box;
    const std::string at = R"( x="0" y="0" w="10" h="10"/>)";
    for (int v = 1; v <= count; ++v)
    {
        const std::string n = std::to_string(v);
        components +=
            R"(<combobox title="group)" + n + R"(" param=")" + std::to_string(100 + v) + R"(" show-popup="0")" + at;
        const std::string button = R"(<button title="edit)" + n + R"(" istrigonmousedown="1")" + at;
        if (std::find(boxed.begin(), boxed.end(), v) != boxed.end())
            box += button;
        else
            components += button;
    }
    if (!box.empty())
        components += R"(<smartcomponent title="box" x="0" y="0" w="10" h="10">)" + box + "</smartcomponent>";
    return components;
}

std::string VoiceChildren(int count)
{
    std::string children;
    for (int v = 1; v <= count; ++v)
        children += R"(<children group_component="group)" + std::to_string(v) + R"(" edit_component="edit)" +
                    std::to_string(v) + R"("/>)";
    return children;
}

// The manager "gvm" on parameter 100 with its signal wired to the journal
// and Emit0 wired to "EditGroup1".
std::string Manager(const std::string& attributes, const std::string& children)
{
    // The connections come after the manager they name, and the description must also hold the
    // journal "j" and the emitter.
    return R"(<groupvoicemanager title="gvm" param="100" )" + attributes + ">" + children + "</groupvoicemanager>" +
           R"(<connect title="c1" src="gvm" signal="CurrentEditedGroupChanged" dest="j" slot="Record1"/>)"
           R"(<connect title="c2" src="emitter" signal="Emit0" dest="gvm" slot="EditGroup1"/>)";
}

class GroupVoiceManagerTest : public ActionsBuildTest
{
protected:
    GroupVoiceManagerTest()
    {
        // The descriptor table is a singleton that outlives a single test, so it is dropped before
        // being filled. The base constructor has already made a builder without a preset manager;
        // FreshBuilder replaces it once mPresetManager is set.
        CSingleton<BasicParametersDescriptors>::Kill();
        DeclarePartCutoffs(200);
        PresetData& current = mPresets.GetCurrentPresetData();
        current.mId.mInstrumentId = kInstrumentWithParts;
        current.mId.mMode = 1;
        mPresetManager = &mPresets;
        FreshBuilder();
    }
    ~GroupVoiceManagerTest() override
    {
        // mPresets belongs to this class and is destroyed before the base destructor runs, so the
        // builder, which was given its address, must go here. The tree follows, and only then the
        // descriptors.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    // Voices 1.. in the groups given; the edited-group parameter of four steps.
    void SetGroups(const std::vector<int>& groups)
    {
        // Group g of four is the value g / 3, so group 2 is 0.667. The index v counts from 0 here,
        // and 101 + v matches the parameters of the combo boxes, whose voices count from 1.
        mModel.DeclareSteps(kEditedGroupParam, Strings(4, "g"));
        for (std::size_t v = 0; v < groups.size(); ++v)
            mModel.DeclareSteps(static_cast<std::int32_t>(101 + v), {"A", "B", "C", "D"},
                                static_cast<float>(groups[v]) / 3.0f);
    }
    bool BuildVoices(const std::vector<int>& groups, const std::string& attributes = R"(nb-voices="4")")
    {
        SetGroups(groups);
        const int count = static_cast<int>(groups.size());
        // One voice is made per entry of groups. nb-voices is only an upper limit, so three voices
        // under a limit of four still build.
        return Build(EmitterAndJournals({"j"}) + VoiceComponents(count), Manager(attributes, VoiceChildren(count)));
    }
    GroupVoiceManager& Gvm() const { return GetAction<GroupVoiceManager>("gvm"); }
    Combobox& Group(int v) const { return Get<Combobox>("group" + std::to_string(v)); }
    Button& Edit(int v) const { return Get<Button>("edit" + std::to_string(v)); }
    // "1" per voice whose edit button is on, else "0".
    std::string Lit(int count) const
    {
        std::string lit;
        for (int v = 1; v <= count; ++v)
            lit += Edit(v).GetToggleState() ? "1" : "0";
        return lit;
    }
    void Press(DeclarativeUI::SmartComponent& component)
    {
        // The three records are emptied before the press, so a test sees only what that press
        // caused. The edit buttons trigger on mouse down, so no release is needed.
        mJournal.clear();
        mModel.ClearJournal();
        mWidgets.mEnvironment.mLog.mLines.clear();
        component.mouseDown(MouseAt(component, 1, 1));
    }
    // The model's journal without the presses the combo boxes hand their parameter.
    Strings Writes()
    {
        Strings writes;
        for (const std::string& call : mModel.Journal())
            if (call.rfind("mousedown ", 0) != 0)
                writes.push_back(call);
        return writes;
    }
    static float PartValue(int part)
    {
        // The part counts from 0: PartValue(1) reads parameter 201, which belongs to the second
        // part. The value comes from the descriptor table, where the preset manager copies, and
        // not from the recording model.
        return CSingleton<BasicParametersDescriptors>::GetInstance()->GetDescriptor(200 + part).mValue;
    }

    BasicPresetManager mPresets;
};

TEST_F(GroupVoiceManagerTest, TheBuildEditsVoiceOnesGroupAndLightsItsButtons)
{
    // Voice 1 is in group 2, so the build edits group 2; voice 3 shares that group, and both
    // buttons light up.
    ASSERT_TRUE(BuildVoices({2, 0, 2, 1})) << ErrorMessage();
    EXPECT_EQ(Gvm().GetCurrentGroup(), 2);
    EXPECT_EQ(Lit(4), "1010");
    EXPECT_EQ(mJournal, Strings{"j Record1(2)"});
    EXPECT_EQ(Gvm().GetListenerName(), "gvm_Listener");

    FreshBuilder();
    SetGroups({});
    ASSERT_TRUE(Build(EmitterAndJournals({"j"}), Manager(R"(nb-voices="4")", ""))) << ErrorMessage();
    // Without voices there is no group to take, and -1 stands for none; the signal is still sent
    // once.
    EXPECT_EQ(Gvm().GetCurrentGroup(), -1);
    EXPECT_EQ(mJournal, Strings{"j Record1(-1)"});
}

TEST_F(GroupVoiceManagerTest, TheMenuOffersTheUsedGroupsAndANewOneWhileOneIsFree)
{
    struct Case
    {
        std::vector<int> mGroups;
        std::string mAttributes;
        std::string mMenu;
    };
    // An item's id is its group plus 1, which leaves 0 for a dismissed menu. Used groups are
    // listed once each in ascending order: voices in 2, 0 and 2 give the items 1 and 3. With four
    // voices in four different groups none is free, so the separator and the item 5 are left out.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, R"(nb-voices="4")", "0:Assign To#, 1:G1, 0:|, 5:Create New group"},
        {{3, 1, 0, 2}, R"(nb-voices="4")", "0:Assign To#, 1:G1, 2:G2, 3:G3, 4:G4"},
        {{2, 0, 2}, R"(nb-voices="4" group-prefix="X")", "0:Assign To#, 1:X1, 3:X3, 0:|, 5:Create New group"},
        {{1, 0}, R"(nb-voices="4" group-prefix="")", "0:Assign To#, 1:1, 2:2, 0:|, 5:Create New group"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        ASSERT_TRUE(BuildVoices(c.mGroups, c.mAttributes)) << ErrorMessage();
        const ScopedMenuAnswer answer(0);
        Press(Group(2));
        ASSERT_EQ(answer.mShown.size(), 1u) << c.mMenu;
        EXPECT_EQ(DescribeMenu(answer.mShown[0].mEntries), c.mMenu);
        EXPECT_EQ(answer.mShown[0].mTarget, &Group(2));
    }
}

TEST_F(GroupVoiceManagerTest, CreateNewGroupCopiesTheEditedGroupOntoTheFirstFreeOne)
{
    ASSERT_TRUE(BuildVoices({0, 0, 0, 0})) << ErrorMessage();
    const ScopedMenuAnswer answer(5);
    // Group 0 holds every voice and is the edited one, so group 1 is the first free. Its part
    // takes over 0.1 in place of 0.2, while the third part keeps 0.3. Voice 3 then moves to group
    // 1, written as 1/3 to parameter 103, and it alone is lit.
    Press(Group(3));
    EXPECT_FLOAT_EQ(PartValue(1), 0.1f) << "part 2 holds part 1's settings";
    EXPECT_FLOAT_EQ(PartValue(0), 0.1f);
    EXPECT_FLOAT_EQ(PartValue(2), 0.3f);
    EXPECT_EQ(Group(3).GetParamIndexOfDisplayValue(), 1);
    EXPECT_EQ(Writes(), Strings{"set 103 0.333333 notify"});
    EXPECT_EQ(Gvm().GetCurrentGroup(), 1);
    EXPECT_EQ(Lit(4), "0010");
    EXPECT_EQ(mJournal, Strings{"j Record1(1)"});
    // The log counts voices from 0, so voice 3 appears as "Voice 2".
    EXPECT_EQ(Logged("gui", "notice"), (Strings{"Assign Voice 2 to NEW group 1", "GroupVoiceManager : GroupChanged "}));
}

TEST_F(GroupVoiceManagerTest, AChosenGroupIsWrittenAndEditedEvenWhenTheVoiceIsInIt)
{
    ASSERT_TRUE(BuildVoices({0, 1, 0, 0})) << ErrorMessage();
    {
        // Item 2 is group 1, in which voice 2 already is; the parameter is written all the same,
        // and the group becomes the edited one. The inner scope ends this answer before the next
        // one is set up.
        const ScopedMenuAnswer answer(2);
        Press(Group(2));
    }
    EXPECT_EQ(Writes(), Strings{"set 102 0.333333 notify"});
    EXPECT_EQ(Gvm().GetCurrentGroup(), 1);
    EXPECT_EQ(Lit(4), "0100");
    EXPECT_EQ(mJournal, Strings{"j Record1(1)"});
    EXPECT_EQ(Logged("gui", "notice").front(), "Assign Voice 1 to group 1");

    const ScopedMenuAnswer dismissed(0);
    // The dismissed menu's 0 becomes group -1, which is logged but neither written nor edited. The
    // second part keeps its 0.2, so nothing was copied either.
    Press(Group(4));
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(mJournal.empty());
    EXPECT_EQ(Gvm().GetCurrentGroup(), 1);
    EXPECT_EQ(Logged("gui", "notice"), Strings{"Assign Voice 3 to group -1"});
    EXPECT_FLOAT_EQ(PartValue(1), 0.2f);
}

TEST_F(GroupVoiceManagerTest, EditButtonsTheParameterAndTheSlotChangeTheEditedGroup)
{
    ASSERT_TRUE(BuildVoices({2, 0, 2, 1})) << ErrorMessage();
    Press(Edit(4));
    EXPECT_EQ(Gvm().GetCurrentGroup(), 1);
    EXPECT_EQ(Lit(4), "0001");
    EXPECT_EQ(mJournal, Strings{"j Record1(1)"});

    mJournal.clear();
    mWidgets.mEnvironment.mLog.mLines.clear();
    // The value 1/3 is step 1, the group that voice 4's button has just chosen, so there is
    // neither a signal nor a log line. The value 0 is a different group, which lights voice 2.
    mModel.WriteFromOutside(kEditedGroupParam, 1.0f / 3.0f);
    EXPECT_TRUE(mJournal.empty()) << "the edited group already";
    EXPECT_TRUE(Logged("gui", "notice").empty());
    mModel.WriteFromOutside(kEditedGroupParam, 0.0f);
    EXPECT_EQ(mJournal, Strings{"j Record1(0)"});
    EXPECT_EQ(Lit(4), "0100");

    mJournal.clear();
    // Emit0 is wired to the slot EditGroup1, which takes the group of voice 1, here 2, and not the
    // group numbered 1.
    Emitter().mVoid();
    EXPECT_EQ(Gvm().GetCurrentGroup(), 2);
    EXPECT_EQ(Lit(4), "1010");
    EXPECT_EQ(mJournal, Strings{"j Record1(2)"});
}

TEST_F(GroupVoiceManagerTest, TheNumberOfVoicesIsATruncatedExpressionThatBoundsTheChildren)
{
    struct Case
    {
        std::string mAttributes;
        int mChildren;
        std::string mError;
    };
    // 3.9 is cut to 3, and NB+1 gives 4 from the constant NB. The limit is inclusive: four
    // children fit a limit of 4, a fourth under 3.9 fails, and a limit of 0 allows none.
    const std::vector<Case> cases = {
        {R"(nb-voices="3.9")", 3, ""},
        {R"(nb-voices="NB+1")", 4, ""},
        {R"(nb-voices="3.9")", 4, "Too many children [4] for component gvm_Listener[Max=3]"},
        {R"(nb-voices="4")", 5, "Too many children [5] for component gvm_Listener[Max=4]"},
        {R"(nb-voices="0")", 1, "Too many children [1] for component gvm_Listener[Max=0]"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        // Voices beyond the limit get their parameters and components too, so it is their number
        // that fails the build and not something they lack.
        SetGroups(std::vector<int>(static_cast<std::size_t>(c.mChildren), 0));
        const bool built = Build(EmitterAndJournals({"j"}) + VoiceComponents(c.mChildren),
                                 Manager(c.mAttributes, VoiceChildren(c.mChildren)),
                                 R"(<constants><double name="NB" value="3"/></constants>)");
        EXPECT_EQ(built, c.mError.empty()) << c.mAttributes << " " << c.mChildren;
        if (!c.mError.empty())
        {
            EXPECT_EQ(ErrorMessage(), c.mError);
        }
        else
        {
            EXPECT_EQ(Gvm().GetVoices().size(), static_cast<std::size_t>(c.mChildren));
        }
    }
}

TEST_F(GroupVoiceManagerTest, AMalformedManagerFailsTheBuildWithItsMessage)
{
    struct Case
    {
        std::string mAction;
        std::string mError;
    };
    // Only "group1" and "edit1" exist, so "ghost" names nothing. Giving one in place of the other
    // shows that the kind of component is checked as well as its presence.
    const std::vector<Case> cases = {
        {R"(<groupvoicemanager title="gvm" param="100"/>)", "Attribute (nb-voices) required not defined"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4"/>)", "No parameter passed to component: gvm"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100"><children edit_component="edit1"/>)"
         R"(</groupvoicemanager>)",
         "Attribute (group_component) required not defined"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100"><children group_component="group1"/>)"
         R"(</groupvoicemanager>)",
         "Attribute (edit_component) required not defined"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100">)"
         R"(<children group_component="ghost" edit_component="edit1"/></groupvoicemanager>)",
         "Child component ghost not found for GroupVoiceManager gvm"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100">)"
         R"(<children group_component="edit1" edit_component="edit1"/></groupvoicemanager>)",
         "Child component edit1 should be a combobox for GroupVoiceManager gvm"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100">)"
         R"(<children group_component="group1" edit_component="ghost"/></groupvoicemanager>)",
         "Child component ghost not found for GroupVoiceManager gvm"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4" param="100">)"
         R"(<children group_component="group1" edit_component="group1"/></groupvoicemanager>)",
         "Child component group1 should be a button for GroupVoiceManager gvm"},
        {R"(<groupvoicemanager title="gvm" nb-voices="4+" param="100"/>)",
         "Unexpected end of expression 4+ for attribute nb-voices in node groupvoicemanager"},
    };
    for (const Case& c : cases)
    {
        FreshBuilder();
        SetGroups({0});
        EXPECT_FALSE(Build(VoiceComponents(1), c.mAction)) << c.mError;
        EXPECT_EQ(ErrorMessage(), c.mError);
    }
}

TEST_F(GroupVoiceManagerTest, ArraysAndConstantsNameTheVoices)
{
    // The replace element repeats the child with V as 1, 2 and 3, giving "group1" to "group3". The
    // constant V must not win over it, as its value 0 would name "group0", which does not exist.
    // Voice 1 is in group 1 and shares it with voice 3, hence "101".
    SetGroups({1, 0, 1});
    ASSERT_TRUE(Build(EmitterAndJournals({"j"}) + VoiceComponents(3),
                      Manager(R"(nb-voices="3")", R"(<replace src="V" from="1" to="3"/>)"
                                                  R"(<children group_component="groupV" edit_component="editV"/>)"),
                      R"(<constants><string name="V" value="0"/></constants>)"))
        << ErrorMessage();
    ASSERT_EQ(Gvm().GetVoices().size(), 3u);
    EXPECT_EQ(Gvm().GetVoices()[2].groupCombobox, &Group(3));
    EXPECT_EQ(Gvm().GetVoices()[2].editButton, &Edit(3));
    EXPECT_EQ(Lit(3), "101");
}

TEST_F(GroupVoiceManagerTest, AfterOneComponentIsDeletedClicksDoNothingAndNoneKeepsTheManager)
{
    SetGroups({0, 1, 0});
    ASSERT_TRUE(
        Build(EmitterAndJournals({"j"}) + VoiceComponents(3, {2}), Manager(R"(nb-voices="3")", VoiceChildren(3))))
        << ErrorMessage();
    // Emptying the box deletes "edit2" alone, yet the manager gives up its whole list of voices.
    // The presses on "group1" and "edit3", which still exist, therefore open no menu and send no
    // signal, and the edited group stays 0.
    Component("box")->ClearSmartChildren();
    EXPECT_TRUE(Gvm().GetVoices().empty());
    const ScopedMenuAnswer answer(1);
    Press(Group(1));
    Press(Edit(3));
    EXPECT_TRUE(answer.mShown.empty());
    EXPECT_TRUE(mJournal.empty()) << "no group update";
    EXPECT_EQ(Gvm().GetCurrentGroup(), 0);
    // The manager goes first, then the tree: a component still listening
    // would call it after it is freed.
    mBuilder.reset();
    mRoot.ClearSmartChildren();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
