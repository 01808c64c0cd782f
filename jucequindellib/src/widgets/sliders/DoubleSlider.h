#pragma once

#include "widgets/sliders/Slider.h"

namespace Quindel::JuceQuindelLib
{
// A slider that drives two parameters: the first by default, the second
// during a gesture begun with the right button or with shift. It shows the
// parameter it moves; a double-click resets both.
class DoubleSlider : public Slider
{
public:
    using Slider::Slider;
    ~DoubleSlider() override = default;

    // The factory of "double_knob" and "double_fader".
    static std::unique_ptr<DoubleSlider> Create(const Ground::XmlNode& node, const std::string& name,
                                                IMidiAssignmentManager* midiManager,
                                                const DeclarativeUI::UIBuildContext& context);

    // Makes the entry the active parameter and takes its steps. Throws
    // CException for a discrete value offset on a continuous parameter.
    void SelectParameter(int index);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    float GetDragRange(const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DoubleSlider)
};
} // namespace Quindel::JuceQuindelLib
