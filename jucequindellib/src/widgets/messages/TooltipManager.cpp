/*
 * Keeps the tooltip of one current component up to date on a shared display. Enter, click and
 * double-click events pass through ShowNow, which sets mCurrent and runs timerCallback by hand;
 * that callback looks the component up in mRegistered, hands its target to the subclass's
 * ShowTooltip and restarts the timer. Leaving or deleting a component goes through HideTooltip,
 * which stops the timer, tells the display to hide and clears mCurrent.
 */
#include "widgets/messages/TooltipManager.h"

#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "widgets/combos/Combobox.h"
#include "widgets/messages/MessageManager.h"
#include "widgets/messages/Tooltip.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kListenerName = "Tooltip_Listener";

} // namespace

template <typename T>
TooltipManager<T>::TooltipManager(juce::Component* display) : ISmartComponentListener(kListenerName), mDisplay(display)
{
}

template <typename T>
TooltipManager<T>::~TooltipManager()
{
    HideTooltip(kHideDelayMs);
    // Detached here because the components outlive this call and would otherwise keep a pointer to
    // a destroyed listener.
    for (const auto& [component, target] : mRegistered)
        component->RemoveListener(this);
    mRegistered.clear();
}

template <typename T>
void TooltipManager<T>::AddComponent(DeclarativeUI::SmartComponent* component, T* target)
{
    // Tested before AddListener, so a repeated registration neither attaches the listener again
    // nor replaces the target.
    if (mRegistered.count(component) != 0)
    {
        Ground::Log().LogError("gui", "Component already recorded in tooltip manager",
                               component->getName().toStdString());
        return;
    }
    component->AddListener(this);
    mRegistered[component] = target;
}

template <typename T>
void TooltipManager<T>::timerCallback()
{
    if (mCurrent != nullptr)
    {
        const auto found = mRegistered.find(mCurrent);
        if (found == mRegistered.end())
            Ground::Log().LogError("gui", "Component ", mCurrent->getName().toStdString(),
                                   " not found in map, should never happened");
        else
            ShowTooltip(found->second);
    }
    // On the direct call from ShowNow this starts the refresh cycle; on a timer tick it begins the
    // next 50 ms.
    startTimer(kRefreshIntervalMs);
}

template <typename T>
void TooltipManager<T>::HideTooltip(int delayMs)
{
    if (isTimerRunning())
        stopTimer();
    // A null display fails both casts and is skipped. The message area hides through its own timer
    // callback, named with its class so that no override is picked, and takes no delay; just the
    // bubble uses delayMs.
    if (auto* area = dynamic_cast<MessageManager*>(mDisplay))
        area->MessageManager::timerCallback();
    else if (auto* bubble = dynamic_cast<Tooltip*>(mDisplay))
        bubble->HideAfter(delayMs);
    mCurrent = nullptr;
}

template <typename T>
void TooltipManager<T>::ShowNow(DeclarativeUI::SmartComponent* component)
{
    mCurrent = component;
    timerCallback();
}

template <typename T>
void TooltipManager<T>::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // A click on a combobox hides the display at once instead of refreshing it, without waiting
    // for the 50 ms delay.
    if (dynamic_cast<Combobox*>(component) == nullptr)
    {
        ShowNow(component);
        return;
    }
    HideTooltip(kHideDelayMs);
    if (mDisplay != nullptr)
    {
        mDisplay->setVisible(false);
        mDisplay->repaint();
    }
    mCurrent = nullptr;
}

template <typename T>
void TooltipManager<T>::onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    ShowNow(component);
}

template <typename T>
void TooltipManager<T>::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    ShowNow(component);
}

template <typename T>
void TooltipManager<T>::onSmartComponentMouseExit(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
    HideTooltip(kHideDelayMs);
}

template <typename T>
void TooltipManager<T>::onSmartComponentMouseUp(DeclarativeUI::SmartComponent*, const juce::MouseEvent&)
{
}

template <typename T>
void TooltipManager<T>::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // A running timer is left alone, since restarting it on each drag event would keep pushing the
    // next refresh back. If leaving the component stopped it, the drag starts it again and the
    // tooltip returns 50 ms later.
    if (isTimerRunning())
        return;
    mCurrent = component;
    startTimer(kRefreshIntervalMs);
}

template <typename T>
void TooltipManager<T>::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    HideTooltip(kHideDelayMs);
    // Once erased, the pointer can no longer be reached by the destructor's RemoveListener loop.
    mRegistered.erase(component);
}

// The member bodies live in this source file and the header declares these two instantiations
// extern, so another T needs a line in both places to link.
template class TooltipManager<DeclarativeUI::IViewControlled>;
template class TooltipManager<DeclarativeUI::SmartComponent>;
} // namespace Quindel::JuceQuindelLib
