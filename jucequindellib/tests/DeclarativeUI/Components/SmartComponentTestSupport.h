#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// Everything a test wants to see happen, in order, as texts.
using Journal = std::shared_ptr<std::vector<std::string>>;

// A listener that writes every notification to a journal as
// "<listener>.<call> <component>[ <argument>]"; it can refuse visibility and
// run an extra action inside a chosen call.
class RecordingListener : public ISmartComponentListener
{
public:
    RecordingListener(const std::string& name, Journal journal);

    void onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDown(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseMove(SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentResized(SmartComponent* component) override;
    void onSmartComponentMoved(SmartComponent* component) override;
    bool canSmartComponentBeVisible(SmartComponent* component, bool visible) override;
    void onSmartComponentVisibilityChanged(SmartComponent* component, bool showing) override;
    void onSmartComponentDeleted(SmartComponent* component) override;

    bool mAllowVisibility = true;
    // Run inside onSmartComponentDeleted and onSmartComponentClicked.
    std::function<void(SmartComponent*)> mOnCallback;

private:
    void Record(const std::string& call, SmartComponent* component, const std::string& argument = "");

    Journal mJournal;
};

// A mouse event at (x, y) on the component, from the main mouse source.
juce::MouseEvent MakeMouseEvent(juce::Component& component, int x, int y);

// A component of the size, placed at (x, y) as a JUCE child of the parent
// and registered with it; the parent owns it.
SmartComponent* AddChild(SmartComponent& parent, const std::string& name, juce::Rectangle<int> bounds);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
