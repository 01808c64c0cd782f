/*
 * Shows and edits the MIDI assignment of one parameter, mParamId. The manager holds the data;
 * UpdateAssignmentText looks up the controller and channel, keeps them in mController and mChannel
 * (-1 for none) and fills the widgets from them. The button, toggle and slider handlers use that
 * pair to write changes back to the manager. Two bound parameters drive the dialog from outside:
 * the notify parameter refreshes it, and the learn-mode parameter closes it on reaching 0.
 */
#include "widgets/midi/ParamMidiAssignDialog.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Midi/IMidiAssignmentManager.h"
#include "Preferences/MidiValueConversions.h"
#include "widgets/buttons/Button.h"

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

namespace
{
constexpr int kBubbleFadeOutMs = 150;
constexpr int kCloseImageOn = 0;
constexpr int kCloseImageOff = 2;
// The lines the placement's error lines name, as the log readers know them.
constexpr int kNoRoomAcrossLine = 203;
constexpr int kNoRoomDownLine = 215;
constexpr std::string_view kPlaceFunction = "Quindel::JuceQuindelLib::ParamMidiAssignDialog::PlaceNextToComponent";
// The bit pattern that -1 takes when narrowed to 32 unsigned bits.
constexpr std::uint32_t kAnyParameter = 0xFFFFFFFFu;

std::unique_ptr<juce::Label> MakeLabel(const juce::String& text)
{
    return std::make_unique<juce::Label>(juce::String(), text);
}

void SetUpSlider(juce::Slider& slider)
{
    slider.setSliderStyle(juce::Slider::LinearVertical);
    // The text box is removed, while its current size is passed back because the call requires
    // one.
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, slider.getTextBoxWidth(), slider.getTextBoxHeight());
    // An interval of 0 lets the slider take any value in the range instead of snapping to steps.
    slider.setRange(0.0, 1.0, 0.0);
}
} // namespace

ParamMidiAssignDialog::ParamMidiAssignDialog(IMidiAssignmentManager* manager, IParameterControllerGenerator* generator,
                                             const std::vector<std::int32_t>& paramIds)
    : SmartComponent("Midi_Assignment_Dialog"), ISmartComponentListener("Midi_Assignment_Dialog_Listener"),
      IViewControlled(generator, paramIds, this), mTitleLabel(MakeLabel("MIDI Control Setup")),
      mCloseButton(std::make_unique<Button>("MidiAssignDialog_Quit", false)), mBubble(kBubbleFadeOutMs),
      mNameLabel(MakeLabel("")), mLearningLabel(MakeLabel("Learning...")), mStateLabel(MakeLabel("")),
      mAssignmentLabel(MakeLabel("")), mMinLabel(MakeLabel("MIN")), mMaxLabel(MakeLabel("MAX")),
      mUnassignButton(std::make_unique<juce::TextButton>("UNASSIGN")),
      mRelativeToggle(std::make_unique<juce::ToggleButton>("Is Relative")),
      mMinSlider(std::make_unique<juce::Slider>()), mMaxSlider(std::make_unique<juce::Slider>()), mManager(manager)
{
    setAlwaysOnTop(true);
    // Clicks on the dialog's own surface go through to what lies behind it, while its child
    // widgets still receive theirs.
    setInterceptsMouseClicks(false, true);
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             mTitleLabel.get(), mCloseButton.get(), mNameLabel.get(), mLearningLabel.get(), mStateLabel.get(),
             mAssignmentLabel.get(), mMinLabel.get(), mMaxLabel.get(), mUnassignButton.get(), mMinSlider.get(),
             mMaxSlider.get(), mRelativeToggle.get()})
        addAndMakeVisible(child);
    const QuindelImageManager& images = *CSingleton<QuindelImageManager>::GetInstance();
    mCloseButton->SetImage(Button::kImageOn, images.GetPredefinedBitmapPath(kCloseImageOn));
    mCloseButton->SetImage(Button::kImageOff, images.GetPredefinedBitmapPath(kCloseImageOff));
    // The button flips its state before it notifies, so buttonClicked can read the new state
    // directly.
    mRelativeToggle->setClickingTogglesState(true);
    mRelativeToggle->setColour(juce::ToggleButton::textColourId,
                               getLookAndFeel().findColour(juce::Label::textColourId));
    SetUpSlider(*mMinSlider);
    SetUpSlider(*mMaxSlider);
    mCloseButton->AddListener(this);
    mUnassignButton->addListener(this);
    mRelativeToggle->addListener(this);
    mRelativeToggle->setEnabled(false);
    mMinSlider->addListener(this);
    mMaxSlider->addListener(this);
    // Added without being made visible; the bubble appears when ShowBubble places it at a slider.
    addChildComponent(mBubble);
    mBubble.setAlwaysOnTop(true);
    setSize(kWidth, kHeight);
}

ParamMidiAssignDialog::~ParamMidiAssignDialog()
{
    mMaxSlider->removeListener(this);
    mMinSlider->removeListener(this);
    mRelativeToggle->removeListener(this);
    mUnassignButton->removeListener(this);
    mCloseButton->RemoveListener(this);
}

std::unique_ptr<ParamMidiAssignDialog> ParamMidiAssignDialog::Create(const Ground::XmlNode&, const std::string&,
                                                                     IMidiAssignmentManager* manager,
                                                                     const UIBuildContext& context)
{
    // The ids come from the manager, not from the element, whose node and name are not read.
    const std::vector<std::int32_t> ids{manager->GetAssignmentNotifyParamId(), manager->GetLearnModeParamId()};
    return std::make_unique<ParamMidiAssignDialog>(manager, context.mGenerator, ids);
}

// Places the dialog diagonally beside the target within the top-level window, preferring left and
// above, then right and below. Each axis is chosen on its own, and the two flags record the side
// for drawing the callout. A null target leaves the position as it was.
void ParamMidiAssignDialog::PlaceNextToComponent(juce::Component* target)
{
    if (target == nullptr)
        return;
    juce::Component* top = getTopLevelComponent();
    const juce::Point<int> topOrigin = top->getScreenPosition();
    // Working relative to the top-level window makes the free space on each side comparable with
    // that window's size.
    const juce::Point<int> at = target->getScreenPosition() - topOrigin;
    const int spaceRight = top->getWidth() - target->getWidth() - at.x;
    const int spaceBelow = top->getHeight() - target->getHeight() - at.y;
    const int across = kWidth + kGap;
    const int down = kHeight + kGap;

    int x = 0;
    // The room must be strictly larger than dialog plus gap. If that sum were 330, a target at 400
    // would put the dialog at 70, and one at 330 would try the right side instead. With no room on
    // either side, x stays 0, the flag keeps its former value and an error is logged.
    if (at.x > across)
    {
        x = at.x - across;
        mLeftOfTarget = true;
    }
    else if (spaceRight > across)
    {
        x = at.x + target->getWidth() + kGap;
        mLeftOfTarget = false;
    }
    else
        Ground::LogLocated(Ground::kGuiLog, CLog::kError,
                           Ground::SourceLocation{GetSourceFileName(__FILE__), kNoRoomAcrossLine, kPlaceFunction});
    int y = 0;
    if (at.y > down)
    {
        y = at.y - down;
        mAboveTarget = true;
    }
    else if (spaceBelow > down)
    {
        y = at.y + target->getHeight() + kGap;
        mAboveTarget = false;
    }
    else
        Ground::LogLocated(Ground::kGuiLog, CLog::kError,
                           Ground::SourceLocation{GetSourceFileName(__FILE__), kNoRoomDownLine, kPlaceFunction});

    const juce::Component* parent = getParentComponent();
    const juce::Point<int> parentOrigin = parent != nullptr ? parent->getScreenPosition() : juce::Point<int>();
    // Adding the window's origin gives screen coordinates, and subtracting the parent's gives the
    // parent's own, which setTopLeftPosition expects. Without a parent the screen position is used
    // as it is.
    setTopLeftPosition(juce::Point<int>(x, y) + topOrigin - parentOrigin);
}

void ParamMidiAssignDialog::UpdateAssignmentText()
{
    mNameLabel->setText(juce::String(mManager->GetParamDisplayName(mParamId)), juce::dontSendNotification);
    // Must run before the test below, since the controller it finds decides which view is shown.
    // The same pair later tells the slider and toggle handlers which entry to change.
    mManager->FindAssignment(mParamId, mController, mChannel);
    if (mController == -1)
        ShowUnassigned();
    else
        ShowAssigned();
    repaint();
}

void ParamMidiAssignDialog::ShowUnassigned()
{
    mStateLabel->setText("UNASSIGNED", juce::dontSendNotification);
    mAssignmentLabel->setText("", juce::dontSendNotification);
    SetTextColours(juce::Colours::grey);
    mUnassignButton->setEnabled(false);
    // The sliders go to the full range and are then disabled, so the dialog doesn't keep showing
    // the limits of an earlier assignment.
    mMinSlider->setValue(0.0, juce::dontSendNotification);
    mMaxSlider->setValue(1.0, juce::dontSendNotification);
    mMinSlider->setEnabled(false);
    mMaxSlider->setEnabled(false);
    mRelativeToggle->setEnabled(false);
    mRelativeToggle->setToggleState(true, juce::dontSendNotification);
}

void ParamMidiAssignDialog::ShowAssigned()
{
    mStateLabel->setText("ASSIGNED TO:", juce::dontSendNotification);
    juce::String text;
    // For a controller of no known kind the label keeps its former text and the failure is
    // reported through the log's Assert.
    if (AssignmentText(text))
        mAssignmentLabel->setText(text, juce::dontSendNotification);
    else
        CSingleton<CLog>::GetInstance()->Assert(false, "false", __LINE__, GetSourceFileName(__FILE__), Ground::kGuiLog);
    mUnassignButton->setEnabled(true);
    SetTextColours(getLookAndFeel().findColour(juce::Label::textColourId));
    const MidiAssignmentConfig& config = mManager->GetCurrentConfig();
    // Without dontSendNotification, setting the first slider would call sliderValueChanged, which
    // would store the new minimum together with the other slider's old value.
    mMinSlider->setValue(config.GetMin(mController, mChannel), juce::dontSendNotification);
    mMaxSlider->setValue(config.GetMax(mController, mChannel), juce::dontSendNotification);
    mMinSlider->setEnabled(true);
    mMaxSlider->setEnabled(true);
    mRelativeToggle->setEnabled(true);
    mRelativeToggle->setToggleState(config.IsRelative(mController, mChannel), juce::dontSendNotification);
}

bool ParamMidiAssignDialog::AssignmentText(juce::String& text) const
{
    // Numbers up to 127 are ordinary control changes; larger ones stand for other message kinds,
    // which the manager identifies. Channels are stored from 0 and shown from 1, so controller 7
    // on channel 0 reads "CC# 7, Ch 1". The caller rules out -1 beforehand.
    if (mController <= 127)
    {
        text = "CC# " + juce::String(mController) + ", Ch " + juce::String(mChannel + 1);
        return true;
    }
    if (mManager->IsAftertouch(mController))
        text = "Aftertouch";
    else if (mManager->IsPitchBend(mController))
        text = "Pitch-bend";
    else
        return false;
    return true;
}

void ParamMidiAssignDialog::SetTextColours(juce::Colour colour)
{
    for (juce::Label* label : {mStateLabel.get(), mMinLabel.get(), mMaxLabel.get()})
        label->setColour(juce::Label::textColourId, colour);
}

void ParamMidiAssignDialog::PaintContent(juce::Graphics& g)
{
    DrawCalloutBackground(g, kWidth, kHeight, kInset, kInset, mLeftOfTarget, mAboveTarget);
}

// The layout is in fixed pixels and doesn't follow the component's size. The two sliders overlap
// between x 256 and 268, where the maximum slider is in front because it was added later.
void ParamMidiAssignDialog::ResizeChildren()
{
    mCloseButton->setBounds(279, 11, 18, 18);
    mTitleLabel->setBounds(12, 10, 286, 16);
    mLearningLabel->setBounds(12, 32, 94, 20);
    mNameLabel->setBounds(110, 32, 94, 20);
    mMinLabel->setBounds(230, 32, 45, 20);
    mMaxLabel->setBounds(262, 32, 45, 20);
    mStateLabel->setBounds(12, 55, 114, 20);
    mAssignmentLabel->setBounds(110, 55, 114, 20);
    mUnassignButton->setBounds(110, 75, 80, 20);
    mMinSlider->setBounds(223, 58, 45, 50);
    mMaxSlider->setBounds(256, 58, 45, 50);
    mRelativeToggle->setBounds(12, 80, 100, 20);
}

void ParamMidiAssignDialog::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == mCloseButton.get())
        CloseComponent("");
}

void ParamMidiAssignDialog::OnParameterChanged(std::int32_t paramId)
{
    // A missing notify parameter has the id -1 as well, so this value must not reach the
    // comparisons below.
    if (paramId == -1)
        return;
    if (paramId == NotifyParamId())
    {
        // Until a parameter has been set there is no assignment to refresh.
        if (mParamId == -1)
            return;
        // Through 64 bits: -1 (any parameter) has no unsigned 32-bit value.
        const auto named =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(GetParameterController(paramId)->GetValue()));
        // The notify value names the parameter whose assignment changed: 12 refreshes a dialog
        // showing parameter 12, and -1 becomes 0xFFFFFFFF and refreshes it whatever it shows.
        if (named == kAnyParameter || named == static_cast<std::uint32_t>(mParamId))
            UpdateAssignmentText();
    }
    else if (paramId == LearnModeParamId() && GetParameterController(paramId)->GetValue() == 0.0f && isVisible())
        CloseComponent("");
}

void ParamMidiAssignDialog::buttonClicked(juce::Button* button)
{
    if (button == mUnassignButton.get())
    {
        // Cleared first, so that the slider and toggle handlers already find no entry to change
        // while the manager is being updated.
        mController = -1;
        mChannel = -1;
        mManager->SetMIDICCAssigned(mParamId, -1, -1);
        // A manager without a notify parameter has nothing to announce to.
        if (NotifyParamId() != -1)
            SetParamValue(NotifyParamId(), static_cast<float>(mParamId), false);
        // Called directly so that the dialog is also refreshed when there is no notify parameter
        // to trigger it.
        UpdateAssignmentText();
    }
    else if (button == mRelativeToggle.get() && mController != -1 && mChannel != -1)
        mManager->SetRelative(mRelativeToggle->getToggleState(), mController, mChannel);
}

void ParamMidiAssignDialog::sliderValueChanged(juce::Slider* slider)
{
    // Before a controller is known there is no entry to change.
    if (mParamId == -1 || mController == -1 || mChannel == -1 || slider == nullptr)
        return;
    // Both limits are read whichever slider moved, because SetMinMax takes them as a pair.
    const auto low = static_cast<float>(mMinSlider->getValue());
    const auto high = static_cast<float>(mMaxSlider->getValue());
    ShowBubble(*slider);
    // The change is made on a copy and then stored under the current configuration's name, so the
    // manager receives the edit through StoreConfig.
    MidiAssignmentConfig copy = mManager->GetCurrentConfig();
    copy.SetMinMax(mController, mChannel, low, high);
    mManager->StoreConfig(mManager->GetCurrentConfigName(), copy);
}

void ParamMidiAssignDialog::ShowBubble(juce::Slider& slider)
{
    // Shown with two decimals, so 0.256 reads 0.26, while the stored limit keeps its full
    // precision.
    mBubbleText = juce::String(slider.getValue(), 2);
    juce::AttributedString text;
    text.append(mBubbleText);
    // The last argument stops the bubble from deleting itself after use, as it is a member of the
    // dialog and is shown again; the one before it lets a mouse click dismiss it.
    mBubble.showAt(&slider, text, kBubbleMilliseconds, true, false);
    // An earlier fade-out may have lowered the opacity, so it is set back to full for this
    // showing.
    mBubble.setAlpha(1.0f);
}
} // namespace Quindel::JuceQuindelLib
