/*
 * Adds refitting of a base component to a tabbed group: the page switch comes from TabbedGroup and
 * the sizing from ResizableTabbedGroupBase. Each override lets its base class act first and then
 * fits to the resulting page.
 */
#include "widgets/groups/ResizableTabbedGroup.h"

#include "DeclarativeUI/Components/SmartComponent.h"

namespace Quindel::JuceQuindelLib
{
ResizableTabbedGroup::ResizableTabbedGroup(const std::string& name, bool selectOnMouseEntry)
    : TabbedGroup(name, selectOnMouseEntry)
{
}

void ResizableTabbedGroup::SetActivePage(int index)
{
    TabbedGroup::SetActivePage(index);
    // In a single toggle the index does not name the page to fit to; SetSingleToggleState does the
    // fitting there.
    if (!IsSingleToggle())
        FitToPage(PageAt(index));
}

void ResizableTabbedGroup::SetSingleToggleState(bool on)
{
    TabbedGroup::SetSingleToggleState(on);
    FitToPage(on ? PageAt(0) : ComponentOff());
}

void ResizableTabbedGroup::SetBaseComponent(juce::Component* component, int width, int height)
{
    ResizableTabbedGroupBase::SetBaseComponent(component, width, height);
    if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(component))
        Listen(smart);
}

void ResizableTabbedGroup::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    RefitWhenResized(component, VisiblePage());
}

void ResizableTabbedGroup::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // The deleted component is either the base or something TabbedGroup must handle, never both.
    if (ForgetDeleted(component))
        Forget(component);
    else
        TabbedGroup::onSmartComponentDeleted(component);
}
} // namespace Quindel::JuceQuindelLib
