/*
 * Lets one slider edit two parameters by switching which one is active around the base class's
 * gesture handling. A press with the right button or shift selects the alternate parameter before
 * Slider sees the event, and the release returns to the main one. Dragging, resetting and
 * finishing an edit act on the active parameter, so the order of selection and base calls matters.
 */
#include "widgets/sliders/DoubleSlider.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "Midi/IMidiAssignmentManager.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kDoubleSliderCreatePlace = "Quindel::JuceQuindelLib::DoubleSlider::Create";
constexpr int kMainParameter = 0;
constexpr int kAlternateParameter = 1;
} // namespace

std::unique_ptr<DoubleSlider> DoubleSlider::Create(const Ground::XmlNode& node, const std::string& name,
                                                   IMidiAssignmentManager* midiManager,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const SliderAttribute attribute = GetSliderAttribute(node, context);
    auto slider = std::make_unique<DoubleSlider>(name, attribute, context.mGenerator, parameters.mParamId);
    slider->LoadImage(attribute, "double slider", kDoubleSliderCreatePlace);
    // The size comes from the image, so LoadImage has to run first.
    slider->SetSizeFromImage(kImageKey);
    ApplyViewControlledAttributes(node, name, context, parameters, slider.get());
    slider->InitMidiAssignables(midiManager, slider.get());
    return slider;
}

void DoubleSlider::SelectParameter(int index)
{
    SwitchParam(index);
    // The two parameters may have different steps, so the step count is refreshed after each
    // switch.
    UpdateStepCount();
}

void DoubleSlider::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        GetParameterController(0)->HandleMouseDown(true);
        SelectParameter(kAlternateParameter);
    }
    if (event.mods.isShiftDown())
    {
        SelectParameter(kAlternateParameter);
        GetParameterController(0)->HandleMouseDown(event.mods.isRightButtonDown());
    }
    // Runs after the selection, so the gesture starts on the parameter chosen above.
    Slider::mouseDown(event);
}

void DoubleSlider::mouseUp(const juce::MouseEvent& event)
{
    // The edit the press began on the parameter it moved ends with the
    // gesture; no reset walk, which would go on in the main parameter.
    if (isEnabled())
        FinishGesture(event);
    // Outside the condition, so a slider disabled during the gesture still returns to its main
    // parameter.
    SelectParameter(kMainParameter);
}

void DoubleSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    // ResetToDefault works on the active parameter, so each is selected in turn; the main one is
    // selected again at the end as the resting state.
    SelectParameter(kMainParameter);
    ResetToDefault(true);
    SelectParameter(kAlternateParameter);
    ResetToDefault(true);
    SelectParameter(kMainParameter);
}

float DoubleSlider::GetDragRange(const juce::MouseEvent& event)
{
    // Only ctrl leaves the choice of range to the base class.
    if (event.mods.isCtrlDown())
        return Slider::GetDragRange(event);
    // The right button picks the parameter here, not the fine mode.
    SetFineMode(false);
    return kDragRange;
}
} // namespace Quindel::JuceQuindelLib
