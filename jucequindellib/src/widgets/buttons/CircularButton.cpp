/*
 * Steps a discrete parameter around its range, one move per click. Create reads the element's
 * attributes, builds the button and prepares it for MIDI assignment. The mouse handlers light the
 * button and call Step on the press or on the release, depending on mClickOnMouseDown. Step works
 * out the new position from the parameter's current value, so the button keeps no position of its
 * own.
 */
#include "widgets/buttons/CircularButton.h"

#include "DeclarativeUI/Components/NormalizedValues.h"
#include "DeclarativeUI/Parameters/ParametersAttributes.h"
#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Log/CLog.h"
#include "Midi/IMidiAssignmentManager.h"
#include "widgets/buttons/ApplyViewControlledAttributes.h"
#include "widgets/buttons/BoundButtonSupport.h"

#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kStepAttribute = "step";
constexpr const char* kParamLog = "param";

constexpr const char* kCreatePlace = "Quindel::JuceQuindelLib::CircularButton::Create";
constexpr int kCreateLine = 120;

// (index + step) modulo count in 0 ... count - 1, without overflow.
int WrappedIndex(int index, int step, int count)
{
    // The remainder keeps the sign of the sum, hence the correction below: index 0 with step -1 of
    // 4 gives -1 and becomes 3, while index 3 with step 2 gives 5 and becomes 1. The count must be
    // positive.
    const std::int64_t next = (static_cast<std::int64_t>(index) + step) % count;
    return static_cast<int>(next < 0 ? next + count : next);
}
} // namespace

CircularButton::CircularButton(const std::string& name, IParameterControllerGenerator* generator, std::int32_t paramId,
                               int step)
    : Button(name, false), IViewControlled(generator, paramId, this), mStep(step)
{
}

std::unique_ptr<CircularButton> CircularButton::Create(const Ground::XmlNode& node, const std::string& name,
                                                       IMidiAssignmentManager* midiManager,
                                                       const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::GetParametersAttributes(node, name, context);
    const ToggleAttribute attribute = GetToggleAttribute(node, context);
    const int step =
        DeclarativeUI::AttributeReader(node, context, name, DeclarativeUI::AttributeReader::OwnAttributesOnly{})
            .WrittenInteger(kStepAttribute, 1);
    auto button = std::make_unique<CircularButton>(name, context.mGenerator, parameters.mParamId, step);
    button->ApplyToggleAttribute(attribute, "Can't find image for circularbutton " + name, kCreatePlace, kCreateLine,
                                 false);
    ApplyViewControlledAttributes(node, name, context, parameters, button.get());
    button->InitMidiAssignables(midiManager, button.get());
    return button;
}

void CircularButton::Step()
{
    IParameterController* controller = FirstController(*this);
    if (controller == nullptr)
        return;
    const int steps = controller->GetNbSteps();
    // Also keeps a count of zero away from the modulo in WrappedIndex.
    if (steps <= 0)
    {
        CSingleton<CLog>::GetInstance()->LogError(kParamLog, "Parameter is not discrete for circular button");
        return;
    }
    // Starts from the value the parameter has now, so a change made elsewhere between two clicks
    // is taken into account.
    const int next = WrappedIndex(StepIndexOf(FirstValue(*this), steps), mStep, steps);
    // Every early return lies before this line, so an edit that is begun is also ended.
    controller->BeginEdit();
    SetValue(DeclarativeUI::IndexToNormalized(next, steps), true);
    controller->EndEdit();
}

void CircularButton::mouseEnter(const juce::MouseEvent& event)
{
    Button::mouseEnter(event);
}

void CircularButton::mouseExit(const juce::MouseEvent& event)
{
    Button::mouseExit(event);
}

void CircularButton::mouseDown(const juce::MouseEvent& event)
{
    // A press that belongs to MIDI learn neither lights the button nor moves the parameter, and
    // the base handler does not see it either.
    if (!isEnabled() || PressBelongsToMidiLearn(*this, event))
        return;
    Button::SetToggleState(true);
    if (mClickOnMouseDown)
        Step();
    // Calls SmartComponent directly, so Button's own press handling does not run on top of the
    // state set here.
    SmartComponent::mouseDown(event);
}

void CircularButton::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled() || IsMidiLearnShown(*this))
        return;
    Button::SetToggleState(false);
    // The exact opposite of the test in mouseDown, so a full click steps once and not twice.
    if (!mClickOnMouseDown)
        Step();
    SmartComponent::mouseUp(event);
}

void CircularButton::PaintContent(juce::Graphics& g)
{
    Button::PaintContent(g);
    // The call sets the colour on g and tells whether an overlay is wanted. It comes after the
    // content, whose painting may change the colour of g and would otherwise cover the overlay.
    if (SetMidiOverlayColour(*this, g))
        PaintStateOverlay(g);
}
} // namespace Quindel::JuceQuindelLib
