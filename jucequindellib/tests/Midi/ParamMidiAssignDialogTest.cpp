/*
 * Checks the callout that shows and edits the MIDI assignment of one parameter. The fixture builds
 * the dialog over a fake assignment manager and a recording parameter model. A typical test stores
 * a configuration in the manager, gives the dialog its parameter and refreshes it, then works a
 * control or writes a parameter from outside. Results are read back from the dialog's labels, the
 * stored configuration, the model's journal or the captured log. The last tests cover placement
 * beside a control and the drawing of the callout shape.
 */
#include "widgets/midi/ParamMidiAssignDialog.h"

#include "MidiUiFixture.h"
#include "MouseEvents.h"
#include "Preferences/MidiValueConversions.h"
#include "widgets/buttons/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
constexpr int kParam = 5;
constexpr int kNotify = NotifyingMidiManager::kNotifyId;
constexpr int kLearnMode = NotifyingMidiManager::kLearnModeId;

// The dialog is given raw pointers to mManager and mModel. It is declared after them and so is
// destroyed first; keep mDialog last when adding members.
class ParamMidiAssignDialogTest : public ::testing::Test
{
protected:
    ParamMidiAssignDialogTest()
    {
        mModel.Declare(kNotify);
        mModel.Declare(kLearnMode);
        // The order of the ids is notify, then learn mode. A test without a notify parameter
        // passes -1 in the first place, so that learn mode keeps its position.
        mDialog =
            std::make_unique<ParamMidiAssignDialog>(&mManager, &mModel, std::vector<std::int32_t>{kNotify, kLearnMode});
    }

    // The current configuration "Live" with the parameter on (controller, channel).
    void AssignTo(int controller, int channel)
    {
        // The configuration starts empty on each call, so it holds one entry only, whatever an
        // earlier call stored under "Live". It is stored before it is made current, because the
        // manager selects it by name.
        MidiAssignmentConfig config;
        config.SetName("Live");
        config.Assign(controller, channel, kParam);
        mManager.StoreConfig("Live", config);
        mManager.SetCurrentConfig("Live");
    }
    // The stored range of the entry as 7-bit values "min..max".
    std::string StoredRange(int controller, int channel) const
    {
        // Comparing 7-bit values avoids float comparisons. A stored 1.0 and 0.5 read "127..64",
        // since 0.5 * 127 = 63.5 rounds up to 64.
        const MidiAssignmentConfig& config = mManager.GetCurrentConfig();
        return std::to_string(NormalizedToMidiValue(config.GetMin(controller, channel))) + ".." +
               std::to_string(NormalizedToMidiValue(config.GetMax(controller, channel)));
    }
    // Brings the dialog to the assigned state. The refresh has to come last: SetParamId alone does
    // not make the dialog take up the controller and channel, which the test with the early slider
    // move relies on.
    void Show(int controller, int channel)
    {
        AssignTo(controller, channel);
        mDialog->SetParamId(kParam);
        mDialog->UpdateAssignmentText();
    }
    std::string State() const { return mDialog->GetStateLabel().getText().toStdString(); }
    // Taken from the look and feel rather than written as a constant, so the assigned state is
    // compared with the theme's own text colour.
    juce::Colour LabelColour() const { return mDialog->getLookAndFeel().findColour(juce::Label::textColourId); }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    NotifyingMidiManager mManager;
    std::unique_ptr<ParamMidiAssignDialog> mDialog;
};
} // namespace

// Describes the dialog straight after construction, before SetParamId or a refresh: the parameter
// id is -1, the relative toggle is disabled, and the value bubble is already a child but hidden.
TEST_F(ParamMidiAssignDialogTest, IsBuiltAsTheFixedCallout)
{
    EXPECT_EQ("Midi_Assignment_Dialog", mDialog->getName().toStdString());
    EXPECT_EQ("Midi_Assignment_Dialog_Listener", mDialog->GetListenerName());
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 310, 120), mDialog->getBounds());
    EXPECT_TRUE(mDialog->isAlwaysOnTop());
    EXPECT_EQ(juce::Rectangle<int>(279, 11, 18, 18), mDialog->GetCloseButton().getBounds());
    EXPECT_EQ(juce::Rectangle<int>(223, 58, 45, 50), mDialog->GetMinSlider().getBounds());
    EXPECT_EQ(juce::Rectangle<int>(12, 80, 100, 20), mDialog->GetRelativeToggle().getBounds());
    EXPECT_EQ("MidiAssignDialog_Quit", mDialog->GetCloseButton().getName().toStdString());
    EXPECT_EQ("UNASSIGN", mDialog->GetUnassignButton().getButtonText().toStdString());
    EXPECT_EQ("Is Relative", mDialog->GetRelativeToggle().getButtonText().toStdString());
    EXPECT_FALSE(mDialog->GetRelativeToggle().isEnabled());
    EXPECT_EQ(juce::Slider::LinearVertical, mDialog->GetMaxSlider().getSliderStyle());
    EXPECT_EQ(juce::Slider::NoTextBox, mDialog->GetMaxSlider().getTextBoxPosition());
    EXPECT_EQ(juce::Range<double>(0.0, 1.0), mDialog->GetMaxSlider().getRange());
    EXPECT_FALSE(mDialog->GetBubble().isVisible());
    EXPECT_EQ(mDialog.get(), mDialog->GetBubble().getParentComponent());
    EXPECT_EQ(-1, mDialog->GetParamId());
}

// With no configuration entry for the parameter the sliders fall back to the full range 0 to 1 and
// the controller to -1. The relative toggle is on here although it is disabled, whereas a fresh
// assignment shows it off.
TEST_F(ParamMidiAssignDialogTest, AnUnassignedParameterShowsGreyDisabledControls)
{
    mDialog->SetParamId(kParam);
    mDialog->UpdateAssignmentText();
    EXPECT_EQ("Param 5", mDialog->GetNameLabel().getText().toStdString());
    EXPECT_EQ("UNASSIGNED", State());
    EXPECT_EQ("", mDialog->GetAssignmentLabel().getText().toStdString());
    for (juce::Label* label : {&mDialog->GetStateLabel(), &mDialog->GetMinLabel(), &mDialog->GetMaxLabel()})
        EXPECT_EQ(juce::Colour(0xff808080), label->findColour(juce::Label::textColourId));
    EXPECT_FALSE(mDialog->GetUnassignButton().isEnabled());
    EXPECT_EQ(0.0, mDialog->GetMinSlider().getValue());
    EXPECT_EQ(1.0, mDialog->GetMaxSlider().getValue());
    EXPECT_FALSE(mDialog->GetMinSlider().isEnabled());
    EXPECT_FALSE(mDialog->GetMaxSlider().isEnabled());
    EXPECT_FALSE(mDialog->GetRelativeToggle().isEnabled());
    EXPECT_TRUE(mDialog->GetRelativeToggle().getToggleState());
    EXPECT_EQ(-1, mDialog->GetController());
}

// Channels are stored from 0 and shown from 1, so channel 15 reads "Ch 16". Controllers 128 and
// 129 are the manager's two pseudo-controllers; they are shown by name, without number or channel.
// One dialog serves all cases, so each refresh must replace the text of the case before.
TEST_F(ParamMidiAssignDialogTest, AnAssignedParameterNamesItsController)
{
    const struct
    {
        int mController;
        int mChannel;
        std::string mText;
    } cases[] = {
        {7, 0, "CC# 7, Ch 1"},
        {74, 15, "CC# 74, Ch 16"},
        {128, 2, "Aftertouch"},
        {129, 3, "Pitch-bend"},
    };
    for (const auto& c : cases)
    {
        Show(c.mController, c.mChannel);
        EXPECT_EQ("ASSIGNED TO:", State()) << c.mText;
        EXPECT_EQ(c.mText, mDialog->GetAssignmentLabel().getText().toStdString());
        EXPECT_EQ(LabelColour(), mDialog->GetMinLabel().findColour(juce::Label::textColourId)) << c.mText;
        EXPECT_TRUE(mDialog->GetUnassignButton().isEnabled()) << c.mText;
        EXPECT_TRUE(mDialog->GetMinSlider().isEnabled()) << c.mText;
        EXPECT_TRUE(mDialog->GetRelativeToggle().isEnabled()) << c.mText;
        EXPECT_FALSE(mDialog->GetRelativeToggle().getToggleState()) << c.mText;
        EXPECT_EQ(c.mController, mDialog->GetController());
        EXPECT_EQ(c.mChannel, mDialog->GetChannel());
    }
}

// With mAftertouch at -1, controller 128 is neither a pseudo-controller nor a CC number, which end
// at 127. The refresh then logs one failed assertion and leaves the assignment text of the
// previous Show, while the state label still reports an assignment.
TEST_F(ParamMidiAssignDialogTest, AnUnnamedPseudoControllerLogsAndKeepsTheText)
{
    Show(7, 0);
    mManager.mAftertouch = -1;
    // Drops what the construction and the first Show logged, so that the count below belongs to
    // the second Show.
    mWidgets.mEnvironment.mLog.mLines.clear();
    Show(128, 0);
    EXPECT_EQ("ASSIGNED TO:", State());
    EXPECT_EQ("CC# 7, Ch 1", mDialog->GetAssignmentLabel().getText().toStdString());
    EXPECT_EQ(1u, mWidgets.mEnvironment.mLog.Matching({"| gui", "assert fail  => false"}).size());
}

// A minimum above the maximum is legal and is neither swapped nor clamped. Each slider writes its
// own end of the range and leaves the other one alone.
TEST_F(ParamMidiAssignDialogTest, TheSlidersShowAndWriteTheRangeAsItStands)
{
    AssignTo(20, 1);
    MidiAssignmentConfig inverted = mManager.GetCurrentConfig();
    inverted.SetMinMax(20, 1, 1.0f, 0.0f);
    // Storing under the name that is already current changes what GetCurrentConfig returns, with
    // no new call to SetCurrentConfig.
    mManager.StoreConfig("Live", inverted);
    mDialog->SetParamId(kParam);
    mDialog->UpdateAssignmentText();
    EXPECT_EQ(1.0, mDialog->GetMinSlider().getValue());
    EXPECT_EQ(0.0, mDialog->GetMaxSlider().getValue());

    // The synchronous notification runs the dialog's handler before setValue returns, so the
    // stored range can be read on the next line. The minimum stays at 127 and the maximum becomes
    // 64.
    mDialog->GetMaxSlider().setValue(0.5, juce::sendNotificationSync);
    EXPECT_EQ("127..64", StoredRange(20, 1));
    EXPECT_EQ("0.50", mDialog->GetBubbleText().toStdString());
    // 0.25 * 127 = 31.75, which rounds to 32; the 64 written by the other slider remains.
    mDialog->GetMinSlider().setValue(0.25, juce::sendNotificationSync);
    EXPECT_EQ("32..64", StoredRange(20, 1));
    EXPECT_EQ("0.25", mDialog->GetBubbleText().toStdString());
    EXPECT_EQ(1.0f, mDialog->GetBubble().getAlpha());
    // The edits went into the existing configuration; none was added under another name.
    EXPECT_EQ(std::vector<std::string>{"Live"}, mManager.GetConfigNames());
}

// UpdateAssignmentText is left out on purpose. The manager has an entry for the parameter, but the
// dialog has not yet read its controller and channel, so the move is not written and the bubble
// gets no text.
TEST_F(ParamMidiAssignDialogTest, ASliderMovedBeforeAnyAssignmentIsKnownChangesNothing)
{
    AssignTo(20, 1);
    mDialog->SetParamId(kParam);
    mDialog->GetMinSlider().setValue(0.5, juce::sendNotificationSync);
    EXPECT_EQ("0..127", StoredRange(20, 1));
    EXPECT_EQ("", mDialog->GetBubbleText().toStdString());
}

// The journal line means that the notify parameter 900 received the value 5, the id of the
// unassigned parameter, without a notification. The dialog refreshes itself as part of the click,
// as no UpdateAssignmentText follows here.
TEST_F(ParamMidiAssignDialogTest, UnassignRemovesTheAssignmentAndAnnouncesTheParameterSilently)
{
    Show(20, 1);
    mModel.ClearJournal();
    mDialog->buttonClicked(&mDialog->GetUnassignButton());
    EXPECT_FALSE(mManager.GetCurrentConfig().IsAssigned(20, 1));
    EXPECT_EQ(std::vector<std::string>{"set 900 5 silent"}, mModel.Journal());
    EXPECT_EQ("UNASSIGNED", State());
    EXPECT_EQ(-1, mDialog->GetController());

    // A toggle event after the unassign changes nothing.
    const MidiAssignmentConfig before = mManager.GetCurrentConfig();
    // The handler is called directly, so the disabled state of the toggle does not stop it. The
    // dialog's controller is -1 by now, and the old entry must neither return nor gain a relative
    // flag.
    mDialog->buttonClicked(&mDialog->GetRelativeToggle());
    EXPECT_FALSE(mManager.GetCurrentConfig().IsRelative(20, 1));
    EXPECT_EQ(before.IsAssigned(20, 1), mManager.GetCurrentConfig().IsAssigned(20, 1));
}

// The notify id is -1 both in the manager and in the list given to the rebuilt dialog. The entry
// is still removed and the labels still change; only the announcement in the model is left out.
TEST_F(ParamMidiAssignDialogTest, UnassignWithoutANotifyParameterWritesNothing)
{
    mManager.mNotifyId = -1;
    mDialog = std::make_unique<ParamMidiAssignDialog>(&mManager, &mModel, std::vector<std::int32_t>{-1, kLearnMode});
    Show(20, 1);
    mModel.ClearJournal();
    mDialog->buttonClicked(&mDialog->GetUnassignButton());
    EXPECT_FALSE(mManager.GetCurrentConfig().IsAssigned(20, 1));
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ("UNASSIGNED", State());
}

TEST_F(ParamMidiAssignDialogTest, TheToggleSetsTheRelativeFlag)
{
    Show(20, 1);
    // The state is set without a notification and the handler then called by hand, so it runs
    // exactly once and takes the new flag from the toggle itself.
    mDialog->GetRelativeToggle().setToggleState(true, juce::dontSendNotification);
    mDialog->buttonClicked(&mDialog->GetRelativeToggle());
    EXPECT_TRUE(mManager.GetCurrentConfig().IsRelative(20, 1));
    // The refresh reads the flag back from the configuration, so a toggle that still shows on
    // proves that it was stored.
    mDialog->UpdateAssignmentText();
    EXPECT_TRUE(mDialog->GetRelativeToggle().getToggleState());
}

// The notify value carries a parameter id, and -1 stands for any parameter. A dialog on parameter
// 5 refreshes for -1 and 5 but not for 6, and a dialog without a parameter does not refresh even
// for -1.
TEST_F(ParamMidiAssignDialogTest, TheNotifyValueRefreshesForItsParameterOrAny)
{
    const struct
    {
        int mParamId;
        float mNotified;
        bool mRefreshes;
    } cases[] = {
        {kParam, -1.0f, true},
        {kParam, 5.0f, true},
        {kParam, 6.0f, false},
        {-1, -1.0f, false},
    };
    for (const auto& c : cases)
    {
        Show(20, 1);
        mDialog->SetParamId(c.mParamId);
        // Removes the assignment without telling the dialog. The label changes to "UNASSIGNED"
        // only if the write to the notify parameter causes a refresh.
        mManager.SetMIDICCAssigned(kParam, -1, -1);
        mModel.WriteFromOutside(kNotify, c.mNotified);
        EXPECT_EQ(c.mRefreshes ? "UNASSIGNED" : "ASSIGNED TO:", State()) << c.mParamId << " " << c.mNotified;
        // Hidden or shown alike.
        EXPECT_FALSE(mDialog->isVisible());
    }
}

// Only exactly 0 closes the dialog: 0.5 leaves it open, so the value is not rounded or compared
// with a threshold. The write never opens a hidden dialog. Each case sets the visibility itself,
// because the one before may have changed it.
TEST_F(ParamMidiAssignDialogTest, LearnModeBackAtZeroClosesAVisibleDialog)
{
    const struct
    {
        bool mVisible;
        float mLearnMode;
        bool mVisibleAfter;
    } cases[] = {{true, 0.0f, false}, {true, 1.0f, true}, {true, 0.5f, true}, {false, 0.0f, false}};
    for (const auto& c : cases)
    {
        if (c.mVisible)
            mDialog->OpenComponent("");
        else
            mDialog->CloseComponent("");
        mModel.WriteFromOutside(kLearnMode, c.mLearnMode);
        EXPECT_EQ(c.mVisibleAfter, mDialog->isVisible()) << c.mVisible << " " << c.mLearnMode;
    }
}

TEST_F(ParamMidiAssignDialogTest, TheCloseButtonCloses)
{
    mDialog->OpenComponent("");
    Button& close = mDialog->GetCloseButton();
    // The close button reports through the smart component click, unlike the unassign button and
    // the toggle, which go through buttonClicked.
    mDialog->onSmartComponentClicked(&close, MouseAt(close, 2, 2));
    EXPECT_FALSE(mDialog->isVisible());
}

// The dialog of 310 by 120 keeps 20 pixels to the control on both axes. For a control at (400,
// 200) that gives x = 400 - 20 - 310 = 70 and y = 200 - 20 - 120 = 60. For one at (100, 100) sized
// 40 by 20 there is no room there, so it goes to x = 100 + 40 + 20 = 160 and y = 100 + 20 + 20 =
// 140.
TEST_F(ParamMidiAssignDialogTest, ItIsPlacedDiagonallyOffTheControl)
{
    const struct
    {
        const char* mWhat;
        juce::Rectangle<int> mTop;
        juce::Rectangle<int> mTarget;
        juce::Point<int> mPlace;
        bool mLeft;
        bool mAbove;
        std::vector<int> mErrorLines;
    } cases[] = {
        {"left and above", {0, 0, 800, 600}, {400, 200, 40, 20}, {70, 60}, true, true, {}},
        {"right and below", {0, 0, 800, 600}, {100, 100, 40, 20}, {160, 140}, false, false, {}},
        // Without room the sides found before stay.
        {"no room", {0, 0, 300, 100}, {10, 10, 40, 20}, {0, 0}, false, false, {203, 215}},
    };
    // The order of the cases matters, as they share one dialog: the last case expects the two
    // false sides that the second one left behind.
    for (const auto& c : cases)
    {
        juce::Component top;
        top.setBounds(c.mTop);
        juce::Component panel;
        panel.setBounds(5, 7, c.mTop.getWidth() - 5, c.mTop.getHeight() - 7);
        top.addAndMakeVisible(panel);
        juce::Component target;
        // The target sits in a panel offset by (5, 7), and mTarget is given in the coordinates of
        // top. The dialog must therefore convert the position through the parents instead of using
        // the target's own bounds.
        target.setBounds(c.mTarget - panel.getPosition());
        panel.addAndMakeVisible(target);
        top.addChildComponent(*mDialog);
        mWidgets.mEnvironment.mLog.mLines.clear();

        mDialog->PlaceNextToComponent(&target);
        EXPECT_EQ(c.mPlace, mDialog->getPosition()) << c.mWhat;
        EXPECT_EQ(juce::Rectangle<int>(c.mPlace.x, c.mPlace.y, 310, 120), mDialog->getBounds()) << c.mWhat;
        EXPECT_EQ(c.mLeft, mDialog->IsLeftOfTarget()) << c.mWhat;
        EXPECT_EQ(c.mAbove, mDialog->IsAboveTarget()) << c.mWhat;
        // Each expected prefix holds the file name and number that the log prints, so mErrorLines
        // must follow the dialog's source when its logging statements move.
        std::vector<std::string> lines;
        for (const int line : c.mErrorLines)
            lines.push_back("ParamMidiAssignDialog.cpp:" + std::to_string(line) +
                            " [ Quindel::JuceQuindelLib::ParamMidiAssignDialog::PlaceNextToComponent ] ");
        // Must end the test on a mismatch, because the loop below indexes the captured lines by
        // the expected count.
        ASSERT_EQ(lines.size(), mWidgets.mEnvironment.mLog.mLines.size()) << c.mWhat;
        for (std::size_t index = 0; index < lines.size(); ++index)
        {
            EXPECT_NE(std::string::npos, mWidgets.mEnvironment.mLog.mLines[index].find(lines[index])) << c.mWhat;
            EXPECT_NE(std::string::npos, mWidgets.mEnvironment.mLog.mLines[index].find("| gui")) << c.mWhat;
        }
        // The fixture's dialog outlives the components of this case, so it is detached before they
        // are destroyed.
        top.removeChildComponent(mDialog.get());
    }
}

// A dialog left of the control points from its right side, one above it from its bottom side. Left
// and above thus gives the tip (307, 117), 3 pixels inside the 310 by 120 bounds. The same spot at
// the other three corners must lie outside the outline.
TEST_F(ParamMidiAssignDialogTest, TheArrowPointsFromTheCornerNearestTheControl)
{
    const struct
    {
        bool mLeft;
        bool mAbove;
        juce::Point<float> mTip;
    } cases[] = {
        {true, false, {307.0f, 3.0f}},
        {true, true, {307.0f, 117.0f}},
        {false, true, {3.0f, 117.0f}},
        {false, false, {3.0f, 3.0f}},
    };
    const juce::Point<float> corners[] = {{307.0f, 3.0f}, {307.0f, 117.0f}, {3.0f, 117.0f}, {3.0f, 3.0f}};
    for (const auto& c : cases)
    {
        const juce::Path outline = ParamMidiAssignDialog::CalloutOutline(310, 120, 10, 10, c.mLeft, c.mAbove);
        for (const juce::Point<float> corner : corners)
            EXPECT_EQ(corner == c.mTip, outline.contains(corner)) << c.mLeft << c.mAbove << corner.toString();
        EXPECT_TRUE(outline.contains(155.0f, 60.0f));
        const juce::Path title = ParamMidiAssignDialog::CalloutTitleBand(310, 10, 10, c.mLeft, c.mAbove);
        EXPECT_TRUE(title.contains(155.0f, 20.0f));
        EXPECT_FALSE(title.contains(155.0f, 35.0f));
        // The title band takes in the arrow only when the arrow leaves from a top corner, that is
        // when the dialog is below the control.
        EXPECT_EQ(!c.mAbove && c.mTip.y < 10.0f, title.contains(c.mTip));
    }
}

TEST_F(ParamMidiAssignDialogTest, TheBackgroundIsPaintedWithItsTitleLine)
{
    // The image starts cleared, so a pixel that was not painted keeps alpha 0.
    juce::Image image(juce::Image::ARGB, 310, 120, true);
    {
        // The inner scope ends the graphics context before pixels are read from the image.
        juce::Graphics g(image);
        ParamMidiAssignDialog::DrawCalloutBackground(g, 310, 120, 10, 10, true, true);
    }
    // The black line under the title band, the band, the panel, and the
    // corner left outside.
    EXPECT_LT(image.getPixelAt(155, 29).getRed(), 0x20);
    EXPECT_GT(image.getPixelAt(155, 20).getRed(), 0x20);
    // One step of tolerance allows for rounding in the alpha blending.
    EXPECT_NEAR(0xe8, image.getPixelAt(155, 60).getAlpha(), 1);
    EXPECT_EQ(0, image.getPixelAt(2, 2).getAlpha());
}
