#pragma once

#include "widgets/buttons/ButtonControlled.h"

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// One key of the image keyboard: a toggle bound to its own parameter whose
// state follows the parameter (on above 0). Its listeners hear the click at
// the press; the press and the release themselves write nothing, the
// keyboard plays the key through SetVelocity.
class KeyboardKey : public ButtonControlled
{
public:
    // Throws CException for a discrete parameter: its top part would play
    // velocities below half a step.
    KeyboardKey(const std::string& name, int midiNote, IParameterControllerGenerator* generator, std::int32_t paramId);

    int GetMidiNote() const { return mMidiNote; }
    // Writes velocity / 127 inside an edit.
    void SetVelocity(int velocity);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int mMidiNote;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KeyboardKey)
};
} // namespace Quindel::JuceQuindelLib
