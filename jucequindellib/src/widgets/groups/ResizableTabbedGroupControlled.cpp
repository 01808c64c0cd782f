/*
 * Fits the base component to the page that the bound parameter selects. ShowParameterPage switches
 * the page and then sizes the base, while the resize and deletion callbacks keep the fit current
 * and drop components that go away.
 */
#include "widgets/groups/ResizableTabbedGroupControlled.h"

#include "DeclarativeUI/Components/SmartComponent.h"

namespace Quindel::JuceQuindelLib
{
ResizableTabbedGroupControlled::ResizableTabbedGroupControlled(const std::string& name, bool selectOnMouseEntry,
                                                               IParameterControllerGenerator* generator,
                                                               std::int32_t paramId)
    : TabbedGroupControlled(name, selectOnMouseEntry, generator, paramId)
{
}

void ResizableTabbedGroupControlled::ShowParameterPage()
{
    const int index = CurrentIndex();
    TabbedGroup::SetActivePage(index);
    // A single toggle has one page and an off component, so the index acts as a switch: 1 fits to
    // PageAt(0) and 0 to ComponentOff(). With several pages, index 1 fits to PageAt(1).
    if (IsSingleToggle())
        FitToPage(index > 0 ? PageAt(0) : ComponentOff());
    else
        FitToPage(PageAt(index));
}

void ResizableTabbedGroupControlled::SetBaseComponent(juce::Component* component, int width, int height)
{
    ResizableTabbedGroupBase::SetBaseComponent(component, width, height);
    if (auto* smart = dynamic_cast<DeclarativeUI::SmartComponent*>(component))
        Listen(smart);
}

void ResizableTabbedGroupControlled::onSmartComponentResized(DeclarativeUI::SmartComponent* component)
{
    RefitWhenResized(component, VisiblePage());
}

void ResizableTabbedGroupControlled::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // ForgetDeleted must run first, since its result decides whether only the base is dropped or
    // TabbedGroup handles the deletion.
    if (ForgetDeleted(component))
        Forget(component);
    else
        TabbedGroup::onSmartComponentDeleted(component);
}
} // namespace Quindel::JuceQuindelLib
