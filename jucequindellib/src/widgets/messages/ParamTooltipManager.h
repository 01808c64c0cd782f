#pragma once

#include "widgets/messages/TooltipManager.h"

namespace Quindel::JuceQuindelLib
{
// Shows a bound component's parameter title and value text in the message
// area; a bubble shows nothing. With a bound message area the area itself
// follows the hovered parameter.
class ParamTooltipManager : public TooltipManager<DeclarativeUI::IViewControlled>
{
public:
    explicit ParamTooltipManager(juce::Component* display);

    void ShowTooltip(DeclarativeUI::IViewControlled* view) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
};
} // namespace Quindel::JuceQuindelLib
