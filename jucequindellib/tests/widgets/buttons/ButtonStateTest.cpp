/*
 * Checks how clicks, slots and direct calls change a button's toggle state, and what follows from
 * a change: listener calls, signals, texts and colours. Gestures run as a table of cases, each
 * comparing the state after press and release with the recorded listener lines. The signal tests
 * share a fixture whose SignalJournal is connected before the test body runs, so signals are
 * compared as an ordered list of text lines. Text and colour tests mostly build their button from
 * XML and read its getters after each switch.
 */
#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// One press and release with its expected outcome. mAttributes is pasted into the button element,
// mListener holds the listener calls in order over the whole gesture, and mMouseUpVoid says
// whether that signal arrives.
struct GestureCase
{
    const char* mName;
    const char* mAttributes;
    bool mReleaseInside;
    bool mAfterPress;
    bool mAfterRelease;
    Lines mListener;
    bool mMouseUpVoid;
};

class ButtonStateTest : public ::testing::TestWithParam<GestureCase>
{
protected:
    ButtonEnvironment mEnvironment;
};

// The state is read between press and release as well as at the end, which separates buttons that
// switch on the press from those that switch on the release.
TEST_P(ButtonStateTest, GestureGivesTheState)
{
    const GestureCase& c = GetParam();
    auto button = MakeButton(std::string("<button title=\"b\" ") + c.mAttributes + "/>", mEnvironment.mContext);
    button->setSize(20, 20);
    ClickListener listener;
    button->AddListener(&listener);
    SignalJournal journal;
    journal.Watch(*button, "MouseUpVoid", DeclarativeUI::kSignalVoid);

    Press(*button);
    EXPECT_EQ(button->GetToggleState(), c.mAfterPress) << "after the press";
    Release(*button, c.mReleaseInside);
    EXPECT_EQ(button->GetToggleState(), c.mAfterRelease) << "after the release";
    EXPECT_EQ(listener.mLines, c.mListener);
    // The comparison is true when the signal came exactly once, and that result must match the
    // flag in the case.
    EXPECT_EQ(journal.mLines == Lines{"MouseUpVoid"}, c.mMouseUpVoid);
    // The listener is declared after the button and so is destroyed before it; removing it keeps
    // the button from holding a dangling pointer.
    button->RemoveListener(&listener);
}

// A plain toggle changes on a release inside and ignores one outside. A monostable button goes on
// with the press and off with the release wherever that happens, hence two "state" lines around
// "clicked"; "up" is added for a release inside. With the trigger set to 0 it reports the click
// without ever changing state. The names become test name suffixes, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ButtonStateTest,
    ::testing::Values(
        GestureCase{"ToggleReleasedInside", "", true, false, true, {"state", "clicked", "up"}, true},
        GestureCase{"ToggleReleasedOutside", "", false, false, false, {}, false},
        GestureCase{"ToggleOnPress", "istrigonmousedown=\"1\"", true, true, true, {"state", "clicked", "up"}, true},
        GestureCase{
            "MonostableReleasedOutside", "monostable=\"1\"", false, true, false, {"state", "clicked", "state"}, false},
        GestureCase{"MonostableReleasedInside",
                    "monostable=\"1\"",
                    true,
                    true,
                    false,
                    {"state", "clicked", "state", "up"},
                    true},
        GestureCase{"MonostableNeverOnWithoutTrigger",
                    "monostable=\"1\" istrigonmousedown=\"0\"",
                    true,
                    false,
                    false,
                    {"clicked", "up"},
                    true}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.mName); });

// The button and the journal are members, so both last for the whole test, and the environment is
// built before them. SetUp connects the journal to the button's signals.
class ButtonSignalTest : public ::testing::Test
{
protected:
    void SetUp() override { mJournal.WatchButton(mButton); }

    ButtonEnvironment mEnvironment;
    TestButton mButton{"b", true};
    SignalJournal mJournal;
};

// A real change sends three signals in a fixed order: the new value, the on or off signal, then
// the status. Setting the same state again sends the status alone and does not call the listener.
TEST_F(ButtonSignalTest, ChangeAnnouncesItselfAndStatusAlwaysFollows)
{
    ClickListener listener;
    mButton.AddListener(&listener);
    mButton.SetToggleState(true);
    EXPECT_EQ(mJournal.mLines, (Lines{"ToggleStateChanged 1", "ToggleOn", "ToggleStatus 1"}));
    EXPECT_EQ(listener.mLines, Lines{"state"});

    // Clearing the journal keeps each comparison to the signals of one call.
    mJournal.mLines.clear();
    mButton.SetToggleState(true);
    EXPECT_EQ(mJournal.mLines, Lines{"ToggleStatus 1"}) << "the same state: only the status";
    EXPECT_EQ(listener.mLines, Lines{"state"});

    mJournal.mLines.clear();
    mButton.SetToggleState(false);
    EXPECT_EQ(mJournal.mLines, (Lines{"ToggleStateChanged 0", "ToggleOff", "ToggleStatus 0"}));
    mButton.RemoveListener(&listener);
}

// ChangeToggleState takes a number, and 5 counts as on just as 1 would.
TEST_F(ButtonSignalTest, SlotsSetTheState)
{
    CallSlot(mButton, "ChangeToggleState", 5);
    EXPECT_TRUE(mButton.GetToggleState());
    CallSlot(mButton, "ChangeToggleState", 0);
    EXPECT_FALSE(mButton.GetToggleState());
    CallSlot(mButton, "SwitchOn");
    EXPECT_TRUE(mButton.GetToggleState());
    CallSlot(mButton, "InverseToggleState");
    EXPECT_FALSE(mButton.GetToggleState());
    // Turns the button on again, so that SwitchOff has a state to change.
    CallSlot(mButton, "InverseToggleState");
    CallSlot(mButton, "SwitchOff");
    EXPECT_FALSE(mButton.GetToggleState());
}

// A derived button sees the slots' calls in its own SetToggleState.
class CountingButton : public Button
{
public:
    using Button::Button;
    // Counts the call and then forwards it, so the button still behaves normally.
    void SetToggleState(bool on) override
    {
        ++mCalls;
        Button::SetToggleState(on);
    }
    int mCalls = 0;
};

// Four slots are called once each and four calls are counted, so each slot, the inverting one
// included, reaches the override exactly once. A slot bound to the base method directly would
// leave the count short.
TEST(ButtonSlotDispatchTest, SlotsGoThroughTheVirtualTable)
{
    ButtonEnvironment environment;
    CountingButton button("b", true);
    for (const char* slot : {"SwitchOn", "SwitchOff", "InverseToggleState"})
        CallSlot(button, slot);
    CallSlot(button, "ChangeToggleState", 1);
    EXPECT_EQ(button.mCalls, 4);
}

// A colour slot stores its value for one state, and the visible colour changes at once only if the
// button is in that state. The other colour waits for the next switch.
TEST_F(ButtonSignalTest, ColourSlotsStoreTheStateColours)
{
    CallTextSlot(mButton, "SetTextColorInactive", "ff112233");
    EXPECT_EQ(mButton.GetTextColour(), juce::Colour(0xff112233)) << "applied while off";
    EXPECT_EQ(mButton.GetInactiveTextColour(), juce::Colour(0xff112233));
    CallTextSlot(mButton, "SetTextColorActive", "red");
    EXPECT_EQ(mButton.GetTextColour(), juce::Colour(0xff112233)) << "kept while off";
    mButton.SetToggleState(true);
    EXPECT_EQ(mButton.GetTextColour(), juce::Colours::red);
    // Text that cannot be parsed does not keep the old colour: it stores the default juce::Colour,
    // which is transparent black.
    CallTextSlot(mButton, "SetBackgroundColorInactive", "not a colour");
    EXPECT_EQ(mButton.GetInactiveBackgroundColour(), juce::Colour()) << "the default colour";
    mButton.SetToggleState(false);
    EXPECT_EQ(mButton.GetBackgroundColour(), juce::Colour());
}

TEST(ButtonTextTest, ActiveTextSwapsAndRestoresTheText)
{
    ButtonEnvironment environment;
    auto button = MakeButton("<button title=\"b\" text-active=\"Stop\"/>", environment.mContext);
    button->SetText("Play");
    button->SetToggleState(true);
    EXPECT_EQ(button->GetText(), "Stop");
    // Repeating the on state must not save "Stop" as the text to restore; otherwise switching off
    // below would not bring back "Play".
    button->SetToggleState(true);
    EXPECT_EQ(button->GetText(), "Stop");
    button->SetToggleState(false);
    EXPECT_EQ(button->GetText(), "Play");

    auto plain = MakeButton("<button title=\"c\"/>", environment.mContext);
    plain->SetText("Play");
    plain->SetToggleState(true);
    EXPECT_EQ(plain->GetText(), "Play") << "without an active text the text stays";
}

// On an icon button the active text replaces the icon's glyph and leaves the label alone, so both
// are checked after the switch.
TEST(ButtonTextTest, ActiveTextSwapsTheGlyphOfAnIconButton)
{
    ButtonEnvironment environment;
    auto button = MakeButton("<icon-button title=\"b\" text-active=\"B\"/>", environment.mContext);
    IconAttribute icon;
    icon.mHasIcon = true;
    icon.mIconText = "A";
    button->SetIconAttribute(icon);
    button->SetText("label");
    button->SetToggleState(true);
    EXPECT_EQ(button->GetIcon().mIconText, "B");
    EXPECT_EQ(button->GetText(), "label");
    button->SetToggleState(false);
    EXPECT_EQ(button->GetIcon().mIconText, "A");
}

TEST(ButtonColourTest, LoadingTakesTheDrawableColoursForBothStates)
{
    ButtonEnvironment environment;
    auto button = MakeButton("<button title=\"b\" bg-active-color=\"ff0000ff\"/>", environment.mContext);
    button->SetTextColour(juce::Colours::green);
    button->SetBackgroundColour(juce::Colours::yellow);
    // Has to follow the two setters: it takes the colours the button has now, green and yellow, as
    // those of the off state.
    button->UpdateAfterChildrenLoading();
    button->SetToggleState(true);
    EXPECT_EQ(button->GetTextColour(), juce::Colours::green) << "no active text colour: the text colour stays";
    EXPECT_EQ(button->GetBackgroundColour(), juce::Colour(0xff0000ff));
    EXPECT_EQ(button->GetHoverColour(), juce::Colour(0xff0000ff)) << "the active background also hovers";
    button->SetToggleState(false);
    EXPECT_EQ(button->GetBackgroundColour(), juce::Colours::yellow);
    EXPECT_EQ(button->GetActiveBackgroundColour(), juce::Colour(0xff0000ff));
    EXPECT_EQ(button->GetInactiveBackgroundColour(), juce::Colours::yellow);
}

// Hovering swaps the text colour while the button is off, and leaving puts the earlier colour
// back. When the button is on, the active colour is kept despite the mouse.
TEST(ButtonColourTest, HoverTextColourFollowsTheMouse)
{
    ButtonEnvironment environment;
    auto button = MakeButton("<button title=\"b\" text-color-hover=\"ffff0000\" text-color-active=\"ff00ff00\"/>",
                             environment.mContext);
    button->SetTextColour(juce::Colours::white);
    button->UpdateAfterChildrenLoading();
    button->mouseEnter(MakeMouseEvent(*button, 1, 1));
    EXPECT_EQ(button->GetTextColour(), juce::Colour(0xffff0000));
    button->mouseExit(MakeMouseEvent(*button, 1, 1));
    EXPECT_EQ(button->GetTextColour(), juce::Colours::white);
    button->SetToggleState(true);
    button->mouseEnter(MakeMouseEvent(*button, 1, 1));
    EXPECT_EQ(button->GetTextColour(), juce::Colour(0xff00ff00)) << "on: the active colour wins";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
