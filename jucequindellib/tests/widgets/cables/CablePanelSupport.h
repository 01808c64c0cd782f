#pragma once

#include "WidgetBuild.h"

#include "widgets/cables/CableInput.h"
#include "widgets/cables/CableManager.h"
#include "widgets/cables/CableOutput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
// A patch panel "pm" of 200 x 100: inputs "pm In 1" at (10, 10) and "pm In 2"
// at (10, 60) bound to parameters 1 and 2, outputs "pm Out 1" ("osc1", red)
// at (150, 10) and "pm Out 2" ("osc2") at (150, 60), all 20 x 20. The
// parameters' steps are "none", "osc1", "osc2", "osc3" (no output stands
// for the last); "none-index" is 0.
class CablePanelTest : public WidgetBuildTest
{
protected:
    CablePanelTest();

    // The panel with extra attributes on the manager and extra children.
    static std::string Panel(const std::string& managerAttributes = "", const std::string& children = "");
    // Builds the panel; fails the test when the build fails.
    void BuildPanel(const std::string& managerAttributes = "", const std::string& children = "");

    CableManager& Manager() const { return Get<CableManager>("pm"); }
    CableInput& Input(int number) const { return Get<CableInput>("pm In " + std::to_string(number)); }
    CableOutput& Output(int number) const { return Get<CableOutput>("pm Out " + std::to_string(number)); }
    // The normalised value of a step of the cable parameters.
    static float StepValue(int step) { return static_cast<float>(step) / 3.0f; }
    bool CableShown(int position) const { return Manager().GetCable(position)->GetStyle().isVisible(); }

    // A left-button drag from a point of one port to a point given in the
    // manager's coordinates: press, two drags, release.
    void Drag(DeclarativeUI::SmartComponent& from, juce::Point<int> to);
};
} // namespace Quindel::JuceQuindelLib::Testing
