/*
 * Keeps a tabbed group and one discrete parameter in step, in both directions. Clicks and the two
 * slots end in WriteValue, which stores a value from 0 to 1 or the default; a parameter change
 * comes back through OnParameterChanged and ShowParameterPage, where CurrentIndex turns the value
 * into a page index. The parameter is reached as controller 0 throughout. StepValue and
 * CurrentIndex must stay inverse to each other, or a clicked page would not be the one shown
 * afterwards.
 */
#include "widgets/groups/TabbedGroupControlled.h"

#include "DeclarativeUI/Parameters/IParameterController.h"
#include "core/CException.h"
#include "widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kTabbedGroupControlledLocation = "widgets/groups/TabbedGroupControlled";
using VoidSlot = DeclarativeUI::Slot<void()>;
using IntSlot = DeclarativeUI::Slot<void(int)>;
} // namespace

TabbedGroupControlled::TabbedGroupControlled(const std::string& name, bool selectOnMouseEntry,
                                             IParameterControllerGenerator* generator, std::int32_t paramId)
    : TabbedGroup(name, selectOnMouseEntry), IViewControlled(generator, paramId, nullptr)
{
    RegisterSlot("ActivateParameter", DeclarativeUI::kSignalInt,
                 IntSlot([this](int index) { RunFromSignal([this, index] { ActivateParameter(index); }); }));
    RegisterSlot("ResetParameter", DeclarativeUI::kSignalVoid,
                 VoidSlot([this] { RunFromSignal([this] { ResetParameter(); }); }));
}

int TabbedGroupControlled::CurrentIndex()
{
    const IParameterController& parameter = *GetParameterController(0);
    const int steps = parameter.GetNbSteps();
    if (steps < 1)
        return 0;
    // With 4 steps a value of 0.5 gives 2. A value of 1.0 gives 4, one past the end, so the result
    // is capped at 3.
    return std::min(static_cast<int>(std::trunc(static_cast<float>(steps) * parameter.GetValue())), steps - 1);
}

float TabbedGroupControlled::StepValue(int index)
{
    const int last = GetParameterController(0)->GetNbSteps() - 1;
    // A single step would divide by zero, so it maps to 0. With 4 steps, index 1 becomes 0.333,
    // which CurrentIndex turns back into 1 (1.33 truncated).
    return last == 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(last);
}

void TabbedGroupControlled::WriteValue(float value)
{
    IParameterController& parameter = *GetParameterController(0);
    parameter.BeginEdit();
    SetValue(value, true);
    parameter.EndEdit();
}

void TabbedGroupControlled::ShowParameterPage()
{
    TabbedGroup::SetActivePage(CurrentIndex());
}

void TabbedGroupControlled::SetActivePage(int)
{
    ShowParameterPage();
}

void TabbedGroupControlled::OnParameterChanged(std::int32_t)
{
    // The model tells the group at run time, where nobody could handle a
    // page the group no longer has.
    RunFromSignal([this] { ShowParameterPage(); });
}

void TabbedGroupControlled::InitAfterAllGUILoaded()
{
    mSwitchVisible(CurrentIndex());
}

void TabbedGroupControlled::OnControllerActivated(DeclarativeUI::SmartComponent* component)
{
    TabbedGroup::OnControllerActivated(component);
    const std::vector<Page>& pages = Pages();
    // A single toggle has one button for two states, so its on/off state is the value itself and
    // StepValue is not used.
    if (IsSingleToggle())
    {
        if (pages.front().mController != nullptr)
            WriteValue(pages.front().mController->GetToggleState() ? 1.0f : 0.0f);
        return;
    }
    // The loop does not stop at the first match: if several controllers are on, the last one's
    // value stands.
    for (std::size_t index = 0; index < pages.size(); ++index)
        if (pages[index].mController != nullptr && pages[index].mController->GetToggleState())
            WriteValue(StepValue(static_cast<int>(index)));
}

void TabbedGroupControlled::ActivateParameter(int index)
{
    WriteValue(StepValue(index));
    // Calls the base version directly, because the override here would ignore the index.
    TabbedGroup::SetActivePage(index);
}

void TabbedGroupControlled::ResetParameter()
{
    WriteValue(GetParameterController(0)->GetDefaultValue());
    // The step index is read after the write, so it belongs to the default value.
    TabbedGroup::SetActivePage(GetParameterController(0)->GetStepIndex());
}

void TabbedGroupControlled::CheckParameter()
{
    const std::size_t items = GetParameterController(0)->GetTextArray().size();
    if (IsSingleToggle())
    {
        if (items != 2)
            throw CException("Parameter used for tabbed group with 2 elements should have 2 items instead of " +
                                 std::to_string(items),
                             kTabbedGroupControlledLocation, __LINE__);
        return;
    }
    if (items != Pages().size())
        throw CException("There is no as many parameter id as buttons in the radio button comp: " +
                             std::to_string(Pages().size()) + " param: " + std::to_string(items),
                         kTabbedGroupControlledLocation, __LINE__);
}
} // namespace Quindel::JuceQuindelLib
