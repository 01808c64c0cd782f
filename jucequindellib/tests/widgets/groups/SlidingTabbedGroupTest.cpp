/*
 * Drives a sliding tabbed group through its bound parameter and its toggles, and steps the slide
 * by firing the timer by hand, so that no real time passes. A change to another page starts a
 * slide of twelve ticks; its eased progress, times the page width, places the outgoing and the
 * incoming page. The tests read positions, visible pages and signals between ticks. A page has to
 * be shown before a slide can start, which is why they begin with BuildAt.
 */
#include "TabbedGroupTestSupport.h"

#include "Timers.h"
#include "widgets/groups/SlidingTabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The same number stands as text in the default element and in the expected model journal, so they
// change together.
constexpr std::int32_t kTab = 7;
const std::vector<std::string> kPages = {"p1", "p2", "p3", "p4"};

// Four pages of 100 x 50 (p1 inside "box", so that it can be deleted alone)
// and their toggles, bound to the four steps of parameter 7.
class SlidingTabbedGroupTest : public GroupKitTest
{
protected:
    bool BuildAt(int index)
    {
        // Declared before the build, so that the group opens directly on the page of this step.
        mModel.DeclareSteps(kTab, {"a", "b", "c", "d"}, StepValue(index));
        std::string components = "<label title=\"box\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" check-bounds=\"0\">" +
                                 Page("p1") + "</label>" + Page("p2") + Page("p3") + Page("p4");
        for (const std::string& toggle : {"t1", "t2", "t3", "t4"})
            components += "<toggle title=\"" + toggle + "\" x=\"0\" y=\"60\" w=\"10\" h=\"10\"/>";
        return Build(components, GroupElement("", {1, 2, 3, 4}, "<default param=\"7\"/>", "sliding_tabbed_group"));
    }

    static std::string Page(const std::string& title)
    {
        return "<label title=\"" + title + "\" x=\"0\" y=\"0\" w=\"100\" h=\"50\" check-bounds=\"0\"/>";
    }

    // Four steps spread evenly over 0 to 1: index 2 gives 2/3, or about 0.666667.
    static float StepValue(int index) { return static_cast<float>(index) / 3.0f; }

    // The parameter moves to the step from outside the interface.
    void Select(int index) { mModel.WriteFromOutside(kTab, StepValue(index)); }

    SlidingTabbedGroupControlled& Group() const { return Action<SlidingTabbedGroupControlled>("tabs"); }
    int X(const std::string& page) const { return Component(page)->getX(); }
};

TEST_F(SlidingTabbedGroupTest, TheEaseIsQuadraticInAndOut)
{
    // Three of twelve ticks are a quarter of the way: 2 * 0.25 * 0.25 = 0.125. Nine ticks mirror
    // it, 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(SlidingTabbedGroupControlled::Eased(3), 0.125f);
    // Six twelfths is not below one half in float: the second branch, the same point.
    EXPECT_FLOAT_EQ(SlidingTabbedGroupControlled::Eased(6), 0.5f);
    EXPECT_FLOAT_EQ(SlidingTabbedGroupControlled::Eased(9), 0.875f);
    EXPECT_FLOAT_EQ(SlidingTabbedGroupControlled::Eased(12), 1.0f);
}

TEST_F(SlidingTabbedGroupTest, ThePagesSlideByTheEasedWidthInTheShorterDirection)
{
    struct Case
    {
        int mTarget;
        std::string mTo;
        // The two pages' x after ticks 3, 6 and 9.
        std::vector<std::pair<int, int>> mPlaces;
    };
    // After 3 ticks the shift is 0.125 * 100 = 12.5. The outgoing page's x is rounded down, to -13
    // going forwards and to 12 going backwards, and the incoming page stays exactly 100 to its
    // right or left.
    const std::vector<Case> cases = {
        {1, "p2", {{-13, 87}, {-50, 50}, {-88, 12}}},
        {3, "p4", {{12, -88}, {50, -50}, {87, -13}}},
    };
    for (const Case& row : cases)
    {
        NewBuilder();
        ASSERT_TRUE(BuildAt(0)) << ErrorMessage();
        Select(row.mTarget);
        ASSERT_TRUE(Group().isTimerRunning());
        for (const auto& [fromX, toX] : row.mPlaces)
        {
            // Ticks add up from row entry to row entry: 3, 6, then 9.
            FireTimer(Group(), 3);
            EXPECT_EQ(X("p1"), fromX) << row.mTo;
            EXPECT_EQ(X(row.mTo), toX) << row.mTo;
            EXPECT_EQ(Shown(kPages), "p1 " + row.mTo);
        }
    }
}

TEST_F(SlidingTabbedGroupTest, TheSlideTakesTheShorterWayRoundAndATieGoesForward)
{
    struct Case
    {
        int mFrom;
        int mTo;
        bool mBackwards;
    };
    // The ways round four pages are compared: from 0 to 3 it is three steps forwards but one
    // backwards, so it goes backwards. From 0 to 2 and from 1 to 3 both ways take two steps, and
    // the tie goes forwards.
    for (const Case& row : {Case{0, 3, true}, Case{0, 2, false}, Case{0, 1, false}, Case{3, 0, false}, Case{1, 0, true},
                            Case{1, 3, false}})
    {
        NewBuilder();
        ASSERT_TRUE(BuildAt(row.mFrom)) << ErrorMessage();
        EXPECT_EQ(Shown(kPages), kPages[static_cast<std::size_t>(row.mFrom)]) << "the first page shows at once";
        Select(row.mTo);
        EXPECT_TRUE(Group().isTimerRunning()) << row.mFrom << " -> " << row.mTo;
        EXPECT_EQ(Group().IsBackwards(), row.mBackwards) << row.mFrom << " -> " << row.mTo;
        // Only the start of the slide matters here, so it is ended before the next row builds
        // anew.
        Group().stopTimer();
    }
}

TEST_F(SlidingTabbedGroupTest, TheFirstValueAndThePageShownStartNoSlide)
{
    ASSERT_TRUE(BuildAt(2)) << ErrorMessage();
    EXPECT_EQ(Shown(kPages), "p3");
    EXPECT_FALSE(Group().isTimerRunning());
    Select(2);
    EXPECT_FALSE(Group().isTimerRunning()) << "the page already shown";
    // With six steps the parameter can reach step 5, while the group has pages 0 to 3. Such a step
    // leaves the page shown as it is.
    mModel.Parameter(kTab).mNbSteps = 6;
    mModel.WriteFromOutside(kTab, 0.9f);
    EXPECT_FALSE(Group().isTimerRunning()) << "step 5 names no page";
    EXPECT_EQ(Shown(kPages), "p3");
}

TEST_F(SlidingTabbedGroupTest, TheSignalsFireOnceAfterTheLastStep)
{
    ASSERT_TRUE(BuildAt(0)) << ErrorMessage();
    IntJournal journal;
    journal.Watch(Group(), "SwitchVisible");
    journal.Watch(Group(), "ChangeFinishedForComponent");
    Select(2);
    // One tick short of the full twelve, so nothing may have been announced yet.
    FireTimer(Group(), 11);
    EXPECT_TRUE(journal.mLines.empty());
    FireTimer(Group());
    EXPECT_FALSE(Group().isTimerRunning());
    // One journal watches both signals, so this also fixes their order.
    EXPECT_EQ(journal.mLines, (std::vector<std::string>{"SwitchVisible 2", "ChangeFinishedForComponent 2"}));
    EXPECT_EQ(Shown(kPages), "p3");
    EXPECT_EQ(Component("p3")->getPosition(), juce::Point<int>(0, 0));
    // The page just reached becomes the origin of the next slide.
    EXPECT_EQ(Group().GetFromIndex(), 2);
}

TEST_F(SlidingTabbedGroupTest, ANewTargetMidSlideRestartsFromTheIncomingPage)
{
    ASSERT_TRUE(BuildAt(0)) << ErrorMessage();
    IntJournal journal;
    journal.Watch(Group(), "SwitchVisible");
    Select(2);
    FireTimer(Group(), 5);
    Select(3);
    // The interrupted slide's target, p3, is taken as the new origin even though it had not
    // arrived, and the count starts again at 0.
    EXPECT_EQ(Group().GetFromIndex(), 2);
    EXPECT_EQ(Group().GetStep(), 0);
    EXPECT_EQ(Shown(kPages), "p3") << "the old origin leaves at once";
    FireTimer(Group());
    // One tick gives 2 / 144 of 100, about 1.39, rounded down to -2 for the outgoing page; the
    // other follows 100 further right.
    EXPECT_EQ(X("p3"), -2);
    EXPECT_EQ(X("p4"), 98);
    // One of the twelve ticks has already been fired.
    EXPECT_EQ(FireTimerUntilStopped(Group()), 11);
    // The abandoned slide to page 2 never announces its end.
    EXPECT_EQ(journal.mLines, std::vector<std::string>{"SwitchVisible 3"});
    EXPECT_EQ(Shown(kPages), "p4");
}

TEST_F(SlidingTabbedGroupTest, AControllerClickSwitchesThenWritesAndSlidesFromThePreviousPage)
{
    ASSERT_TRUE(BuildAt(0)) << ErrorMessage();
    // Drops what building wrote, leaving the click's own writes to compare.
    mModel.ClearJournal();
    Click(Get<Button>("t3"));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 7", "set 7 0.666667 notify", "end 7"}));
    EXPECT_TRUE(Group().isTimerRunning());
    // Between the click and the first tick neither page is visible; the tick places and shows
    // both.
    EXPECT_EQ(Shown(kPages), "") << "switched at once, then hidden for the slide";
    EXPECT_EQ(On({"t1", "t2", "t3", "t4"}), "t3");
    FireTimer(Group());
    EXPECT_EQ(Shown(kPages), "p1 p3") << "the slide starts from the page shown before";
}

TEST_F(SlidingTabbedGroupTest, APageDeletedMidSlideStopsTheSlideAndLeavesNoListenerBehind)
{
    ASSERT_TRUE(BuildAt(0)) << ErrorMessage();
    Select(1);
    FireTimer(Group(), 4);
    // Deletes p1, the outgoing page, alone. The group then gives up its whole page list, not just
    // the deleted entry.
    Component("box")->ClearSmartChildren();
    EXPECT_FALSE(Group().isTimerRunning());
    EXPECT_EQ(Group().GetPageCount(), 0u);
    // A tick and a parameter change arriving after the deletion must neither touch the lost page
    // nor start a new slide.
    FireTimer(Group());
    Select(2);
    EXPECT_FALSE(Group().isTimerRunning());
    // The toggle is fetched while the builder still exists and clicked after it is gone, when the
    // group must no longer be listening to it.
    Button& survivor = Get<Button>("t2");
    mBuilder.reset();
    Click(survivor);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
