// The components section: element handling, names, factories and included
// description files.
#include "BuilderTestSupport.h"

#include "Resources/Resources.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using BuildComponentsNodeTest = BuilderTest;

// A label of 10 x 10 at the origin.
std::string Label(const std::string& title, const std::string& children = "")
{
    // The title goes into the XML unescaped, so it must hold no quotes, ampersands or angle
    // brackets. The children string is placed inside the element, which lets calls nest.
    return "<label title=\"" + title + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" + children + "</label>";
}

// Two elements at the top level and one nested give the root exactly two children. The nested
// label is reached both through its parent and through the builder's lookup by title.
TEST_F(BuildComponentsNodeTest, ChildrenBecomeRegisteredChildComponents)
{
    ASSERT_TRUE(Build(Description(Label("outer", Label("inner")) + Label("second"))));
    SmartComponent* outer = mBuilder->GetComponent("outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(mRoot.GetChildCount(), 2u);
    EXPECT_EQ(mRoot.GetChildAt(0), outer);
    EXPECT_EQ(outer->GetChild("inner", false), mBuilder->GetComponent("inner"));
    EXPECT_TRUE(mBuilder->GetComponent("inner")->isVisible());
    EXPECT_EQ(mRoot.getIndexOfChildComponent(mBuilder->GetComponent("second")), 1);
    // The notice lines carry the depth in parentheses and an index that restarts for each parent:
    // inner is node 0 at depth 1, while second is node 1 at depth 0.
    const auto notices = Messages("gui", "notice");
    for (const char* line :
         {"[XML] (0) Add node 0:label, attribute = outer", "[XML]     (1) Add node 0:label, attribute = inner",
          "[XML] (0) Add node 1:label, attribute = second"})
        EXPECT_NE(std::find(notices.begin(), notices.end(), line), notices.end()) << line;
}

// The five leading elements have no title and still cause no failure. They take the indexes 0 to
// 4, so the label after them is logged as node 5, although it is the root's only child.
TEST_F(BuildComponentsNodeTest, SkippedElementsNeedNoTitleButCountInTheIndex)
{
    ASSERT_TRUE(
        Build(Description("<graphics/><multiple_params/><submenu/><input-submenu/><output-submenu/>" + Label("a"))));
    const auto notices = Messages("gui", "notice");
    EXPECT_NE(std::find(notices.begin(), notices.end(), "[XML] (0) Add node 5:label, attribute = a"), notices.end());
    EXPECT_EQ(mRoot.GetChildCount(), 1u);
}

// Titles share one namespace whatever their depth. The second "same" sits inside box, yet it
// clashes with the one at the top level, and the lookup still returns the first.
TEST_F(BuildComponentsNodeTest, OneTitleAtTwoDepthsFails)
{
    EXPECT_FALSE(Build(Description(Label("same") + Label("box", Label("same")))));
    EXPECT_EQ(ErrorMessage(), "Component same already found.");
    EXPECT_EQ(mBuilder->GetComponent("same"), mRoot.GetChildAt(0));
}

// The unknown element sits at depth 2, so eight blanks follow the "[XML]" tag before the one that
// separates the depth. Components built before the failure stay registered, as b shows.
TEST_F(BuildComponentsNodeTest, UnknownElementNamesItsDepthWithFourBlanksEach)
{
    EXPECT_FALSE(Build(Description(Label("a", Label("b", "<knobby title=\"k\"/>")))));
    EXPECT_EQ(ErrorMessage(), "[XML]         (2) Node not existing knobby title = k");
    EXPECT_NE(mBuilder->GetComponent("b"), nullptr);
}

// Geometry is complete here, so the missing title is the sole reason for the failure.
TEST_F(BuildComponentsNodeTest, ElementWithoutTitleFails)
{
    EXPECT_FALSE(Build(Description("<label x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>")));
    EXPECT_EQ(ErrorMessage(), "Attribute (title) required not defined");
}

// Registering with false as the second value tells the builder to leave the element's children to
// the element itself. The label in the same description shows that ordinary elements still get
// theirs built.
TEST_F(BuildComponentsNodeTest, SelfReadingElementsChildrenAreNotBuilt)
{
    RegisterRecording("selfreading", false);
    ASSERT_TRUE(Build(Description("<selfreading title=\"s\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">" + Label("inside") +
                                  "</selfreading>" + Label("l", Label("inside2")))));
    // The title was never registered, so the child was skipped altogether and not merely attached
    // elsewhere.
    EXPECT_EQ(mBuilder->GetComponent("inside"), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("s")->GetChildCount(), 0u);
    EXPECT_NE(mBuilder->GetComponent("inside2"), nullptr);
}

// A registered factory that returns null is no error, unlike an element nobody knows. The element
// is dropped with its whole subtree, and its missing x, y, w and h are not reported because there
// is no component to apply them to.
TEST_F(BuildComponentsNodeTest, NullFactoryLeavesNothingAndTheBuildGoesOn)
{
    mBuilder->GetElementRegistry().Register("nothing", {[](const ElementFactoryInput&) { return nullptr; }, true});
    ASSERT_TRUE(Build(Description("<nothing title=\"n\">" + Label("child") + "</nothing>" + Label("after"))));
    EXPECT_EQ(mBuilder->GetComponent("n"), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("child"), nullptr);
    EXPECT_NE(mBuilder->GetComponent("after"), nullptr);
    EXPECT_EQ(mRoot.GetChildCount(), 1u);
}

// The factory input is checked by flattening it into one string: element name, title, and the
// value 7 that TestBuilder passes to the UIBuilder constructor.
TEST_F(BuildComponentsNodeTest, FactoryReceivesTheElementTheTitleAndTheBuilder)
{
    std::string seen;
    // The factory keeps a reference to the local string and stays registered after the test body,
    // so no build may run once the body has ended.
    mBuilder->GetElementRegistry().Register("probe",
                                            {[&seen](const ElementFactoryInput& input)
                                             {
                                                 seen = std::string(input.mElement.name()) + " " + input.mTitle + " " +
                                                        std::to_string(input.mBuilder.GetContext().mBuilderValue);
                                                 return std::make_unique<SmartComponent>(input.mTitle);
                                             },
                                             true});
    ASSERT_TRUE(Build(Description("<probe title=\"p\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>")));
    EXPECT_EQ(seen, "probe p 7");
}

// The treeview element is not registered by the test, so the request reaches
// CreateCustomComponent, which forwards to mCustom. The lambda returns null for other names; with
// a null answer the build fails as in the knobby test.
TEST_F(BuildComponentsNodeTest, ElementsOutsideTheTableGoToTheCustomFactory)
{
    mBuilder->mCustom = [](const ElementFactoryInput& input) {
        return std::string(input.mElement.name()) == "treeview" ? std::make_unique<SmartComponent>(input.mTitle)
                                                                : nullptr;
    };
    ASSERT_TRUE(Build(Description("<treeview title=\"t\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>")));
    EXPECT_NE(mBuilder->GetComponent("t"), nullptr);
}

// The error is about a missing components node, not about the missing title or an unknown element,
// which shows that array takes a path of its own.
TEST_F(BuildComponentsNodeTest, ArrayIsHandedToItsReader)
{
    // Its reader builds the array element itself once, from its own section.
    EXPECT_FALSE(Build(Description("<array/>")));
    EXPECT_EQ(ErrorMessage(), "Node (components) required not defined ");
}

// Without geometry on the included components node, the include leaves no component of its own:
// "inc" is not registered and the label becomes a direct child of box.
TEST_F(BuildComponentsNodeTest, IncludedFileWithoutAttributesAddsItsComponentsToTheParent)
{
    Write("parts/sub.xml", "<rootnode><components>" + Label("fromsub") + "</components></rootnode>");
    // The file lies in a subfolder, so the bare name sub.xml is found only through the added
    // search path. Resources is process-wide, so the path is added to state that other code
    // shares.
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mTemp / "parts/");
    ASSERT_TRUE(Build(Description(Label("box", "<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>"))));
    EXPECT_EQ(mBuilder->GetComponent("inc"), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("box")->GetChild("fromsub", false), mBuilder->GetComponent("fromsub"));
    const auto infos = Messages("gui", "info");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Read xmlfilecomponent " + mTemp / "parts/sub.xml"), infos.end());
}

// Geometry on the included components node turns the include into a component titled "inc" with
// those bounds, and the file's components become its children. The file lies beside main.xml, and
// no resources path is added for it.
TEST_F(BuildComponentsNodeTest, IncludedFileWithAttributesMakesAContainer)
{
    Write("sub.xml",
          "<rootnode><components x=\"5\" y=\"6\" w=\"50\" h=\"40\">" + Label("fromsub") + "</components></rootnode>");
    ASSERT_TRUE(Build(Description("<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>")));
    SmartComponent* container = mBuilder->GetComponent("inc");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getBounds(), juce::Rectangle<int>(5, 6, 50, 40));
    EXPECT_EQ(container->GetChild("fromsub", false), mBuilder->GetComponent("fromsub"));
}

// Three separate failures: a file that can't be found, a file whose top node is not rootnode, and
// an include without a filename.
TEST_F(BuildComponentsNodeTest, IncludedFileFailures)
{
    EXPECT_FALSE(Build(Description("<xmlfile_component title=\"inc\" filename=\"absent.xml\"/>")));
    EXPECT_EQ(ErrorMessage(), "File not found absent.xml");
    // The info line is logged even when the file is not found, with nothing after the blank where
    // the resolved path would stand.
    const auto infos = Messages("gui", "info");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Read xmlfilecomponent "), infos.end());

    // Each build writes the same main.xml and so logs under the same path. Without clearing,
    // ErrorMessage would find two errors and return "<2 errors>".
    mLog->mLines.clear();
    Write("wrong.xml", "<other/>");
    EXPECT_FALSE(Build(Description("<xmlfile_component title=\"inc2\" filename=\"wrong.xml\"/>")));
    EXPECT_EQ(ErrorMessage(), "Node (rootnode in file " + mTemp / "wrong.xml" + ") required not defined ");

    mLog->mLines.clear();
    EXPECT_FALSE(Build(Description("<xmlfile_component title=\"inc3\"/>")));
    EXPECT_EQ(ErrorMessage(), "Attribute (filename) required not defined");
}

// The actions run as part of the include, before the next sibling is built. A connection to
// "after" therefore fails, and the build stops before that label exists.
TEST_F(BuildComponentsNodeTest, IncludedFileActionsAreReadAfterItsComponents)
{
    // The sub-file's actions see its own components, not those that follow the include.
    Write("sub.xml", "<rootnode><components>" + Label("fromsub") +
                         "</components><actions><connect title=\"c\" src=\"fromsub\" signal=\"ComponentChanged\" "
                         "slot=\"SetText\" dest=\"after\"/></actions></rootnode>");
    EXPECT_FALSE(Build(Description("<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>" + Label("after"))));
    EXPECT_EQ(ErrorMessage(), "Component dest (after) not found on component or listener");
    EXPECT_NE(mBuilder->GetComponent("fromsub"), nullptr);
    EXPECT_EQ(mBuilder->GetComponent("after"), nullptr);
}

// The duplicate check spans files: a title used in the main description can't be used again by a
// file it includes.
TEST_F(BuildComponentsNodeTest, NamesAreGlobalAcrossIncludedFiles)
{
    Write("sub.xml", "<rootnode><components>" + Label("a") + "</components></rootnode>");
    EXPECT_FALSE(Build(Description(Label("a") + "<xmlfile_component title=\"inc\" filename=\"sub.xml\"/>")));
    EXPECT_EQ(ErrorMessage(), "Component a already found.");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
