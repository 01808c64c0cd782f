/*
 * Keeps the MIDI display state of one control and turns it into a label, a frame and an overlay
 * colour. Init asks the controller what it supports and records that as capability flags; the
 * setters check those flags, store their state and repaint the parent. The parent's paint code
 * then calls PaintMidiOverlay, which picks the colour from the stored state. Assignments are
 * fetched only when UpdateAssignment is called, not while painting.
 */
#include "DeclarativeUI/Parameters/MidiAssignable.h"

#include "DeclarativeUI/Parameters/IMidiAssignmentLookup.h"
#include "DeclarativeUI/Parameters/IParameterController.h"
#include "core/CException.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kLabelName = "MidiCCLabel";
constexpr float kOverlayAlpha = 0.5f;
// The label's text colour: JUCE's label text colour id.
constexpr int kLabelTextColourId = 0x1000281;

juce::Colour Overlay(juce::Colour colour)
{
    return colour.withAlpha(kOverlayAlpha);
}
} // namespace

MidiAssignable::~MidiAssignable() = default;

void MidiAssignable::Init(const IMidiAssignmentLookup* assignments, DeclarativeUI::SmartComponent* parent,
                          IParameterController* controller)
{
    // Tested before the controller, so a null parent throws even when the controller is null as
    // well.
    if (parent == nullptr)
        throw CException("Cannot have a parent null", "Quindel::JuceQuindelLib::MidiAssignable::Init", __LINE__);
    if (controller == nullptr)
        return;
    mAssignments = assignments;
    mParent = parent;
    if (controller->IsMidiAssignable())
    {
        mAssignable = true;
        // Assigning destroys an earlier label, and a JUCE component removes itself from its parent
        // when destroyed.
        mLabel = std::make_unique<DeclarativeUI::SmartComponent>(kLabelName);
        juce::Font font = mLabel->GetFont();
        font.setHeight(kLabelFontHeight);
        mLabel->SetFont(font);
        mLabel->setColour(kLabelTextColourId, juce::Colours::black);
        // A strip along the bottom edge: a parent 100 pixels high puts the label at y 85. Nothing
        // in this class moves it later, so the parent needs its final size before Init.
        mLabel->setBounds(0, parent->getHeight() - kLabelHeight, parent->getWidth(), kLabelHeight);
        // Lets clicks on the strip pass through to the control underneath.
        mLabel->setInterceptsMouseClicks(false, false);
        // addChildComponent leaves the label invisible until SetLearnDisplay shows it; -1 places
        // it in front of its siblings.
        parent->addChildComponent(mLabel.get(), -1);
    }
    if (controller->ReservedQuery1())
        mHighlightable = true;
    if (controller->ReservedQuery2())
        mSecondaryCapable = true;
}

bool MidiAssignable::IsMidiDisplayActive() const
{
    return mLearnDisplay || mHighlighted || mSecondaryDisplay;
}

// Each setColour replaces the one before, so the learn colour wins over the highlight colours.
// Because the setters refuse states without the matching capability, an active display always ends
// in one of the colour branches or in the early return, and true means an overlay colour was set.
bool MidiAssignable::PaintMidiOverlay(juce::Graphics& g) const
{
    if (mAssignments == nullptr || !IsMidiDisplayActive() || mParent == nullptr || !mParent->isEnabled())
        return false;
    if (mSelected)
    {
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(mParent->getWidth() - 1),
                               static_cast<float>(mParent->getHeight() - 1), 1.0f, 2.0f);
    }
    if (mHighlightable && mHighlighted)
        g.setColour(Overlay(mSelected ? juce::Colours::red : juce::Colours::green));
    else if (mSecondaryCapable && (mHighlighted || mSecondaryDisplay))
    {
        if (!mSecondaryEnabled)
            return false;
        g.setColour(Overlay(mSecondarySelected ? juce::Colours::red : juce::Colours::darkcyan));
    }
    // A controller of -1 means nothing is assigned yet and gives blue-violet; an assigned one
    // gives red.
    if (mAssignable && mLearnDisplay)
        g.setColour(Overlay(mController == -1 ? juce::Colours::blueviolet : juce::Colours::red));
    return true;
}

void MidiAssignable::SetSelected(bool selected)
{
    if (!mAssignable && !mHighlightable)
        return;
    mSelected = selected;
    RepaintParent();
}

void MidiAssignable::SetLearnDisplay(bool learnDisplay)
{
    if (!mAssignable)
        return;
    mLearnDisplay = learnDisplay;
    if (mLabel != nullptr)
        mLabel->setVisible(learnDisplay);
    RepaintParent();
}

void MidiAssignable::SetHighlighted(bool highlighted)
{
    if (!mHighlightable && !mSecondaryCapable)
        return;
    mHighlighted = highlighted;
    RepaintParent();
}

// Also sets the enabled state, so SetSecondaryEnabled(false) has an effect only when called after
// this.
void MidiAssignable::SetSecondaryDisplay(bool secondaryDisplay)
{
    if (!mSecondaryCapable)
        return;
    mSecondaryDisplay = secondaryDisplay;
    mSecondaryEnabled = secondaryDisplay;
    RepaintParent();
}

void MidiAssignable::SetSecondaryEnabled(bool secondaryEnabled)
{
    if (!mSecondaryCapable)
        return;
    mSecondaryEnabled = secondaryEnabled;
    RepaintParent();
}

void MidiAssignable::SetSecondarySelected(bool secondarySelected)
{
    if (!mSecondaryCapable)
        return;
    mSecondarySelected = secondarySelected;
    RepaintParent();
}

void MidiAssignable::UpdateAssignment(int paramId)
{
    if (!mAssignable || mAssignments == nullptr)
        return;
    mAssignments->FindAssignment(paramId, mController, mChannel);
    // Channels are stored from 0 and shown from 1. An empty text clears what an earlier assignment
    // left on the label.
    const std::string text =
        mController == -1 ? std::string() : std::to_string(mController) + "[" + std::to_string(mChannel + 1) + "]";
    if (mLabel != nullptr)
    {
        mLabel->SetText(text);
        mLabel->repaint();
    }
    RepaintParent();
}

void MidiAssignable::RepaintParent() const
{
    // The safe pointer turns null once the control is deleted, so late calls do nothing.
    if (mParent != nullptr)
        mParent->repaint();
}
} // namespace Quindel::JuceQuindelLib
