/*
 * Checks how a plain tabbed group is set up from its XML: which page shows first, which controller
 * is on, and the error text a malformed group yields. A test writes a group element, builds it
 * beside the support code's toggles t1.. and pages p1.., then reads back the visible pages and the
 * lit toggles. Tests that build repeatedly take a new builder for each row, so rows do not affect
 * one another.
 */
#include "TabbedGroupTestSupport.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using TabbedGroupBuildTest = TabbedGroupTest;

TEST_F(TabbedGroupBuildTest, TheFirstPageStartsShownWithItsControllerOn)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2, 3})));
    EXPECT_EQ(Group().GetPageCount(), 3u);
    EXPECT_EQ(Shown(), "p1");
    EXPECT_EQ(On(), "t1");
}

TEST_F(TabbedGroupBuildTest, TheDefaultIndexIsShownOnlyWhileSetActiveOnShow)
{
    struct Case
    {
        std::string mAttributes;
        std::string mShown;
    };
    // The index is 1, so p2 is expected unless the attribute is "0", when the default is passed
    // over and the first page shows. The first row shows that leaving the attribute out equals
    // "1".
    for (const Case& row :
         {Case{"", "p2"}, Case{"set-active-on-show=\"1\"", "p2"}, Case{"set-active-on-show=\"0\"", "p1"}})
    {
        NewBuilder();
        ASSERT_TRUE(BuildGroup(GroupElement(row.mAttributes, {1, 2}, "<default idx=\"1\"/>"))) << row.mAttributes;
        EXPECT_EQ(Shown(2), row.mShown) << row.mAttributes;
        EXPECT_EQ(Group().GetActiveOnShow(), row.mShown == "p2");
    }
}

TEST_F(TabbedGroupBuildTest, ADefaultComponentIsShownFirst)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2, 3}, "<default component=\"p3\"/>")));
    EXPECT_EQ(Shown(), "p3");
    EXPECT_EQ(On(), "t3");
}

TEST_F(TabbedGroupBuildTest, ADefaultWithoutIndexOrComponentIsRefused)
{
    // Without either attribute the index stays at -1, which names no page; the error text quotes
    // it.
    EXPECT_FALSE(BuildGroup(GroupElement("", {1, 2}, "<default/>")));
    EXPECT_EQ(ErrorMessage(), "Idx -1 not valid for tabbed button group tabs");
}

TEST_F(TabbedGroupBuildTest, ADefaultWithoutIndexAsksNothingWithoutSetActiveOnShow)
{
    // The same empty default is accepted here, because its index is not looked at when the group
    // does not activate a page on show.
    ASSERT_TRUE(BuildGroup(GroupElement("set-active-on-show=\"0\"", {1, 2}, "<default/>")));
    EXPECT_EQ(Shown(2), "p1");
}

TEST_F(TabbedGroupBuildTest, MalformedGroupsFailWithTheirTexts)
{
    struct Case
    {
        std::string mGroup;
        std::string mError;
    };
    // In the first row p1 exists but is a label, so it cannot control; t9 in the third does not
    // exist. A component_off leaves no room for a second controller. In the last row two pages
    // allow indexes 0 and 1, so 2 is just past the end.
    const std::vector<Case> cases = {
        {"<tabbed_group title=\"tabs\"><controller control=\"p1\" component=\"p2\"/></tabbed_group>",
         "Controller (p1) on group tabs should be a toggle button"},
        {"<tabbed_group title=\"tabs\"><controller component=\"p2\"/></tabbed_group>",
         "Attribute (control) required not defined"},
        {"<tabbed_group title=\"tabs\"><controller control=\"t9\"/></tabbed_group>",
         "Widget (t9) not found on node tabs"},
        {"<tabbed_group title=\"tabs\" select-on-mouse-entry=\"yes\"/>",
         "Invalid argument for attribute select-on-mouse-entry in node tabs: required 0 or 1"},
        {"<tabbed_group title=\"tabs\"><controller control=\"t1\" component=\"p1\" component_off=\"p2\"/>"
         "<controller control=\"t2\" component=\"p3\"/></tabbed_group>",
         "Cannot add another connection when using a tabbed group controlled by one toggle for component tabs"},
        {GroupElement("", {1, 2}, "<default idx=\"2\"/>"), "Idx 2 not valid for tabbed button group tabs"},
    };
    for (const Case& row : cases)
    {
        // Emptied per row, so that the error read below belongs to this row's build.
        mLog->mLines.clear();
        NewBuilder();
        EXPECT_FALSE(BuildGroup(row.mGroup)) << row.mGroup;
        EXPECT_EQ(ErrorMessage(), row.mError) << row.mGroup;
    }
}

TEST_F(TabbedGroupBuildTest, ASlidingGroupWithoutParameterIsAPlainGroup)
{
    ASSERT_TRUE(BuildGroup(GroupElement("", {1, 2}, "<default idx=\"1\"/>", "sliding_tabbed_group")));
    EXPECT_EQ(Shown(2), "p2");
}

TEST_F(TabbedGroupBuildTest, ControllersComeFromTheArrayExpansion)
{
    ASSERT_TRUE(BuildGroup("<tabbed_group title=\"tabs\"><replace src=\"I\" from=\"1\" to=\"3\"/>"
                           "<controller control=\"tI\" component=\"pI\"/><default idx=\"2\"/></tabbed_group>",
                           "<constants><string name=\"I\" value=\"0\"/></constants>"));
    EXPECT_EQ(Group().GetPageCount(), 3u);
    EXPECT_EQ(Shown(), "p3");
    EXPECT_EQ(On(), "t3");
}

TEST_F(TabbedGroupBuildTest, ASingleControllerSwitchesBetweenItsPageAndTheOffComponent)
{
    // One toggle stands for two pages: index 0 is the off component p3 with the toggle off, index
    // 1 is p2 with it on. No controller names p1, so it stays visible throughout.
    ASSERT_TRUE(BuildGroup("<tabbed_group title=\"tabs\"><controller control=\"t1\" component=\"p2\" "
                           "component_off=\"p3\"/><default idx=\"0\"/></tabbed_group>"));
    EXPECT_EQ(Shown(), "p1 p3") << "switched off: the off component shows instead of the page";
    EXPECT_EQ(On(), "");
    Group().SetActivePage(1);
    EXPECT_EQ(Shown(), "p1 p2");
    EXPECT_EQ(On(), "t1");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
