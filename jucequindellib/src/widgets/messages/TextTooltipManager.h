#pragma once

#include "widgets/messages/TooltipManager.h"

namespace Quindel::JuceQuindelLib
{
// Shows a component's own tooltip text in the message area or in a bubble.
class TextTooltipManager : public TooltipManager<DeclarativeUI::SmartComponent>
{
public:
    explicit TextTooltipManager(juce::Component* display);

    void ShowTooltip(DeclarativeUI::SmartComponent* target) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
};
} // namespace Quindel::JuceQuindelLib
