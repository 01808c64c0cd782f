/*
 * Ties a button to its first parameter in both directions. Parameter changes arrive in
 * OnParameterChanged, which shows the state through Button::SetToggleState and so writes nothing
 * back. Clicks and slots reach the overriding SetToggleState, whose UpdateParameter writes the on
 * or off value as one edit. While the MIDI-learn display is shown, presses and releases change
 * neither state nor parameter.
 */
#include "widgets/buttons/ButtonControlled.h"

#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Midi/IMidiAssignmentManager.h"
#include "core/RuntimeConversions.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kInvert = "invert";
constexpr const char* kAutomaticReset = "automatic-reset-ms";
constexpr const char* kStateOnValue = "state-on-value";
constexpr const char* kStateOffValue = "state-off-value";
constexpr const char* kIconElement = "icon-buttoncontrolled";

constexpr const char* kButtonControlledCreatePlace = "Quindel::JuceQuindelLib::ButtonControlled::Create";
constexpr int kButtonControlledCreateLine = 223;
} // namespace

ButtonControlled::ButtonControlled(const std::string& name, bool isToggle, IParameterControllerGenerator* generator,
                                   std::int32_t paramId)
    : Button(name, isToggle), IViewControlled(generator, paramId, this)
{
}

std::unique_ptr<ButtonControlled> ButtonControlled::Create(const Ground::XmlNode& node, const std::string& name,
                                                           IMidiAssignmentManager* midiManager,
                                                           const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const ToggleAttribute attribute = GetToggleAttribute(node, context);
    auto button =
        std::make_unique<ButtonControlled>(name, attribute.mIsToggle, context.mGenerator, parameters.mParamId);
    button->ApplyToggleAttribute(attribute, "Can't find image for buttoncontrolled " + name,
                                 kButtonControlledCreatePlace, kButtonControlledCreateLine, true);
    if (std::string(node.name()) == kIconElement)
        button->SetIconAttribute(GetIconAttribute(node, context));
    ApplyViewControlledAttributes(node, name, context, parameters, button.get());
    button->InitMidiAssignables(midiManager, button.get());

    const DeclarativeUI::AttributeReader reader(node, context, node.name());
    if (reader.Has(kInvert))
    {
        // The binding exists by now, so the state is shown again with the inversion. The argument
        // is ignored; the first parameter is what gets read.
        button->mInvert = reader.Bool(kInvert);
        button->OnParameterChanged(0);
    }
    if (reader.Has(kAutomaticReset))
        button->mResetTimer.SetResetTime(reader.DecimalInteger(kAutomaticReset));
    if (reader.Has(kStateOnValue))
        button->mOnValue = static_cast<float>(reader.Expression(kStateOnValue));
    if (reader.Has(kStateOffValue))
        button->mOffValue = static_cast<float>(reader.Expression(kStateOffValue));
    return button;
}

// Parameter and state

bool ButtonControlled::ValueMeansOn(float value)
{
    // A continuous parameter is on at any value above 0. A discrete one is on when its value falls
    // into the same step as mOnValue: with 4 steps and an on value of 1.0, 0.8 gives step 3 and is
    // on, 0.5 gives step 2 and is off.
    const IParameterController* controller = FirstController(*this);
    if (controller == nullptr || !controller->IsDiscrete())
        return value > 0.0f;
    const int steps = controller->GetNbSteps();
    return StepIndexOf(mOnValue, steps) == StepIndexOf(value, steps);
}

void ButtonControlled::OnParameterChanged(std::int32_t)
{
    if (FirstController(*this) == nullptr)
        return;
    const float value = FirstValue(*this);
    bool on = ValueMeansOn(value);
    if (on != GetToggleState())
        mParameterValueChanged(static_cast<double>(value));
    if (mInvert)
        on = !on;
    if (on)
    {
        // A fade still running would switch the button off under an on parameter.
        mResetTimer.Cancel();
        // The base version on purpose: the override would write the parameter back, and a
        // continuous one at 0.4 would jump to mOnValue.
        Button::SetToggleState(true);
    }
    else
        mResetTimer.StartReset();
}

void ButtonControlled::UpdateParameter()
{
    IParameterController* controller = FirstController(*this);
    if (controller == nullptr)
        return;
    const bool on = GetToggleState();
    // Inversion swaps the two values: an inverted button that is on writes mOffValue, one that is
    // off writes mOnValue.
    const float target = on != mInvert ? mOnValue : mOffValue;
    // Makes repeated calls harmless: the mouse handlers may call this again after SetToggleState
    // without opening an empty edit.
    if (FirstValue(*this) == target)
        return;
    controller->BeginEdit();
    SetValue(target, true);
    controller->EndEdit();
    mParameterValueChangedWithParamId(controller->mParamId, on ? mOnValue : mOffValue);
}

void ButtonControlled::SetToggleState(bool on)
{
    // The state goes first, because UpdateParameter reads it back to choose the value.
    Button::SetToggleState(on);
    UpdateParameter();
}

// Mouse

void ButtonControlled::mouseEnter(const juce::MouseEvent& event)
{
    Button::mouseEnter(event);
}

void ButtonControlled::mouseExit(const juce::MouseEvent& event)
{
    Button::mouseExit(event);
}

void ButtonControlled::mouseDown(const juce::MouseEvent& event)
{
    // The enabled test comes first, so a disabled button does not hand its press to the
    // controller.
    if (!isEnabled() || PressBelongsToMidiLearn(*this, event))
        return;
    if (mClickOnMouseDown)
        SetToggleState(!GetToggleState());
    // Skips Button::mouseDown, which would flip the state a second time.
    SmartComponent::mouseDown(event);
    if (mClickOnMouseDown)
        UpdateParameter();
}

void ButtonControlled::mouseUp(const juce::MouseEvent& event)
{
    // The press was kept from the button, so its release must not flip the state either.
    if (!isEnabled() || IsMidiLearnShown(*this))
        return;
    // The base class calls the virtual SetToggleState, so a flip made there already writes the
    // parameter.
    Button::mouseUp(event);
    // Left out for a toggle button that flips at the press: its parameter was written then, and
    // the release changes no state.
    if (!mClickOnMouseDown || !IsToggle())
        UpdateParameter();
}

// Painting and loading

void ButtonControlled::PaintContent(juce::Graphics& g)
{
    Button::PaintContent(g);
    // Painted after the content, so the overlay lies on top of the state image.
    if (SetMidiOverlayColour(*this, g))
        PaintStateOverlay(g);
}

void ButtonControlled::UpdateAfterChildrenLoading()
{
    // The base class goes first, as it takes the current colours for the off looks; showing an on
    // state before that would record the on colours instead. The second call also brings in on and
    // off values that were read late in Create.
    Button::UpdateAfterChildrenLoading();
    OnParameterChanged(0);
}
} // namespace Quindel::JuceQuindelLib
