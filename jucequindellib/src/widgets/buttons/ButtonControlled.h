#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonTimerReset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentManager;
class IParameterControllerGenerator;

// A button bound to one parameter: pressing it writes the on or the off
// value, and every change of the parameter, whoever makes it, sets the
// state. With a reset time the switch to off fades out first.
class ButtonControlled : public Button, public DeclarativeUI::IViewControlled
{
public:
    ButtonControlled(const std::string& name, bool isToggle, IParameterControllerGenerator* generator,
                     std::int32_t paramId);
    ~ButtonControlled() override = default;

    // The factory of "buttoncontrolled" and "icon-buttoncontrolled".
    static std::unique_ptr<ButtonControlled> Create(const Ground::XmlNode& node, const std::string& name,
                                                    IMidiAssignmentManager* midiManager,
                                                    const DeclarativeUI::UIBuildContext& context);

    // Writes the value of the state, inside an edit, unless the parameter
    // already has it.
    void UpdateParameter();

    void SetInvert(bool invert) { mInvert = invert; }
    void SetOnValue(float value) { mOnValue = value; }
    void SetOffValue(float value) { mOffValue = value; }
    float GetOnValue() const { return mOnValue; }
    float GetOffValue() const { return mOffValue; }
    bool IsInverted() const { return mInvert; }
    ButtonTimerReset& GetResetTimer() { return mResetTimer; }

    // The state, then the parameter.
    void SetToggleState(bool on) override;
    void OnParameterChanged(std::int32_t paramId) override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;
    void UpdateAfterChildrenLoading() override;

private:
    // Whether the parameter's value means on, before the inversion.
    bool ValueMeansOn(float value);

    ButtonTimerReset mResetTimer{this};
    bool mInvert = false;
    float mOnValue = 1.0f;
    float mOffValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonControlled)
};
} // namespace Quindel::JuceQuindelLib
