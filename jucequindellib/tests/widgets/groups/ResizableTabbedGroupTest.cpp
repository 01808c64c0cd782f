/*
 * Builds resizable tabbed groups from markup and checks how big they make their base component.
 * The expected length of a flagged axis is the base length from the markup plus the length of the
 * shown page; an unflagged axis keeps the component's own length. Most cases build the shared
 * components and group markup, switch the page through a toggle, a connected slot or a parameter,
 * and then read the base's bounds and the shown page. The route matters: a toggle click on an
 * unbound two-page group leaves the base as it was, while a slot or a parameter change fits it
 * again. The last cases cover a layout fed by the group and the deletion of components the group
 * refers to.
 */
#include "TabbedGroupTestSupport.h"

#include "MouseEvents.h"
#include "widgets/groups/ResizableTabbedGroup.h"
#include "widgets/groups/ResizableTabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using ResizableTabbedGroupTest = GroupKitTest;

// Children go in as markup inside the element, so a nested label belongs to its parent and is
// deleted with it.
std::string Label(const std::string& title, int x, int y, int width, int height, const std::string& children = "")
{
    return "<label title=\"" + title + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" +
           std::to_string(width) + "\" h=\"" + std::to_string(height) + "\" check-bounds=\"0\">" + children +
           "</label>";
}

// A base of 50 x 40 at (5, 6), pages of 120 x 200 and 80 x 100 beside it,
// the toggles t1, t2 and "go", whose press asks for page 1 by slot.
std::string Components()
{
    return Label("base", 5, 6, 50, 40) + Label("p1", 100, 0, 120, 200) + Label("p2", 100, 0, 80, 100) +
           "<toggle title=\"t1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/><toggle title=\"t2\" x=\"0\" y=\"0\" w=\"10\" "
           "h=\"10\"/>" +
           Label("go", 0, 90, 10, 10);
}

// The default child selects page 0, so p1 is the page shown after a build unless a test passes
// another one. The connection from "go" stands beside the group, not in it, so tests that write
// their own group markup do not get it.
std::string Group(const std::string& attributes, const std::string& defaultChild = "<default idx=\"0\"/>")
{
    return "<resizable_tabbed_group title=\"tabs\" base-component=\"base\" " + attributes +
           "><controller control=\"t1\" component=\"p1\"/><controller control=\"t2\" component=\"p2\"/>" +
           defaultChild +
           "</resizable_tabbed_group>"
           "<connect title=\"c1\" src=\"go\" signal=\"MouseDownVoid\" slot=\"SetActivePage_1\" dest=\"tabs\"/>";
}

// Calls the handler directly, because the connection in the group markup listens for the
// mouse-down signal and needs no full click.
void Press(DeclarativeUI::SmartComponent& component)
{
    component.mouseDown(MouseAt(component, 1, 1));
}

// Flag 1 stands for the width and flag 2 for the height, and without the attribute the height
// alone is fitted. With lengths 20 and 30 and flags 3, page 1 gives 20 + 120 = 140 by 30 + 200 =
// 230, and page 2 gives 20 + 80 = 100 by 30 + 100 = 130. The position stays at (5, 6). In the last
// row 30.9 counts as 30, and the width expression has to parse although flag 2 leaves the width at
// 50.
TEST_F(ResizableTabbedGroupTest, TheBaseTakesTheBaseSizePlusThePageOnTheFlaggedAxes)
{
    struct Case
    {
        std::string mAttributes;
        juce::Rectangle<int> mFirstPage;
        juce::Rectangle<int> mSecondPage;
    };
    const std::vector<Case> cases = {
        {"base-h=\"30\"", {5, 6, 50, 230}, {5, 6, 50, 130}},
        {"base-w=\"20\" base-h=\"30\" resize-flags=\"3\"", {5, 6, 140, 230}, {5, 6, 100, 130}},
        {"base-w=\"20\" base-h=\"30\" resize-flags=\"1\"", {5, 6, 140, 40}, {5, 6, 100, 40}},
        {"base-w=\"20\" base-h=\"30\" resize-flags=\"0\"", {5, 6, 50, 40}, {5, 6, 50, 40}},
        {"base-w=\"10 * 2\" base-h=\"30.9\" resize-flags=\"2\"", {5, 6, 50, 230}, {5, 6, 50, 130}},
    };
    for (const Case& row : cases)
    {
        // The rows reuse the same titles, so each starts from a new builder.
        NewBuilder();
        ASSERT_TRUE(Build(Components(), Group(row.mAttributes))) << row.mAttributes << ": " << ErrorMessage();
        EXPECT_EQ(Component("base")->getBounds(), row.mFirstPage) << row.mAttributes;
        Press(*Component("go"));
        EXPECT_EQ(Shown({"p1", "p2"}), "p2");
        EXPECT_EQ(Component("base")->getBounds(), row.mSecondPage) << row.mAttributes;
    }
}

// A base length beyond the pixels a component can have is held to them, and
// so is the base plus the page: the sum of int's end and a page was negative
// and left the base 0 px wide.
TEST_F(ResizableTabbedGroupTest, ABaseBeyondThePixelRangeIsHeldWithThePageAdded)
{
    constexpr int kMostPixels = 1 << 20;
    struct Case
    {
        std::string mAttributes;
        juce::Rectangle<int> mFirstPage;
    };
    // The limit is 1048576. A base of 1048500 is within it alone, but with the page's 120 it comes
    // to 1048620 and is held. The last row adds up to 1048200, which is below the limit and so
    // must come out exact.
    const std::vector<Case> cases = {
        {"base-w=\"2147483647\" resize-flags=\"1\"", {5, 6, kMostPixels, 40}},
        {"base-w=\"2147483647\" base-h=\"2147483647\" resize-flags=\"3\"", {5, 6, kMostPixels, kMostPixels}},
        {"base-w=\"1048500\" resize-flags=\"1\"", {5, 6, kMostPixels, 40}},
        {"base-h=\"1048000\"", {5, 6, 50, 1048000 + 200}},
    };
    for (const Case& row : cases)
    {
        NewBuilder();
        ASSERT_TRUE(Build(Components(), Group(row.mAttributes))) << row.mAttributes << ": " << ErrorMessage();
        EXPECT_EQ(Component("base")->getBounds(), row.mFirstPage) << row.mAttributes;
    }
}

// The height tells the two routes apart: 230 is the fit to p1 and 130 the fit to p2. After a
// toggle click the shown page and the fitted height can therefore disagree until a slot runs.
TEST_F(ResizableTabbedGroupTest, AControllerClickSwitchesWithoutRefittingAndTheSlotsRefit)
{
    ASSERT_TRUE(
        Build(Components() + "<toggle title=\"t3\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>",
              Group("base-h=\"30\"") +
                  "<connect title=\"c2\" src=\"t3\" signal=\"ToggleStatus\" slot=\"SetActive\" dest=\"tabs\"/>"))
        << ErrorMessage();
    ASSERT_EQ(Component("base")->getHeight(), 230);
    Click(Get<Button>("t2"));
    EXPECT_EQ(Shown({"p1", "p2"}), "p2");
    EXPECT_EQ(Component("base")->getHeight(), 230) << "a click takes the plain switch";
    // Goes back to page 1 first, so that the slot has a real change to page 2 to make.
    Click(Get<Button>("t1"));
    Press(*Component("go"));
    EXPECT_EQ(Component("base")->getHeight(), 130);
    Click(Get<Button>("t1"));
    EXPECT_EQ(Component("base")->getHeight(), 130);
    // Two clicks turn the toggle on and off again, so the last status sent to the slot is 0, which
    // selects p1 and fits the base to 30 + 200.
    Click(Get<Button>("t3"));
    Click(Get<Button>("t3"));
    EXPECT_EQ(Shown({"p1", "p2"}), "p1") << "SetActive with the toggle's status 0";
    EXPECT_EQ(Component("base")->getHeight(), 230);
}

// With a single controller the default index 1 means switched on, so p1 shows and the base is 230
// high. Switching off shows the off component, giving 30 + 100 = 130, or no page at all, giving
// the bare base length of 30 and a null current page.
TEST_F(ResizableTabbedGroupTest, TheSingleSwitchFitsToItsPageOrOffComponentAndANullPageGivesTheBaseSize)
{
    struct Case
    {
        std::string mOff;
        int mOffHeight;
    };
    for (const Case& row : {Case{"component_off=\"p2\"", 130}, Case{"", 30}})
    {
        NewBuilder();
        ASSERT_TRUE(Build(Components(), "<resizable_tabbed_group title=\"tabs\" base-component=\"base\" base-h=\"30\">"
                                        "<controller control=\"t1\" component=\"p1\" " +
                                            row.mOff + "/><default idx=\"1\"/></resizable_tabbed_group>"))
            << ErrorMessage();
        EXPECT_EQ(Component("base")->getHeight(), 230) << row.mOff;
        Click(Get<Button>("t1"));
        EXPECT_EQ(On({"t1"}), "");
        EXPECT_EQ(Component("base")->getBounds(), juce::Rectangle<int>(5, 6, 50, row.mOffHeight)) << row.mOff;
        EXPECT_EQ(Action<ResizableTabbedGroup>("tabs").GetCurrentPage(), row.mOff.empty() ? nullptr : Component("p2"));
    }
}

// The nested group has its page inside its own base. Its fit gives 5 + 20 = 25, and the inner page
// then grows to 25 as well. Were that growth to start another fit, the base would go on to 30 and
// further, so 25 for both shows that the refit stops after one round.
TEST_F(ResizableTabbedGroupTest, TheShownPageResizedRefitsTheBaseAndAPageInsideTheBaseEndsTheRefit)
{
    ASSERT_TRUE(Build(Components() + Label("outer", 0, 50, 60, 20, Label("inner", 0, 0, 60, 20)),
                      Group("base-h=\"30\"") +
                          "<resizable_tabbed_group title=\"nested\" base-component=\"outer\" base-h=\"5\">"
                          "<controller component=\"inner\" control=\"t1\"/><default idx=\"1\"/>"
                          "</resizable_tabbed_group>"))
        << ErrorMessage();
    Component("p1")->setSize(120, 150);
    EXPECT_EQ(Component("base")->getHeight(), 180);
    Component("p2")->setSize(80, 10);
    EXPECT_EQ(Component("base")->getHeight(), 180) << "a hidden page does not count";
    // The inner page grows with the base it fits: the refit must not feed itself.
    EXPECT_EQ(Component("outer")->getHeight(), 25);
    EXPECT_EQ(Component("inner")->getHeight(), 25);
}

// The default child names a parameter instead of an index, which makes the group the controlled
// kind. A click then writes the parameter, and the resulting change does the fitting, unlike a
// click on an unbound group.
TEST_F(ResizableTabbedGroupTest, ABoundGroupRefitsAtEveryParameterChange)
{
    constexpr std::int32_t kTab = 7;
    mModel.DeclareSteps(kTab, {"one", "two"}, 0.0f);
    ASSERT_TRUE(Build(Components(), Group("base-h=\"30\"", "<default param=\"7\"/>"))) << ErrorMessage();
    auto& group = Action<ResizableTabbedGroupControlled>("tabs");
    EXPECT_EQ(Component("base")->getHeight(), 230);
    mModel.WriteFromOutside(kTab, 1.0f);
    EXPECT_EQ(Shown({"p1", "p2"}), "p2");
    EXPECT_EQ(Component("base")->getHeight(), 130);
    // Drops what the build and the outside write recorded, so the journal compared below holds the
    // click's gesture alone.
    mModel.ClearJournal();
    Click(Get<Button>("t1"));
    EXPECT_EQ(mModel.Journal(), (std::vector<std::string>{"begin 7", "set 7 0 notify", "end 7"}));
    EXPECT_EQ(Component("base")->getHeight(), 230) << "the click's write refits through the parameter";
    EXPECT_EQ(group.GetCurrentPage(), Component("p1"));
}

// The group has no base component here, so the box's new height comes from the layout: it follows
// the shown page from 20 to the 40 of q2.
TEST_F(ResizableTabbedGroupTest, AResizableGroupFeedsTheLayoutAsThePlainOneDoes)
{
    ASSERT_TRUE(Build(Label("box", 0, 0, 50, 20, Label("q1", 0, 0, 50, 20) + Label("q2", 0, 0, 50, 40)) +
                          "<toggle title=\"t1\" x=\"0\" y=\"60\" w=\"10\" h=\"10\"/>"
                          "<toggle title=\"t2\" x=\"20\" y=\"60\" w=\"10\" h=\"10\"/>",
                      "<resizable_tabbed_group title=\"tabs\"><controller control=\"t1\" component=\"q1\"/>"
                      "<controller control=\"t2\" component=\"q2\"/></resizable_tabbed_group>"
                      "<layout title=\"L\" component=\"box\" tabbed-group=\"tabs\"><smartcomponent title=\"q1\"/>"
                      "<smartcomponent title=\"q2\"/></layout>"))
        << ErrorMessage();
    Action<ResizableTabbedGroup>("tabs").SetActivePage(1);
    EXPECT_EQ(Component("box")->getHeight(), 40);
}

// Runs once unbound and once bound to a parameter. After the base and one page are gone,
// everything that could still call a left-over listener is triggered in turn: the other page's
// size, the parameter and a toggle.
TEST_F(ResizableTabbedGroupTest, DeletingTheBaseOrAPageLeavesNoListenerBehind)
{
    for (const std::string defaultChild : {"", "<default param=\"7\"/>"})
    {
        NewBuilder();
        mModel.DeclareSteps(7, {"one", "two"}, 0.0f);
        ASSERT_TRUE(Build(Label("holder", 0, 0, 200, 100, Label("base", 5, 6, 50, 40) + Label("p1", 100, 0, 120, 200)) +
                              Label("p2", 100, 0, 80, 100) +
                              "<toggle title=\"t1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
                              "<toggle title=\"t2\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>",
                          "<resizable_tabbed_group title=\"tabs\"><controller control=\"t1\" component=\"p1\"/>"
                          "<controller control=\"t2\" component=\"p2\"/>" +
                              defaultChild + "</resizable_tabbed_group>"))
            << ErrorMessage();
        // Both references are the same action, seen once as a group with pages and once as the
        // part that fits the base. These types suit the plain and the bound group alike.
        auto& group = Action<TabbedGroup>("tabs");
        auto& base = Action<ResizableTabbedGroupBase>("tabs");
        base.SetBaseComponent(Component("base"), 0, 30);
        EXPECT_EQ(base.GetBaseWidth(), 50) << "no width given: the base's own";
        group.SetActivePage(defaultChild.empty() ? 1 : 0);
        EXPECT_EQ(Component("base")->getHeight(), defaultChild.empty() ? 130 : 230) << defaultChild;
        // The holder takes the base and the first page with it.
        Component("holder")->ClearSmartChildren();
        EXPECT_EQ(base.GetBaseComponent(), nullptr);
        // p2 is still alive, yet the group gives up all its pages once one of them is deleted.
        EXPECT_EQ(group.GetPageCount(), 0u);
        Component("p2")->setSize(10, 10);
        mModel.WriteFromOutside(7, 1.0f);
        // The reference has to be fetched before the builder goes; the button itself outlives the
        // builder and is clicked without it.
        Button& survivor = Get<Button>("t2");
        mBuilder.reset();
        Click(survivor);
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
