#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/buttons/Button.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentManager;
class IParameterControllerGenerator;

// A push button that moves a discrete parameter a fixed number of positions
// around its circle of steps on each click (backwards for a negative step).
// It is lit only while pressed and does not show the parameter.
class CircularButton : public Button, public DeclarativeUI::IViewControlled
{
public:
    CircularButton(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId, int step);
    ~CircularButton() override = default;

    // The factory of "circularbutton".
    static std::unique_ptr<CircularButton> Create(const Ground::XmlNode& node, const std::string& name,
                                                  IMidiAssignmentManager* midiManager,
                                                  const DeclarativeUI::UIBuildContext& context);

    // Moves the parameter by the step, inside an edit; a parameter without
    // steps is logged and left alone.
    void Step();
    int GetStep() const { return mStep; }

    // The state never follows the parameter.
    void OnParameterChanged(std::int32_t) override {}

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintContent(juce::Graphics& g) override;

private:
    int mStep;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CircularButton)
};
} // namespace Quindel::JuceQuindelLib
