// Every element of the action table builds from a minimal description.
#include "BuilderTestSupport.h"
#include "LogLines.h"

#include "Builder/ActionTable.h"

#include <map>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using ActionTableTest = BuilderTest;

// What an action element needs beyond its title, over the component "lab",
// and the error it gives when its class is not in this build (empty: it
// builds). Elements without a row here are only checked to be dispatched.
struct MinimalAction
{
    // Pasted as written into the opening tag after the title, so quotes and spacing must already
    // be valid XML.
    std::string mAttributes;
    std::string mChildren;
    std::string mError;
};

// Keyed by element name. The test walks the action table and looks names up here, so a key that
// the table lacks would go unnoticed.
const std::map<std::string, MinimalAction> kMinimalActions = {
    {"click_and_drag_selector", {"parent-name=\"lab\"", "", ""}},
    {"component-flasher", {"", "<smartcomponent title=\"lab\" flash-type=\"text-color\"/>", ""}},
    {"connect", {"src=\"lab\" signal=\"ComponentChanged\" slot=\"SetText\" dest=\"lab\"", "", ""}},
    {"data_dispatcher", {"param=\"1\" forward_to=\"2\"", "", ""}},
    {"discrete_param_converter",
     {"param=\"1\" type=\"int\"", "", "An IViewControlled does not have its IParameterController param_id 1"}},
    {"groupvoicemanager", {"nb-voices=\"1\" param=\"1\"", "", ""}},
    {"linkedcompparamdispatcher", {"param_prefix=\"1\" params_count=\"2\"", "", ""}},
    {"mouse_dispatcher", {"mask-name=\"lab\"", "", ""}},
    {"multi_connect", {"signal=\"ComponentChanged\" slot=\"SetText\"", "<src name=\"lab\"/><dest name=\"lab\"/>", ""}},
    {"param_copier",
     {"", "<multiple_params param=\"1\"/><multiple_params param=\"2\"/><multiple_params param=\"3\"/>", ""}},
    {"resizable_tabbed_group", {"", "", ""}},
    {"signal_dispatcher", {"slot_transfered=\"SignalAllString\"", "<target title=\"lab\" slot=\"SetText\"/>", ""}},
    {"sliding_tabbed_group", {"", "", ""}},
    {"tabbed_group", {"", "", ""}},
};

// Each element gets a fresh builder and an emptied root, so the label "lab" and the titles can be
// used again.
TEST_F(ActionTableTest, EveryActionElementIsDispatchedAndTheMinimalOnesBuildUnderTheirTitle)
{
    const ActionRegistry table = MakeActionTable();
    ASSERT_FALSE(table.Entries().empty());
    for (const auto& [name, entry] : table.Entries())
    {
        const auto minimal = kMinimalActions.find(name);
        // Stands in for a missing row with three empty strings. It is declared inside the loop
        // body because row may refer to it until the iteration ends.
        const MinimalAction bare;
        const MinimalAction& row = minimal == kMinimalActions.end() ? bare : minimal->second;
        mLog->mLines.clear();
        // The old builder is destroyed before the root's children are cleared, and the new one
        // starts on the emptied root.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        mBuilder = std::make_unique<TestBuilder>(mMidi, mRoot);
        // The title equals the element name, for example <connect title="connect" src="lab" ...>,
        // which lets the last check look the action up by name.
        const std::string action =
            "<" + name + " title=\"" + name + "\" " + row.mAttributes + ">" + row.mChildren + "</" + name + ">";
        const bool built = Build(Description("<label title=\"lab\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>",
                                             "<actions>" + action + "</actions>"));
        // This holds without a row too: such an element may fail for want of attributes, but not
        // as an unknown node.
        EXPECT_TRUE(MessagesEndingWith(*mLog, "gui", "error", "[XML] Actions - Node not existing " + name).empty())
            << name;
        if (minimal == kMinimalActions.end())
            continue;
        if (!row.mError.empty())
        {
            EXPECT_FALSE(built) << name;
            EXPECT_EQ(ErrorMessage(), row.mError) << name;
            continue;
        }
        EXPECT_TRUE(built) << name << ": " << ErrorMessage();
        // Only the key is counted, so an action that leaves no object behind its title, such as
        // connect, passes as well.
        EXPECT_EQ(mBuilder->GetContext().mListeners.count(name), 1u) << name;
    }
}

TEST_F(ActionTableTest, NamesAreExact)
{
    EXPECT_NE(mBuilder->GetActionRegistry().Find("connect"), nullptr);
    EXPECT_EQ(mBuilder->GetActionRegistry().Find("Connect"), nullptr);
    EXPECT_EQ(mBuilder->GetActionRegistry().Find("array"), nullptr) << "the section reads arrays itself";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
