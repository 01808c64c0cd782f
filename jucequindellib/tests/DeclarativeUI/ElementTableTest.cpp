// Every element of the element table builds from a minimal description.
#include "BuilderTestSupport.h"

#include "DeclarativeUI/ElementTable.h"
#include "widgets/groups/SCList.h"
#include "widgets/text/FileNavigator.h"

#include <map>
#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using ElementTableTest = BuilderTest;

// The attributes, beyond the title and the bounds, that an element needs to
// build: an element whose factory requires more adds them here.
// Icon buttons take an installed typeface, so that no font file is needed.
const std::map<std::string, std::string> kRequiredAttributes = {
    {"buttoncontrolled", "param=\"1\""},
    {"circularbutton", "param=\"1\""},
    {"cpumeter", "param=\"1\""},
    {"dialog", "window-title=\"t\""},
    {"icon-button", "icon-font=\"DejaVu Sans\""},
    {"icon-buttoncontrolled", "param=\"1\" icon-font=\"DejaVu Sans\""},
    {"okcanceldialog", "window-title=\"t\""},
};

// Elements that centre themselves in their parent whenever they are laid out.
const std::set<std::string> kSelfCentred = {"dialog", "okcanceldialog"};

std::string ExtraAttributes(const std::string& elementName)
{
    const auto found = kRequiredAttributes.find(elementName);
    return found == kRequiredAttributes.end() ? std::string() : " " + found->second;
}

TEST_F(ElementTableTest, EveryElementBuildsNamedByItsTitle)
{
    const ElementRegistry table = MakeElementTable();
    ASSERT_FALSE(table.Entries().empty());
    std::string body;
    for (const auto& [name, entry] : table.Entries())
        body += "<" + name + " title=\"" + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"" + ExtraAttributes(name) + "/>";
    ASSERT_TRUE(Build(Description(body))) << ErrorMessage();
    for (const auto& [name, entry] : table.Entries())
    {
        SmartComponent* component = mBuilder->GetComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->getName().toStdString(), name);
        if (kSelfCentred.count(name) != 0)
            EXPECT_EQ(component->getBounds().withZeroOrigin(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
        else
            EXPECT_EQ(component->getBounds(), juce::Rectangle<int>(0, 0, 10, 10)) << name;
    }
}

// Widgets that find the children the builder built into them by name.
TEST_F(ElementTableTest, ListsAndNavigatorsFindTheirChildren)
{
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
    EXPECT_EQ(list->GetItemCount(), 2);
    auto* navigator = dynamic_cast<FileNavigator*>(mBuilder->GetComponent("nav"));
    ASSERT_NE(navigator, nullptr);
    navigator->SetFile("", false);
    EXPECT_EQ(mBuilder->GetComponent("file_selector")->GetText(), "Click to choose a file");
}

TEST_F(ElementTableTest, PlainElementsBuildTheirChildren)
{
    for (const char* name : {"label", "smartcomponent", "toolbar_preset"})
        EXPECT_TRUE(mBuilder->GetElementRegistry().Find(name)->mBuildsChildren) << name;
    EXPECT_EQ(mBuilder->GetElementRegistry().Find("Label"), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
