#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "widgets/buttons/Button.h"
#include "widgets/sliders/Slider.h"

namespace Quindel::JuceQuindelLib
{
// A slider switched on and off by a button lying over it. While the button
// is off it shows and takes the slider's area; pressing it switches it on,
// hides it and starts a slider gesture at once. While on, the slider works as
// usual, and a click on it without a drag switches the button off again.
class SliderTogglable : public Slider, public DeclarativeUI::ISmartComponentListener
{
public:
    // The button is not owned; it must report clicks at mouse-down and have
    // the slider's size. Throws CException otherwise.
    SliderTogglable(const std::string& name, const SliderAttribute& attribute, IParameterControllerGenerator* generator,
                    std::int32_t paramId, Button* button);
    ~SliderTogglable() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    // Off once the button is gone: the button belongs to someone else and
    // may be deleted first.
    bool IsOn() const;

    // Not owned; null once deleted, and the slider then leaves it alone.
    juce::Component::SafePointer<Button> mButton;
    // Set by the press, cleared by the first drag: a release tells a click from a drag.
    bool mPressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SliderTogglable)
};
} // namespace Quindel::JuceQuindelLib
