#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace Quindel::JuceQuindelLib
{
namespace DeclarativeUI
{
class IViewControlled;
class SmartComponent;
} // namespace DeclarativeUI

// Shows the tooltips of the components registered with it on one display (a
// tooltip bubble or the message area): at once when the mouse enters a
// component, again every 50 ms while it stays, hidden shortly after it leaves.
// T is what the tooltip is about: the component itself or its bound view.
// Owns neither the display nor the components; detaches from every component
// when destroyed.
template <typename T>
class TooltipManager : public juce::Timer, public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kRefreshIntervalMs = 50;
    static constexpr int kHideDelayMs = 50;

    explicit TooltipManager(juce::Component* display);
    ~TooltipManager() override;

    void timerCallback() override;
    virtual void ShowTooltip(T* target) = 0;

    // A component registered twice keeps its first target (and logs).
    void AddComponent(DeclarativeUI::SmartComponent* component, T* target);
    void HideTooltip(int delayMs);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }
    juce::Component* GetDisplay() const { return mDisplay; }
    DeclarativeUI::SmartComponent* GetCurrent() const { return mCurrent; }
    const std::map<DeclarativeUI::SmartComponent*, T*>& GetRegistered() const { return mRegistered; }

protected:
    // Makes the component current and shows its tooltip now.
    void ShowNow(DeclarativeUI::SmartComponent* component);

    bool mEnabled = true;
    juce::Component* mDisplay;
    std::map<DeclarativeUI::SmartComponent*, T*> mRegistered;
    DeclarativeUI::SmartComponent* mCurrent = nullptr;
};

extern template class TooltipManager<DeclarativeUI::IViewControlled>;
extern template class TooltipManager<DeclarativeUI::SmartComponent>;
} // namespace Quindel::JuceQuindelLib
