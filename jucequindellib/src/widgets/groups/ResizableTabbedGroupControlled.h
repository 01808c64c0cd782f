#pragma once

#include "widgets/groups/ResizableTabbedGroupBase.h"
#include "widgets/groups/TabbedGroupControlled.h"

namespace Quindel::JuceQuindelLib
{
// A parameter-bound tabbed group that fits its base component to the page
// shown at every change of the parameter.
class ResizableTabbedGroupControlled : public TabbedGroupControlled, public ResizableTabbedGroupBase
{
public:
    ResizableTabbedGroupControlled(const std::string& name, bool selectOnMouseEntry,
                                   IParameterControllerGenerator* generator, std::int32_t paramId);

    // Also listens to the component.
    void SetBaseComponent(juce::Component* component, int width, int height) override;

    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    // The base going leaves the pages; any other component empties the group.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

protected:
    void ShowParameterPage() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ResizableTabbedGroupControlled)
};
} // namespace Quindel::JuceQuindelLib
