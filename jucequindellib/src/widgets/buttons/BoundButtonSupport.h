#pragma once

#include "DeclarativeUI/Parameters/IViewControlled.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quindel::JuceQuindelLib
{
// What the parameter-bound buttons share about their first parameter.

// The view's first controller; null when it has none.
IParameterController* FirstController(DeclarativeUI::IViewControlled& view);
// The first controller's value limited to 0 ... 1 (0 without a controller).
float FirstValue(DeclarativeUI::IViewControlled& view);
// The first parameter shows its MIDI-learn display: presses belong to MIDI learn.
bool IsMidiLearnShown(DeclarativeUI::IViewControlled& view);
// Hands the press to the first controller; true when it belongs to MIDI learn.
bool PressBelongsToMidiLearn(DeclarativeUI::IViewControlled& view, const juce::MouseEvent& event);
// Sets the first parameter's MIDI-learn overlay colour on g; true when the
// caller is to fill its shape with it.
bool SetMidiOverlayColour(DeclarativeUI::IViewControlled& view, juce::Graphics& g);
// The discrete position min(trunc(steps x value), steps - 1), 0 without steps.
int StepIndexOf(float value, int steps);
// StepIndexOf of the view's parameter of that id, from its value and its steps.
int StepIndexOfParameter(DeclarativeUI::IViewControlled& view, std::int32_t paramId);
} // namespace Quindel::JuceQuindelLib
