// Every element of the element table builds from a minimal description.
#include "BuilderTestSupport.h"

#include "DeclarativeUI/BasicParametersDescriptors.h"
#include "DeclarativeUI/ElementTable.h"

#include <map>
#include <set>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
// Parameter 1 of the default model is discrete, with two steps.
class ElementTableTest : public BuilderTest
{
protected:
    ElementTableTest()
    {
        CSingleton<BasicParametersDescriptors>::Kill();
        ParameterDescriptor descriptor;
        descriptor.mName = "p";
        descriptor.mIsDiscrete = true;
        descriptor.mTextArray = {"a", "b"};
        CSingleton<BasicParametersDescriptors>::GetInstance()->DeclareParameter(1, descriptor);
        mBuilder->mUsesDefaultModel = true;
    }
    ~ElementTableTest() override
    {
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }
};

// The attributes, beyond the title and the bounds, that an element needs to
// build: an element whose factory requires more adds them here.
// Icon buttons take an installed typeface, so that no font file is needed.
const std::map<std::string, std::string> kRequiredAttributes = {
    {"buttoncontrolled", "param=\"1\""},
    {"circularbutton", "param=\"1\""},
    {"combobox", "param=\"1\""},
    {"combobox-custom", "param=\"1\" custom-comp=\"popup\" custom-comp-x=\"0\" custom-comp-y=\"0\""},
    {"cpumeter", "param=\"1\""},
    {"dialog", "window-title=\"t\""},
    {"icon-button", "icon-font=\"DejaVu Sans\""},
    {"icon-buttoncontrolled", "param=\"1\" icon-font=\"DejaVu Sans\""},
    {"okcanceldialog", "window-title=\"t\""},
};

// Elements that centre themselves in their parent whenever they are laid out.
const std::set<std::string> kSelfCentred = {"dialog", "okcanceldialog"};

// Components that an element needs built before it.
const std::map<std::string, std::string> kPrecedingComponents = {
    {"combobox-custom", "<smartcomponent title=\"popup\" x=\"0\" y=\"0\" w=\"20\" h=\"10\">"
                        "<button title=\"popup_Item1\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
                        "<button title=\"popup_Item2\" x=\"10\" y=\"0\" w=\"10\" h=\"10\"/></smartcomponent>"},
};

std::string ExtraAttributes(const std::string& elementName)
{
    const auto found = kRequiredAttributes.find(elementName);
    return found == kRequiredAttributes.end() ? std::string() : " " + found->second;
}

std::string PrecedingComponents(const std::string& elementName)
{
    const auto found = kPrecedingComponents.find(elementName);
    return found == kPrecedingComponents.end() ? std::string() : found->second;
}

TEST_F(ElementTableTest, EveryElementBuildsNamedByItsTitle)
{
    const ElementRegistry table = MakeElementTable();
    ASSERT_FALSE(table.Entries().empty());
    std::string body;
    for (const auto& [name, entry] : table.Entries())
        body += PrecedingComponents(name) + "<" + name + " title=\"" + name + "\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"" +
                ExtraAttributes(name) + "/>";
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

TEST_F(ElementTableTest, PlainElementsBuildTheirChildren)
{
    for (const char* name : {"label", "smartcomponent", "toolbar_preset"})
        EXPECT_TRUE(mBuilder->GetElementRegistry().Find(name)->mBuildsChildren) << name;
    EXPECT_EQ(mBuilder->GetElementRegistry().Find("Label"), nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
