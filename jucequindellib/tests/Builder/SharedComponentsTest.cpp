// The "sharedcomponents" and "predefined-styles" sections, and the tooltip
// registrations the components section makes.
#include "SharedBuilderSupport.h"

#include "Preferences/PreferencesManager.h"
#include "widgets/messages/MessageManager.h"
#include "widgets/messages/ParamTooltipManager.h"
#include "widgets/messages/TextTooltipManager.h"
#include "widgets/messages/Tooltip.h"
#include "widgets/midi/ParamMidiAssignDialog.h"
#include "widgets/windows/ColorSelector.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using SharedComponentsTest = SharedBuilderTest;

std::string Shared(const std::string& children)
{
    return "<sharedcomponents>" + children + "</sharedcomponents>";
}

// Without a parent attribute the area joins the root, where y 80 and height 20 fill the bottom
// strip of its 200 x 100.
constexpr const char* kMessageArea = "<messagemanager x=\"0\" y=\"80\" w=\"200\" h=\"20\"/>";

// Order decides: the text tooltip first and the message manager second is refused, while the next
// test builds the same two the other way round.
TEST_F(SharedComponentsTest, TextTooltipThenMessageManagerFails)
{
    EXPECT_FALSE(Build(Description("", Shared(std::string("<text_tooltip/>") + kMessageArea))));
    EXPECT_EQ(ErrorMessage(), "Can't have both \"text_tooltip\" and \"messagemanager\".");
}

// The later text_tooltip takes over the text tooltips with a bubble of its own. The parameter
// tooltips stay with the message area, so the two managers end up with different displays.
TEST_F(SharedComponentsTest, MessageManagerThenTextTooltipLeavesABubbleManager)
{
    ASSERT_TRUE(Build(Description("", Shared(std::string(kMessageArea) + "<text_tooltip/>")))) << ErrorMessage();
    ASSERT_NE(mBuilder->GetTextTooltipManager(), nullptr);
    EXPECT_NE(dynamic_cast<Tooltip*>(mBuilder->GetTextTooltipManager()->GetDisplay()), nullptr);
    ASSERT_NE(mBuilder->GetParamTooltipManager(), nullptr);
    EXPECT_EQ(mBuilder->GetParamTooltipManager()->GetDisplay(), mBuilder->GetMessageManager());
    EXPECT_EQ(mBuilder->GetContext().mParameterTooltipManager, mBuilder->GetParamTooltipManager());
}

// A single area serves as the display of both tooltip managers. It is registered under the fixed
// name "Message Manager", although the description gives it no title.
TEST_F(SharedComponentsTest, MessageManagerWithoutParentJoinsTheRootWithItsTwoManagers)
{
    ASSERT_TRUE(Build(Description("", Shared(kMessageArea)))) << ErrorMessage();
    SmartComponent* area = mBuilder->GetMessageManager();
    ASSERT_NE(dynamic_cast<MessageManager*>(area), nullptr);
    EXPECT_EQ(area->getParentComponent(), &mRoot);
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(mBuilder->GetComponent("Message Manager"), area);
    EXPECT_EQ(mBuilder->GetContext().mMessageManager, area);
    EXPECT_EQ(area->getBounds(), juce::Rectangle<int>(0, 80, 200, 20));
    EXPECT_EQ(mBuilder->GetTextTooltipManager()->GetDisplay(), area);
    EXPECT_EQ(mBuilder->GetParamTooltipManager()->GetDisplay(), area);
}

// The parent is named in the shared section but declared among the components, so the area can be
// attached only once "panel" exists.
TEST_F(SharedComponentsTest, MessageManagerGoesIntoItsNamedParentAtTheEnd)
{
    ASSERT_TRUE(Build(Description("<label title=\"panel\" x=\"0\" y=\"0\" w=\"100\" h=\"50\"/>",
                                  Shared("<messagemanager parent=\"panel\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"))))
        << ErrorMessage();
    EXPECT_EQ(mBuilder->GetMessageManager()->getParentComponent(), mBuilder->GetComponent("panel"));
    EXPECT_EQ(mBuilder->GetComponent("Message Manager"), mBuilder->GetMessageManager());
}

// A parent that cannot be found fails the build; the area does not fall back to the root.
TEST_F(SharedComponentsTest, MessageManagerWithAMissingParentFails)
{
    EXPECT_FALSE(Build(Description("", Shared("<messagemanager parent=\"nope\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"))));
    EXPECT_EQ(ErrorMessage(), "Couldn't find component nope (parent of messagemanager)");
}

// Both names are close to valid ones: the element is called text_tooltip, and modulations belongs
// inside multimodulations, not directly in this section.
TEST_F(SharedComponentsTest, UnknownElementsFailWithTheirName)
{
    for (const char* element : {"tooltip", "modulations"})
    {
        mBuilder = std::make_unique<DisplayBuilder>(mMidi, mRoot);
        // The log is shared by both passes. Clearing it keeps the first element's error from being
        // read as the second one's.
        mLog->mLines.clear();
        EXPECT_FALSE(Build(Description("", Shared("<" + std::string(element) + "/>"))));
        EXPECT_EQ(ErrorMessage(), "sharedcomponent - Node not existing " + std::string(element));
    }
}

// The dialogs are counted among the root's children, because the getter would return one dialog
// even if the replaced one were still attached.
TEST_F(SharedComponentsTest, MidiAssignDialogJoinsTheRootHiddenAndASecondOneReplacesIt)
{
    ASSERT_TRUE(Build(Description("", Shared("<dialog_midi_assign/><dialog_midi_assign/>")))) << ErrorMessage();
    ParamMidiAssignDialog* dialog = mBuilder->GetMidiAssignDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParentComponent(), &mRoot);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getName(), "Midi_Assignment_Dialog");
    int dialogs = 0;
    for (juce::Component* child : mRoot.getChildren())
        dialogs += dynamic_cast<ParamMidiAssignDialog*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    // The builder takes the dialog with it. The description has no components, so the root must
    // then be empty.
    mBuilder.reset();
    EXPECT_EQ(mRoot.getNumChildComponents(), 0);
}

// No message manager may appear as a side effect of the flag.
TEST_F(SharedComponentsTest, DebugToolbarOnlySetsTheFlag)
{
    ASSERT_TRUE(Build(Description("", Shared("<debugtoolbar/>"))));
    EXPECT_TRUE(mBuilder->GetContext().mDebugToolbar);
    EXPECT_EQ(mBuilder->GetMessageManager(), nullptr);
}

// The element needs no attributes: the selector comes with one opaque red entry, and its own name
// is put together from the entry's name.
TEST_F(SharedComponentsTest, ColorSelectorShowsOneRedEntry)
{
    ASSERT_TRUE(Build(Description("", Shared("<color_selector/>")))) << ErrorMessage();
    ColorSelector* selector = mBuilder->GetColorSelector();
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->GetColours().size(), 1u);
    EXPECT_EQ(selector->GetColours()[0].mName, "MyColor");
    EXPECT_EQ(selector->GetColours()[0].mColour, juce::Colour(0xffff0000));
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->getBounds().getWidth(), 400);
    EXPECT_EQ(selector->getName(), "Color Selector : MyColor");
}

TEST_F(SharedComponentsTest, PreferencesElementMakesTheManager)
{
    // Parameter 3 has to be declared before the build, as the preference is bound to it by that
    // number.
    DeclareSteps(3, {"off", "on"});
    ASSERT_TRUE(Build(Description("", Shared("<preferences><show-animation param=\"3\"/></preferences>"))))
        << ErrorMessage();
    ASSERT_NE(mBuilder->GetPreferencesManager(), nullptr);
    EXPECT_EQ(mBuilder->GetPreferencesManager()->GetParamIdAt(0), 3);
}

// The labels have no bounds of their own, so the ones they end up with can only come from their
// styles. Both sections fill the same map, which therefore holds two styles.
TEST_F(SharedComponentsTest, StyleInsideSharedComponentsRegistersLikeOneInTheStyles)
{
    ASSERT_TRUE(
        Build(Description("<label title=\"a\" predefined-style=\"s\"/><label title=\"b\" predefined-style=\"t\"/>",
                          "<predefined-styles><predefined-style title=\"t\" x=\"5\" y=\"6\" w=\"7\" h=\"8\"/>"
                          "</predefined-styles>" +
                              Shared("<predefined-style title=\"s\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>"))))
        << ErrorMessage();
    EXPECT_EQ(mBuilder->GetComponent("a")->getBounds(), juce::Rectangle<int>(1, 2, 3, 4));
    EXPECT_EQ(mBuilder->GetComponent("b")->getBounds(), juce::Rectangle<int>(5, 6, 7, 8));
    EXPECT_EQ(mBuilder->GetContext().mPredefinedStyles.size(), 2u);
}

// The sections are passed to the build as they stand, and the error must match to the letter,
// including the tabs in the messages about styles.
struct StyleCase
{
    const char* name;
    const char* sections;
    const char* error;
};

class StyleFailureTest : public SharedBuilderTest, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(StyleFailureTest, FailsWithItsText)
{
    EXPECT_FALSE(Build(Description("", GetParam().sections)));
    EXPECT_EQ(ErrorMessage(), GetParam().error);
}

// The last case repeats a title across the two sections. It fails with the same text as a repeat
// within one section, since titles must be unique over both.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleFailureTest,
    ::testing::Values(
        StyleCase{"OtherChild", "<predefined-styles><style title=\"s\"/></predefined-styles>",
                  "predefined-styles\t- Node not existing\tstyle"},
        StyleCase{"NoTitle", "<predefined-styles><predefined-style x=\"1\"/></predefined-styles>",
                  "Attribute (title) required not defined"},
        StyleCase{
            "Duplicate",
            "<predefined-styles><predefined-style title=\"s\"/><predefined-style title=\"s\"/></predefined-styles>",
            "Style\ts already found\tin predefined styles"},
        StyleCase{"DuplicateAcrossSections",
                  "<predefined-styles><predefined-style title=\"s\"/></predefined-styles>"
                  "<sharedcomponents><predefined-style title=\"s\"/></sharedcomponents>",
                  "Style\ts already found\tin predefined styles"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedComponentsTest, IncludedFileCannotRedefineAStyle)
{
    // Written before the build, which reads the file when it reaches the xmlfile_component.
    Write("sub.xml", "<rootnode><predefined-styles><predefined-style title=\"s\"/></predefined-styles>"
                     "<components/></rootnode>");
    // The included file adds to the styles of the description that includes it, so its "s"
    // collides with the outer one and does not shadow it.
    EXPECT_FALSE(Build(Description("<xmlfile_component title=\"sub\" filename=\"sub.xml\"/>",
                                   "<predefined-styles><predefined-style title=\"s\"/></predefined-styles>")));
    EXPECT_EQ(ErrorMessage(), "Style\ts already found\tin predefined styles");
}

// "quiet" has no tooltip attribute and is left out, which is why one entry is expected. That entry
// maps the component to itself.
TEST_F(SharedComponentsTest, ComponentsWithATooltipJoinTheTextTooltipManager)
{
    ASSERT_TRUE(Build(Description("<label title=\"tip\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" tooltip=\"Hello\"/>"
                                  "<label title=\"quiet\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>",
                                  Shared("<text_tooltip/>"))))
        << ErrorMessage();
    const auto& registered = mBuilder->GetTextTooltipManager()->GetRegistered();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered.begin()->first, mBuilder->GetComponent("tip"));
    EXPECT_EQ(registered.begin()->second, mBuilder->GetComponent("tip"));
}

// Registration is the default for a button bound to a parameter: "shown" says nothing about it and
// is registered, while param-tooltip 0 keeps "hidden" out. The message area is there because it
// brings the parameter tooltip manager.
TEST_F(SharedComponentsTest, BoundButtonsJoinTheParameterTooltipManagerWhenAsked)
{
    DeclareSteps(4, {"off", "on"});
    ASSERT_TRUE(Build(Description("<buttoncontrolled title=\"shown\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" param=\"4\"/>"
                                  "<buttoncontrolled title=\"hidden\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" param=\"4\" "
                                  "param-tooltip=\"0\"/>",
                                  Shared(kMessageArea))))
        << ErrorMessage();
    const auto& registered = mBuilder->GetParamTooltipManager()->GetRegistered();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered.begin()->first, mBuilder->GetComponent("shown"));
    // Key and value are the same button seen through two types, so the component is cast to the
    // interface before the pointers are compared.
    EXPECT_EQ(registered.begin()->second, dynamic_cast<IViewControlled*>(mBuilder->GetComponent("shown")));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
