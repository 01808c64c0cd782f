/*
 * Gives the parameter-bound buttons access to their view's first parameter without a check for a
 * missing one at every call. FirstController turns an absent controller into null, and the helpers
 * built on it turn that null into value 0, no MIDI-learn display and no overlay. The step helpers
 * map a value to a discrete position, so that two values can be compared by step.
 */
#include "widgets/buttons/BoundButtonSupport.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
IParameterController* FirstController(DeclarativeUI::IViewControlled& view)
{
    if (view.GetNbParameters() == 0)
        return nullptr;
    try
    {
        return view.GetParameterController(0);
    }
    catch (const std::exception&)
    {
        // An entry without controller: the button stays unbound.
        return nullptr;
    }
}

float FirstValue(DeclarativeUI::IViewControlled& view)
{
    const IParameterController* controller = FirstController(view);
    return controller == nullptr ? 0.0f : std::clamp(controller->GetValue(), 0.0f, 1.0f);
}

bool IsMidiLearnShown(DeclarativeUI::IViewControlled& view)
{
    const IParameterController* controller = FirstController(view);
    return controller != nullptr && view.GetMidiAssignable(controller->mParamId).IsMidiDisplayActive();
}

bool PressBelongsToMidiLearn(DeclarativeUI::IViewControlled& view, const juce::MouseEvent& event)
{
    // The controller hears of the press before the display state is read, so the answer reflects a
    // change the press itself made.
    if (IParameterController* controller = FirstController(view))
        controller->HandleMouseDown(event.mods.isRightButtonDown());
    return IsMidiLearnShown(view);
}

bool SetMidiOverlayColour(DeclarativeUI::IViewControlled& view, juce::Graphics& g)
{
    const IParameterController* controller = FirstController(view);
    return controller != nullptr && view.GetMidiAssignable(controller->mParamId).PaintMidiOverlay(g);
}

int StepIndexOf(float value, int steps)
{
    if (steps <= 0)
        return 0;
    // With 4 steps, 0.5 gives position 2, while 1.0 gives 4 and is brought back to 3, the last
    // one.
    return std::min(static_cast<int>(static_cast<float>(steps) * value), steps - 1);
}

int StepIndexOfParameter(DeclarativeUI::IViewControlled& view, std::int32_t paramId)
{
    const IParameterController* controller = view.GetParameterController(paramId);
    return StepIndexOf(controller->GetValue(), controller->GetNbSteps());
}
} // namespace Quindel::JuceQuindelLib
