#pragma once

#include "widgets/groups/ResizableTabbedGroupBase.h"
#include "widgets/groups/TabbedGroup.h"

namespace Quindel::JuceQuindelLib
{
// A tabbed group that fits its base component to the page shown. Clicks on
// the controllers of a group of several pages switch without refitting;
// the named slots and the two-state switch refit.
class ResizableTabbedGroup : public TabbedGroup, public ResizableTabbedGroupBase
{
public:
    ResizableTabbedGroup(const std::string& name, bool selectOnMouseEntry);

    void SetActivePage(int index) override;
    void SetSingleToggleState(bool on) override;
    // Also listens to the component.
    void SetBaseComponent(juce::Component* component, int width, int height) override;

    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    // The base going leaves the pages; any other component empties the group.
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ResizableTabbedGroup)
};
} // namespace Quindel::JuceQuindelLib
