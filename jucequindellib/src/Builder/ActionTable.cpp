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
#include "Builder/ActionTable.h"

#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Animations/Animation.h"
#include "DeclarativeUI/Animations/ComponentAnimator.h"
#include "DeclarativeUI/Animations/MultipleStepComponentAnimator.h"
#include "DeclarativeUI/Layouts/AnimatedLayout.h"
#include "DeclarativeUI/Layouts/Layout.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "actions/DataDispatcher.h"
#include "actions/DiscreteParamConverter.h"
#include "actions/GroupVoiceManager.h"
#include "actions/LinkedComponentParamDispatcher.h"
#include "actions/MouseDispatcher.h"
#include "actions/ParamCopier.h"
#include "actions/ParameterDrivers/FunctionGenerator.h"
#include "actions/ParameterDrivers/ViewLinked.h"
#include "actions/SignalDispatcher.h"
#include "widgets/groups/ClickAndDragSelector.h"
#include "widgets/groups/TabbedGroup.h"
#include "widgets/screens/ComponentFlasher.h"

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

// An animation plays on the component its "component" attribute names.
constexpr const char* kAnimatedComponentAttribute = "component";

ActionOutput MakeAnimation(const ElementFactoryInput& input)
{
    const std::string element = Ground::NameOf(input.mElement);
    const AttributeReader reader(input.mElement, input.mBuilder.GetContext(), element,
                                 AttributeReader::OwnAttributesOnly{});
    SmartComponent* component = input.mBuilder.GetWidgetFromAttribute(reader.Find(kAnimatedComponentAttribute),
                                                                      kAnimatedComponentAttribute, element, true);
    return MakeListenerAction(Animation::Create(input.mElement, input.mTitle, component, input.mBuilder.GetContext()));
}

ActionOutput MakeViewLinked(const ElementFactoryInput& input)
{
    return MakeListenerAction(ViewLinked::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(),
                                                 input.mBuilder.GetContext()));
}

ActionOutput MakeGroupVoiceManager(const ElementFactoryInput& input)
{
    return MakeListenerAction(GroupVoiceManager::Create(input.mElement, input.mTitle, input.mBuilder.GetPresetManager(),
                                                        input.mBuilder.GetContext()));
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
    table.Register("animated-layout", {MakeContextLayout<AnimatedLayout>});
    table.Register("animation", {MakeAnimation});
    table.Register("click_and_drag_selector", {MakeContextAction<ClickAndDragSelector>});
    table.Register("component-animator", {MakeContextAction<ComponentAnimator>});
    table.Register("component-flasher", {MakeContextAction<ComponentFlasher>});
    table.Register("connect", {MakeConnect});
    table.Register("data_dispatcher", {MakeContextAction<DataDispatcher>});
    table.Register("discrete_param_converter", {MakeContextAction<DiscreteParamConverter>});
    table.Register("function-generator", {MakeContextAction<FunctionGenerator>});
    table.Register("groupvoicemanager", {MakeGroupVoiceManager});
    table.Register("layout", {MakeContextLayout<Layout>});
    table.Register("linkedcompparamdispatcher", {MakeContextAction<LinkedComponentParamDispatcher>});
    table.Register("mouse_dispatcher", {MakeContextAction<MouseDispatcher>});
    table.Register("ms-component-animator", {MakeContextAction<MultipleStepComponentAnimator>});
    table.Register("multi_connect", {MakeMultiConnect});
    table.Register("param_copier", {MakeContextAction<ParamCopier>});
    table.Register("resizable_tabbed_group", {MakeTabbedGroup});
    table.Register("signal_dispatcher", {MakeContextAction<SignalDispatcher>});
    table.Register("sliding_tabbed_group", {MakeTabbedGroup});
    table.Register("tabbed_group", {MakeTabbedGroup});
    table.Register("view_linked", {MakeViewLinked});
    return table;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
