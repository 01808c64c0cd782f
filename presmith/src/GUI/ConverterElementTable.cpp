// The converter's element table: element name -> factory. Names not listed
// here are unknown to the converter's builder, which makes the build fail.
#include "Builder/UIBuilder.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "GUI/CustomUIBuilder.h"
#include "GUI/PCComponent.h"
#include "GUI/TreeView.h"

namespace Quindel
{
using JuceQuindelLib::DeclarativeUI::ElementFactoryInput;
using JuceQuindelLib::DeclarativeUI::ElementRegistry;
using JuceQuindelLib::DeclarativeUI::SmartComponent;

namespace
{
std::unique_ptr<SmartComponent> MakeTreeView(const ElementFactoryInput& input)
{
    return TreeView::Create(input.mElement, input.mTitle, input.mBuilder.GetContext());
}

std::unique_ptr<SmartComponent> MakePCComponent(const ElementFactoryInput& input)
{
    return PCComponent::Create(input.mElement, input.mTitle);
}
} // namespace

ElementRegistry MakeConverterElementTable()
{
    ElementRegistry table;
    table.Register("pccomponent", {MakePCComponent, true});
    table.Register("treeview", {MakeTreeView, true});
    return table;
}
} // namespace Quindel
