#pragma once

#include "DeclarativeUI/Components/ISmartComponentListener.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Parameters/IViewControlled.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "Ground/XmlTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class Button;
class IMidiAssignmentManager;

// The "MIDI Control Setup" callout of one parameter: which controller of the
// current MIDI configuration drives it, a button that removes that
// assignment, its relative flag and its range (MIN and MAX sliders). Every
// change goes to the manager at once; the dialog keeps no assignment of its
// own. It follows two parameters of the manager: the assignment-notify
// parameter (whose value names the parameter whose assignment changed, -1
// any) refreshes it, the learn-mode parameter back at 0 closes it.
class ParamMidiAssignDialog : public DeclarativeUI::SmartComponent,
                              public DeclarativeUI::ISmartComponentListener,
                              public DeclarativeUI::IViewControlled,
                              public juce::Button::Listener,
                              public juce::Slider::Listener
{
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 120;
    // Between the dialog and the control it stands next to, on both axes.
    static constexpr int kGap = 20;
    static constexpr int kInset = 10;
    static constexpr int kBubbleMilliseconds = 1000;

    // paramIds: the assignment-notify id, then the learn-mode id.
    ParamMidiAssignDialog(IMidiAssignmentManager* manager, IParameterControllerGenerator* generator,
                          const std::vector<std::int32_t>& paramIds);
    ~ParamMidiAssignDialog() override;

    // The factory of the shared "dialog_midi_assign"; node and name are not read.
    static std::unique_ptr<ParamMidiAssignDialog> Create(const Ground::XmlNode& node, const std::string& name,
                                                         IMidiAssignmentManager* manager,
                                                         const DeclarativeUI::UIBuildContext& context);

    void SetParamId(std::int32_t paramId) { mParamId = paramId; }
    std::int32_t GetParamId() const { return mParamId; }
    // Moves the dialog diagonally off the target, left and above preferred,
    // in the coordinates of the dialog's top-level component; an axis without
    // room on either side is logged and placed at 0.
    void PlaceNextToComponent(juce::Component* target);
    // Reads the parameter's assignment and brings every child up to date.
    void UpdateAssignmentText();

    void PaintContent(juce::Graphics& g) override;
    void ResizeChildren() override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void OnParameterChanged(std::int32_t paramId) override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* slider) override;

    // The background: a rounded-off panel inset by (insetX, insetY) with a
    // title band, and an arrow from the corner nearest the control.
    static void DrawCalloutBackground(juce::Graphics& g, int width, int height, int insetX, int insetY,
                                      bool leftOfTarget, bool aboveTarget);
    // The closed outlines the background fills: the whole panel, the title band.
    static juce::Path CalloutOutline(int width, int height, int insetX, int insetY, bool leftOfTarget,
                                     bool aboveTarget);
    static juce::Path CalloutTitleBand(int width, int insetX, int insetY, bool leftOfTarget, bool aboveTarget);

    bool IsLeftOfTarget() const { return mLeftOfTarget; }
    bool IsAboveTarget() const { return mAboveTarget; }
    int GetController() const { return mController; }
    int GetChannel() const { return mChannel; }
    juce::Label& GetNameLabel() { return *mNameLabel; }
    juce::Label& GetStateLabel() { return *mStateLabel; }
    juce::Label& GetAssignmentLabel() { return *mAssignmentLabel; }
    juce::Label& GetMinLabel() { return *mMinLabel; }
    juce::Label& GetMaxLabel() { return *mMaxLabel; }
    juce::TextButton& GetUnassignButton() { return *mUnassignButton; }
    juce::ToggleButton& GetRelativeToggle() { return *mRelativeToggle; }
    juce::Slider& GetMinSlider() { return *mMinSlider; }
    juce::Slider& GetMaxSlider() { return *mMaxSlider; }
    Button& GetCloseButton() { return *mCloseButton; }
    juce::BubbleMessageComponent& GetBubble() { return mBubble; }
    // What the bubble showed last.
    const juce::String& GetBubbleText() const { return mBubbleText; }

private:
    std::int32_t NotifyParamId() const { return GetParamIdAt(0); }
    std::int32_t LearnModeParamId() const { return GetParamIdAt(1); }
    void ShowUnassigned();
    void ShowAssigned();
    // The controller's name as the assignment label shows it; false when the
    // manager names neither pseudo-controller.
    bool AssignmentText(juce::String& text) const;
    void SetTextColours(juce::Colour colour);
    void ShowBubble(juce::Slider& slider);

    std::unique_ptr<juce::Label> mTitleLabel;
    std::unique_ptr<Button> mCloseButton;
    juce::BubbleMessageComponent mBubble;
    std::unique_ptr<juce::Label> mNameLabel;
    std::unique_ptr<juce::Label> mLearningLabel;
    std::unique_ptr<juce::Label> mStateLabel;
    std::unique_ptr<juce::Label> mAssignmentLabel;
    std::unique_ptr<juce::Label> mMinLabel;
    std::unique_ptr<juce::Label> mMaxLabel;
    std::unique_ptr<juce::TextButton> mUnassignButton;
    std::unique_ptr<juce::ToggleButton> mRelativeToggle;
    std::unique_ptr<juce::Slider> mMinSlider;
    std::unique_ptr<juce::Slider> mMaxSlider;
    IMidiAssignmentManager* mManager;
    std::int32_t mParamId = -1;
    int mController = -1;
    int mChannel = -1;
    bool mLeftOfTarget = true;
    bool mAboveTarget = true;
    juce::String mBubbleText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParamMidiAssignDialog)
};
} // namespace Quindel::JuceQuindelLib
