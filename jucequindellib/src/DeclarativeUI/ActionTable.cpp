// The action table: element name of the actions section -> factory.
//
// To add an action element, include its class's header and add one line to
// the list in MakeActionTable, for example
//     table.Register("layout", {MakeContextLayout<Layout>});
//     table.Register("param_copier", {MakeContextAction<ParamCopier>});
// A factory has the signature of ActionFactory,
//     ActionOutput MakeSomething(const ElementFactoryInput& input);
// and forwards to the class's own Create with what it needs from
// input.mBuilder (GetContext(), GetPresetManager(), GetWidgetFromAttribute).
// Keep the list in alphabetical order, one row per line; an element name not
// listed here is logged and fails the section, which goes on.
#include "DeclarativeUI/ActionTable.h"

#include "DeclarativeUI/UIBuilder.h"
#include "widgets/groups/TabbedGroup.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// The behaviour objects whose factory takes the element, the title and the
// build context; Create may return a raw or a unique pointer.
template <typename Object>
[[maybe_unused]] ActionOutput MakeContextAction(const ElementFactoryInput& input)
{
    return MakeListenerAction(
        std::unique_ptr<Object>(Object::Create(input.mElement, input.mTitle, input.mBuilder.GetContext())));
}

// The same for the layouts, which also join the builder's layouts list.
template <typename LayoutObject>
[[maybe_unused]] ActionOutput MakeContextLayout(const ElementFactoryInput& input)
{
    return MakeLayoutAction(
        std::unique_ptr<LayoutObject>(LayoutObject::Create(input.mElement, input.mTitle, input.mBuilder.GetContext())));
}

ActionOutput MakeConnect(const ElementFactoryInput& input)
{
    ActionOutput output;
    output.mResult = input.mBuilder.BuildConnectNode(input.mElement, nullptr);
    return output;
}

ActionOutput MakeMultiConnect(const ElementFactoryInput& input)
{
    ActionOutput output;
    output.mResult = input.mBuilder.BuildMultiConnectNode(input.mElement);
    return output;
}

ActionOutput MakeTabbedGroup(const ElementFactoryInput& input)
{
    return MakeListenerAction(input.mBuilder.BuildTabbedGroupNode(input.mElement, input.mTitle));
}
} // namespace

ActionRegistry MakeActionTable()
{
    ActionRegistry table;
    table.Register("connect", {MakeConnect});
    table.Register("multi_connect", {MakeMultiConnect});
    table.Register("resizable_tabbed_group", {MakeTabbedGroup});
    table.Register("sliding_tabbed_group", {MakeTabbedGroup});
    table.Register("tabbed_group", {MakeTabbedGroup});
    return table;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
