/*
 * Checks how a built tabbed group switches pages on clicks, on mouse entry, through connected
 * signals and by direct calls. The tests build a group from XML, drive it, and then mostly compare
 * the names of the shown pages and of the toggles that are on. Page indexes count from zero, so
 * index 1 stands for p2. Where errors are compared after a bad index, the log is cleared just
 * before the calls, so that lines from the build cannot count.
 */
#include "TabbedGroupTestSupport.h"

#include "DeclarativeUI/Signals/SignalConnector.h"
#include "LogLines.h"
#include "SmartComponentTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using TabbedGroupRunTest = TabbedGroupTest;

TEST_F(TabbedGroupRunTest, ClickingTheSecondControllerShowsTheSecondPage)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2, 3})));
    IntJournal journal;
    journal.Watch(Group(), "SwitchVisible");
    journal.Watch(Group(), "ChangeFinishedForComponent");
    Click(Toggle("t2"));
    EXPECT_EQ(Shown(), "p2");
    EXPECT_EQ(On(), "t2");
    // Both signals carry the zero-based index, 1 for t2, and SwitchVisible comes first. The
    // comparison precedes the second click, so whatever that click emits is not covered.
    EXPECT_EQ(journal.mLines, (std::vector<std::string>{"SwitchVisible 1", "ChangeFinishedForComponent 1"}));
    Click(Toggle("t2"));
    EXPECT_EQ(On(), "t2") << "the shown page's controller stays on";
}

TEST_F(TabbedGroupRunTest, WithSelectOnMouseEntryClicksDoNothingAndEnteringSelects)
{
    ASSERT_TRUE(BuildGroup(GroupElement("select-on-mouse-entry=\"1\"", {1, 2})));
    Click(Toggle("t2"));
    EXPECT_EQ(Shown(2), "p1");
    Toggle("t2").mouseEnter(DeclarativeUI::Testing::MakeMouseEvent(Toggle("t2"), 1, 1));
    EXPECT_EQ(Shown(2), "p2");
}

TEST_F(TabbedGroupRunTest, SlotsShowHideAndShowAll)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2, 3})));
    IntSender sender;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&sender, &Group()).Connect("Send", "SetActive"));
    sender.mSend(2);
    EXPECT_EQ(Shown(), "p3");
    EXPECT_TRUE(Group().HasSlot("SetActivePage_2"));
    // Index 2 is p3, the only page shown; hiding it brings no other page forward.
    Group().HidePage(2);
    EXPECT_EQ(Shown(), "");
    Group().ShowAll();
    EXPECT_EQ(Shown(), "p1 p2 p3");
    EXPECT_EQ(On(), "t3") << "toggle states stay";
}

TEST_F(TabbedGroupRunTest, AnInvalidIndexFromASignalIsLoggedAndIgnored)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2})));
    IntSender sender;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&sender, &Group()).Connect("Send", "SetActive"));
    mLog->mLines.clear();
    sender.mSend(5);
    EXPECT_EQ(Shown(2), "p1");
    const std::vector<std::string> errors = Messages("gui", "error");
    ASSERT_EQ(errors.size(), 1u);
    // With start position 0, rfind() matches at the beginning or not at all, so the rest of the
    // message stays open.
    EXPECT_EQ(errors[0].rfind("Idx 5 not valid for tabbed button group tabs", 0), 0u) << errors[0];
}

TEST_F(TabbedGroupRunTest, TheSlotsSwitchASingleToggleGroupOnAboveIndexZero)
{
    ASSERT_TRUE(BuildGroup("<tabbed_group title=\"tabs\"><controller control=\"t1\" component=\"p2\" "
                           "component_off=\"p3\"/><default idx=\"0\"/></tabbed_group>"));
    IntSender sender;
    ASSERT_TRUE(DeclarativeUI::SignalConnector(&sender, &Group()).Connect("Send", "SetActive"));
    struct Case
    {
        std::string mCall;
        std::string mShown;
        std::string mOn;
    };
    // The rows share one group, so each starts from the state the row before left. No attribute
    // names p1, so it is shown throughout.
    const std::vector<Case> cases = {
        {"SetActivePage_1", "p1 p2", "t1"}, {"SetActivePage_0", "p1 p3", ""}, {"SetActive 2", "p1 p2", "t1"},
        {"SetActive 0", "p1 p3", ""},       {"SetActive 1", "p1 p2", "t1"},   {"HidePage_1", "p1 p2", "t1"},
    };
    mLog->mLines.clear();
    for (const Case& row : cases)
    {
        // The trailing space keeps "SetActivePage_1" out of this branch. "SetActive " has 10
        // characters, so "SetActive 2" leaves "2" for stoi().
        if (row.mCall.rfind("SetActive ", 0) == 0)
            sender.mSend(std::stoi(row.mCall.substr(10)));
        else
            CallVoidSlot(Group(), row.mCall);
        EXPECT_EQ(Shown(), row.mShown) << row.mCall;
        EXPECT_EQ(On(), row.mOn) << row.mCall;
    }
    EXPECT_EQ(
        Messages("gui", "error"),
        std::vector<std::string>{"Inavlid index for TabbedGroup::HidePage \n[LOG] ## inIdx = 1\n[LOG] ## mName = tabs"})
        << "the off state has no page to hide";
}

TEST_F(TabbedGroupRunTest, HidingAPageTheGroupDoesNotHaveOnlyLogs)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2})));
    mLog->mLines.clear();
    // Two pages have the indexes 0 and 1, so 2 is the first one past the end.
    Group().HidePage(2);
    EXPECT_EQ(Messages("gui", "error"),
              std::vector<std::string>{
                  "Inavlid index for TabbedGroup::HidePage \n[LOG] ## inIdx = 2\n[LOG] ## mName = tabs"});
    EXPECT_EQ(Shown(2), "p1");
}

TEST_F(TabbedGroupRunTest, DeletingAPageEmptiesTheGroupAndLeavesNoListenerBehind)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2, 3})));
    mBuilder->GetComponent("box")->ClearSmartChildren();
    EXPECT_EQ(Group().GetPageCount(), 0u);
    mLog->mLines.clear();
    // Index 0 was valid until the pages were deleted; now it has to give an error too.
    Group().HidePage(0);
    EXPECT_EQ(Messages("gui", "error").size(), 1u);
    // The group goes with its builder; the survivors must not call it any more.
    Button& survivor = Toggle("t2");
    mBuilder.reset();
    Click(survivor);
    EXPECT_TRUE(survivor.GetToggleState()) << "the toggle flips by itself, no group answers";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
