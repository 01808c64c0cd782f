#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Quindel::JuceQuindelLib
{
class IMidiAssignmentLookup;
class IParameterController;

// The MIDI-learn state of one bound parameter on one control: a small label
// at the control's bottom with the assigned controller and channel, the
// overlay colour the control's paint code fills with, and a selection frame.
// Inert until Init; every setter does nothing unless the controller allows it.
class MidiAssignable
{
public:
    MidiAssignable() = default;
    virtual ~MidiAssignable();
    MidiAssignable(const MidiAssignable&) = delete;
    MidiAssignable& operator=(const MidiAssignable&) = delete;

    // Throws CException for a null parent; a null controller leaves the
    // mixin inert. An assignable controller gets a hidden "MidiCCLabel" child
    // of the parent, replacing an earlier one.
    void Init(const IMidiAssignmentLookup* assignments, DeclarativeUI::SmartComponent* parent,
              IParameterController* controller);

    bool IsMidiDisplayActive() const;
    // Sets the overlay colour on g; true when the caller is to fill its
    // overlay shape with it. Draws the selection frame itself.
    bool PaintMidiOverlay(juce::Graphics& g) const;

    void SetSelected(bool selected);
    void SetLearnDisplay(bool learnDisplay);
    void SetHighlighted(bool highlighted);
    void SetSecondaryDisplay(bool secondaryDisplay);
    void SetSecondaryEnabled(bool secondaryEnabled);
    void SetSecondarySelected(bool secondarySelected);
    // Shows the assignment the manager holds for the parameter, "74[1]" for
    // controller 74 on channel 0, nothing when there is none.
    void UpdateAssignment(int paramId);

    DeclarativeUI::SmartComponent* GetLabel() const { return mLabel.get(); }
    int GetController() const { return mController; }
    int GetChannel() const { return mChannel; }

    // The label's height in pixels and its font height.
    static constexpr int kLabelHeight = 15;
    static constexpr float kLabelFontHeight = 10.0f;

private:
    void RepaintParent() const;

    bool mAssignable = false;
    bool mHighlightable = false;
    bool mSecondaryCapable = false;
    bool mSecondaryEnabled = false;
    bool mSecondarySelected = false;
    const IMidiAssignmentLookup* mAssignments = nullptr;
    // The control may go first when it is not the view itself.
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mParent;
    bool mSelected = false;
    bool mLearnDisplay = false;
    bool mHighlighted = false;
    bool mSecondaryDisplay = false;
    std::unique_ptr<DeclarativeUI::SmartComponent> mLabel;
    int mController = -1;
    int mChannel = -1;
};
} // namespace Quindel::JuceQuindelLib
