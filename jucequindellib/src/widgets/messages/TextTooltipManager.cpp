/*
 * Picks the display by cast: a message area receives the text alone, while a bubble also gets the
 * component to place itself by. A click hides the tooltip after a delay.
 */
#include "widgets/messages/TextTooltipManager.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "widgets/messages/MessageManager.h"
#include "widgets/messages/Tooltip.h"

namespace Quindel::JuceQuindelLib
{
TextTooltipManager::TextTooltipManager(juce::Component* display) : TooltipManager(display) {}

void TextTooltipManager::ShowTooltip(DeclarativeUI::SmartComponent* target)
{
    if (!mEnabled || target == nullptr)
        return;
    // The bubble is placed by mCurrent, while the text comes from target.
    if (auto* area = dynamic_cast<MessageManager*>(mDisplay))
        area->ShowMessage(target->GetTooltip());
    else if (auto* bubble = dynamic_cast<Tooltip*>(mDisplay))
        bubble->ShowTooltip(mCurrent, juce::String(target->GetTooltip()));
}

void TextTooltipManager::onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    HideTooltip(kHideDelayMs);
}

// Overridden as empty so that a drag leaves the tooltip as it is.
void TextTooltipManager::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) {}
} // namespace Quindel::JuceQuindelLib
