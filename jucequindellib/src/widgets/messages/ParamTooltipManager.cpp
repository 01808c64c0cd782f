/*
 * Brings the hovered component's parameter to the message area in one of two ways, chosen by the
 * type of the display. A MessageManagerControlled is handed the view itself on enter and null on
 * exit, and finds the text on its own. For other displays the base handlers run, and ShowTooltip
 * composes the text when it is called.
 */
#include "widgets/messages/ParamTooltipManager.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/messages/MessageManagerControlled.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// The component's bound view when its tooltip is on.
DeclarativeUI::IViewControlled* TooltipView(DeclarativeUI::SmartComponent* component)
{
    // The cast also yields null for a null component, so callers need no test of their own.
    auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(component);
    return view != nullptr && view->IsTooltipEnabled() ? view : nullptr;
}
} // namespace

ParamTooltipManager::ParamTooltipManager(juce::Component* display) : TooltipManager(display) {}

void ParamTooltipManager::ShowTooltip(DeclarativeUI::IViewControlled* view)
{
    auto* area = dynamic_cast<MessageManager*>(mDisplay);
    if (!mEnabled || area == nullptr || view == nullptr || !view->IsTooltipEnabled())
        return;
    // A title of Gain and a value text of -6 dB give "Gain: -6 dB"; both are taken from the view's
    // parameter at index 0.
    const juce::String text(view->GetTitle(0) + ": " + view->GetParamValueText(0));
    area->ShowMessage(text.toStdString());
}

void ParamTooltipManager::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component,
                                                     const juce::MouseEvent& event)
{
    auto* area = dynamic_cast<MessageManagerControlled*>(mDisplay);
    if (area == nullptr)
    {
        TooltipManager::onSmartComponentMouseEnter(component, event);
        return;
    }
    if (DeclarativeUI::IViewControlled* view = TooltipView(component))
    {
        mCurrent = component;
        area->ShowParameter(view);
    }
}

void ParamTooltipManager::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component,
                                                    const juce::MouseEvent& event)
{
    auto* area = dynamic_cast<MessageManagerControlled*>(mDisplay);
    if (area == nullptr)
    {
        TooltipManager::onSmartComponentMouseExit(component, event);
        return;
    }
    // If the exit of one component comes after the enter of the next, mCurrent already names the
    // next one, whose display must not be cleared.
    if (component == mCurrent && TooltipView(component) != nullptr)
    {
        mCurrent = nullptr;
        area->ShowParameter(nullptr);
    }
}
} // namespace Quindel::JuceQuindelLib
