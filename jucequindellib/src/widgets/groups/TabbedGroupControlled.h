#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "widgets/groups/TabbedGroup.h"

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// A tabbed group bound to a discrete parameter: the shown page is the
// parameter's step, and a controller click writes the parameter.
class TabbedGroupControlled : public TabbedGroup, public DeclarativeUI::IViewControlled
{
public:
    TabbedGroupControlled(const std::string& name, bool selectOnMouseEntry, IParameterControllerGenerator* generator,
                          std::int32_t paramId);

    // The parameter's step; 0 for a parameter without steps.
    int CurrentIndex();
    // Ignores the index: shows the parameter's page.
    void SetActivePage(int index) override;
    void OnControllerActivated(DeclarativeUI::SmartComponent* component) override;
    // Throws CException when the parameter's item count does not fit the pages.
    void CheckParameter() override;
    void OnParameterChanged(std::int32_t paramId) override;
    void InitAfterAllGUILoaded() override;
    // Slot "ActivateParameter": writes the step of that page and shows it.
    void ActivateParameter(int index);
    // Slot "ResetParameter": writes the default value and shows its page.
    void ResetParameter();

protected:
    // Shows the parameter's page; throws CException when the group has no
    // page of that index. The variants change how the page is shown.
    virtual void ShowParameterPage();

private:
    // Writes the value inside an edit gesture, telling the model.
    void WriteValue(float value);
    // The value of step index among the parameter's steps.
    float StepValue(int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TabbedGroupControlled)
};
} // namespace Quindel::JuceQuindelLib
