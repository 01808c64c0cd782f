// Every element of the element table builds from a minimal description.
#include "BrowserPanelDescription.h"
#include "ElementTableBuild.h"

#include "RecordingResultsPanel.h"

#include "Builder/ElementTable.h"
#include "widgets/groups/SCList.h"
#include "widgets/text/FileNavigator.h"

#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using ElementTableTest = ElementTableBuild;

// Elements that centre themselves in their parent whenever they are laid out.
const std::set<std::string> kSelfCentred = {"dialog", "okcanceldialog"};
// Elements whose height follows their rows once the tree is built.
const std::set<std::string> kOwnHeight = {"editablesmartfilledcomponent", "filtercharacteristicsholder",
                                          "playlistcomponent", "smartfilledcomponent"};
// Elements placed in their parent by their parameters' values.
const std::set<std::string> kPlacedByValues = {"xyparameterpin"};

// The tree is composed from the table itself, so a new entry is covered as soon as InTheSharedTree
// accepts it and ElementText describes it. Components are found by element name because
// ElementText uses that name as the title.
TEST_F(ElementTableTest, EveryElementBuildsNamedByItsTitle)
{
    const ElementRegistry table = MakeElementTable();
    ASSERT_FALSE(table.Entries().empty());
    WriteElementFiles();
    // The custom hook has to be in place before Build, since that is when the elements are made.
    // The test hands panel over but never reads it.
    JuceQuindelLib::Testing::RecordingResultsPanel* panel = nullptr;
    mBuilder->mCustom = JuceQuindelLib::Testing::MakeRecordingPanels(panel);
    std::string body;
    for (const auto& [name, entry] : table.Entries())
        if (InTheSharedTree(name))
            body += ElementText(name);
    ASSERT_TRUE(Build(Description(body, kBrowserLook))) << ErrorMessage();
    for (const auto& [name, entry] : table.Entries())
    {
        // The same filter as in the loop that composed the body. Without it the lookup would ask
        // for elements that were never built here.
        if (!InTheSharedTree(name))
            continue;
        SmartComponent* component = mBuilder->GetComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName().toStdString(), name);
        // Each group drops just the part of the bounds it cannot promise. withZeroOrigin ignores
        // the position and keeps the size; withHeight(10) ignores the height, so 0, 0, 10 x 34
        // would still pass while a width of 12 would not.
        if (kSelfCentred.count(name) != 0)
            EXPECT_EQ(component->getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else if (kOwnHeight.count(name) != 0)
            EXPECT_EQ(component->getBounds().withHeight(10), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else if (kPlacedByValues.count(name) != 0)
            EXPECT_EQ(component->getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else
            EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
    }
}

// These elements look up a sibling by a fixed name, so each gets its own tree, with that sibling
// placed before it in the text.
TEST_F(ElementTableTest, ElementsOfTheirOwnTreeBuildNamedByTheirTitle)
{
    for (const auto& [name, tree] : OwnTrees())
    {
        // Checked first so that a name in OwnTrees that the table lacks is reported as such and
        // not as a failed build.
        ASSERT_NE(MakeElementTable().Find(name), nullptr) << name;
        // A fresh builder and root for each tree.
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot, &mPresetManager);
        // The flag belongs to the builder, so every replacement needs it set again before Build.
        mBuilder->mUsesDefaultModel = true;
        // The root is shared by all passes. Emptying it after the old builder is gone keeps the
        // previous tree's components out of the next build.
        mRoot.ClearSmartChildren();
        ASSERT_TRUE(Build(Description(tree + ElementText(name)))) << name << ": " << ErrorMessage();
        SmartComponent* component = mBuilder->GetComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName().toStdString(), name);
        EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
    }
}

TEST_F(ElementTableTest, ThePresetBrowserBuildsWithItsChildren)
{
    // Unlike the minimal elements, the browser is given a full set of children and the look
    // constants its result components read.
    ASSERT_TRUE(Build(Description(R"(<presetbrowser title="presetbrowser" x="0" y="0" w="10" h="10">)" +
                                      JuceQuindelLib::Testing::CompactBrowserPanelChildren() + "</presetbrowser>",
                                  kBrowserLook)))
        << ErrorMessage();
    SmartComponent* browser = mBuilder->GetComponent("presetbrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}

// Widgets that find the children the builder built into them by name.
TEST_F(ElementTableTest, ListsAndNavigatorsFindTheirChildren)
{
    // The string ends with the closing of the tag, so each label that uses it is complete and
    // needs no end tag.
    const std::string bounds = " x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>";
    ASSERT_TRUE(Build(Description("<file_navigator title=\"nav\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
                                  "<label title=\"file_selector\"" +
                                  bounds +
                                  "</file_navigator>"
                                  "<sclist title=\"L\" x=\"0\" y=\"0\" w=\"10\" h=\"10\">"
                                  "<label title=\"L_Item_1\"" +
                                  bounds + "<label title=\"L_Item_2\"" + bounds + "</sclist>")))
        << ErrorMessage();
    auto* list = dynamic_cast<SCList*>(mBuilder->GetComponent("L"));
    ASSERT_NE(list, nullptr);
    // Both labels carry the list's title, L, followed by _Item_ and a number from 1, and both are
    // counted.
    EXPECT_EQ(list->GetItemCount(), 2);
    auto* navigator = dynamic_cast<FileNavigator*>(mBuilder->GetComponent("nav"));
    ASSERT_NE(navigator, nullptr);
    // An empty path makes the navigator show its prompt. Reading that text from the file_selector
    // label proves the navigator found its child.
    navigator->SetFile("", false);
    EXPECT_EQ(mBuilder->GetComponent("file_selector")->GetText(), "Click to choose a file");
}

TEST_F(ElementTableTest, PlainElementsBuildTheirChildren)
{
    for (const char* name : {"label", "smartcomponent", "toolbar_preset"})
        EXPECT_TRUE(mBuilder->GetElementRegistry().Find(name)->mBuildsChildren) << name;
    // Lookup is case-sensitive: "label" was found above, "Label" gives null.
    EXPECT_EQ(mBuilder->GetElementRegistry().Find("Label"), nullptr);
}

TEST_F(ElementTableTest, TheModulationPanelBuildsOverTheSharedCaches)
{
    ASSERT_NE(MakeElementTable().Find("modulations-dest-panel"), nullptr);
    // The children's titles start with the panel's title and end in slot number 1, in line with
    // nb-src-max. The shared section declares one modulation slot on parameter 1, the parameter
    // both children are bound to.
    ASSERT_TRUE(Build(Description(
        R"(<modulations-dest-panel title="modulations-dest-panel" x="0" y="0" w="10" h="10" nb-src-max="1">)"
        R"(<combobox title="modulations-dest-panel_Src1" param="1" x="0" y="0" w="5" h="5"/>)"
        R"(<knob title="modulations-dest-panel_Amount1" param="1" x="5" y="0" w="5" h="5"/></modulations-dest-panel>)",
        R"(<sharedcomponents><multimodulations><modulations nb-slots="1" param="1"/></multimodulations>)"
        R"(</sharedcomponents>)")))
        << ErrorMessage();
    SmartComponent* panel = mBuilder->GetComponent("modulations-dest-panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
