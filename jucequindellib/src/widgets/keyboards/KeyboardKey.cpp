/*
 * Binds one picture key to a continuous parameter and converts a velocity to that parameter's
 * range. Mouse events are passed on to the listeners, and SetVelocity does the writing when the
 * owner calls it.
 */
#include "widgets/keyboards/KeyboardKey.h"

#include "core/CException.h"
#include "widgets/buttons/BoundButtonSupport.h"
#include "widgets/keyboards/KeyVelocity.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kKeyboardKeyPlace = "Quindel::JuceQuindelLib::KeyboardKey::KeyboardKey";
constexpr int kDiscreteLine = 31;
constexpr float kKeyboardKeyMaxVelocity = 127.0f;
} // namespace

KeyboardKey::KeyboardKey(const std::string& name, int midiNote, IParameterControllerGenerator* generator,
                         std::int32_t paramId)
    : ButtonControlled(name, true, generator, paramId), mMidiNote(midiNote)
{
    // The controller exists only once the base class is built. An unbound key passes the check.
    if (const IParameterController* controller = FirstController(*this);
        controller != nullptr && controller->IsDiscrete())
        throw CException("Do not use a discrete parameter for Keyboard keys - it makes the top part of the keys "
                         "inactive due to a velocity < 0.5",
                         kKeyboardKeyPlace, kDiscreteLine);
    // No tint is laid over the picture while the pointer is on the key.
    SetHoverColour(Ground::kNoColour);
    SetClickOnMouseDown(true);
}

void KeyboardKey::SetVelocity(int velocity)
{
    // Maps 0 to 0.0, the released state, and 127 to 1.0.
    WriteKeyVelocity(*this, static_cast<float>(velocity) / kKeyboardKeyMaxVelocity, "Keyboard key clicked, param:");
}

void KeyboardKey::mouseDown(const juce::MouseEvent& event)
{
    // Skips ButtonControlled on purpose of the class's contract: the press is reported but does
    // not switch the key by itself.
    SmartComponent::mouseDown(event);
}

void KeyboardKey::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
}
} // namespace Quindel::JuceQuindelLib
