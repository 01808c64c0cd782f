// The element table: element name -> factory.
//
// To add an element, include the widget's header and add one line to the list
// in MakeElementTable:
//     table.Register("knob", {MakeKnob, false});
// where the factory has the signature of ElementFactory,
//     std::unique_ptr<SmartComponent> MakeKnob(const ElementFactoryInput& input);
// and forwards to the widget's own Create with what it needs from
// input.mBuilder (GetContext(), GetPresetManager(), GetMidiAssignmentManager()).
// The second value is false when the widget reads its child elements itself.
// Keep the list in alphabetical order; an element name not listed here is
// handed to UIBuilder::CreateCustomComponent.
#include "DeclarativeUI/ElementTable.h"

#include "DeclarativeUI/SmartComponent.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
std::unique_ptr<SmartComponent> MakePlainComponent(const ElementFactoryInput& input)
{
    return std::make_unique<SmartComponent>(input.mTitle);
}
} // namespace

ElementRegistry MakeElementTable()
{
    ElementRegistry table;
    table.Register("label", {MakePlainComponent, true});
    table.Register("smartcomponent", {MakePlainComponent, true});
    table.Register("toolbar_preset", {MakePlainComponent, true});
    return table;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
