#pragma once

#include <string>

namespace juce
{
class MouseEvent;
}

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
class SmartComponent;

// The observer of a SmartComponent: told of clicks, mouse events, size,
// position and visibility changes and of the component's deletion, and asked
// before it is shown or hidden. The components hold the pointers; a listener
// that dies first removes itself from them.
class ISmartComponentListener
{
public:
    explicit ISmartComponentListener(const std::string& name);
    virtual ~ISmartComponentListener() = default;

    virtual void onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event) = 0;
    virtual void onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentMouseDown(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event) {}
    // Only widgets that forward their own mouse moves send it.
    virtual void onSmartComponentMouseMove(SmartComponent* component, const juce::MouseEvent& event) {}
    virtual void onSmartComponentStateChanged(SmartComponent* component) {}
    virtual void onSmartComponentTextChanged(SmartComponent* component) {}
    virtual void onSmartComponentTextEditFinished(SmartComponent* component) {}
    // After the component has rescaled its registered children.
    virtual void onSmartComponentResized(SmartComponent* component) {}
    virtual void onSmartComponentChanged(SmartComponent* component) {}
    virtual void onSmartComponentMoved(SmartComponent* component) {}
    // One false among the listeners vetoes the change.
    virtual bool canSmartComponentBeVisible(SmartComponent* component, bool visible) { return true; }
    virtual void onSmartComponentVisibilityChanged(SmartComponent* component, bool showing) {}
    // The last chance to forget the component.
    virtual void onSmartComponentDeleted(SmartComponent* component) {}
    // Once the whole description is built (behaviour objects only).
    virtual void InitAfterAllGUILoaded() {}

    std::string GetListenerName() const;

private:
    std::string mName;
};
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
