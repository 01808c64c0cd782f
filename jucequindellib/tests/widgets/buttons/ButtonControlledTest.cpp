/*
 * Checks the two-way link between a button and a parameter: a click writes the parameter, and a
 * parameter change sets the state of the button. The fixture declares a parameter in its
 * environment, binds a button to it by id, and the tests then drive either side with simulated
 * presses or with SetValue. Signals are collected in a journal as text lines, so their order is
 * compared as well as their values. The fade tests call the timer's callback by hand and so do not
 * wait for real time.
 */
#include "BoundButtonTestSupport.h"

#include "widgets/buttons/ButtonControlled.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
using TestBoundButton = Hoverable<ButtonControlled>;
constexpr std::int32_t kGate = 1;
// A juce component keeps its alpha in 8 bits, so a value read back may differ from the one set by
// part of this step.
constexpr float kAlphaStep = 1.0f / 255.0f;

class ButtonControlledTest : public ::testing::Test
{
protected:
    // The parameter is declared before the button is made, since the button is bound to kGate in
    // its constructor. On return the button already shows the value; 0 steps means a continuous
    // parameter.
    std::unique_ptr<TestBoundButton> MakeBound(int steps, float value, bool isToggle = true)
    {
        mEnvironment.Declare(kGate, "gate", steps, value);
        auto button = std::make_unique<TestBoundButton>("b", isToggle, &mEnvironment.mGenerator, kGate);
        button->setSize(20, 20);
        button->UpdateAfterChildrenLoading();
        return button;
    }

    // The true given to Release means a release inside the button, which completes the click;
    // false stands for a release outside.
    void Click(TestBoundButton& button)
    {
        Press(button);
        Release(button, true);
    }

    ParameterEnvironment mEnvironment;
};

TEST_F(ButtonControlledTest, ContinuousParameterIsOnAboveZero)
{
    auto button = MakeBound(0, 0.0f);
    EXPECT_FALSE(button->GetToggleState());
    mEnvironment.SetValue(kGate, 0.3f);
    EXPECT_TRUE(button->GetToggleState());
    mEnvironment.SetValue(kGate, 0.0f);
    EXPECT_FALSE(button->GetToggleState()) << "no reset time: off at once";

    Click(*button);
    EXPECT_TRUE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 1.0f);
    Click(*button);
    EXPECT_FALSE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
}

TEST_F(ButtonControlledTest, DiscreteParameterIsOnAtTheStepOfTheOnValue)
{
    auto button = MakeBound(4, 0.0f);
    // Four steps split 0 to 1 into quarters, and the on value 1.0 lies in the last one. So 0.74 is
    // still off and 0.75 is on, where a continuous parameter would be on at 0.5 already. The last
    // case leaves the button off, which the clicks after the loop rely on.
    const std::pair<float, bool> cases[] = {{0.5f, false}, {0.74f, false}, {0.75f, true}, {1.0f, true}, {0.2f, false}};
    for (const auto& [value, on] : cases)
    {
        mEnvironment.SetValue(kGate, value);
        EXPECT_EQ(button->GetToggleState(), on) << value;
    }
    Click(*button);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 1.0f);
    Click(*button);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
}

TEST_F(ButtonControlledTest, EveryBoundViewFollowsTheWrite)
{
    auto button = MakeBound(0, 0.0f);
    TestBoundButton other("other", true, &mEnvironment.mGenerator, kGate);
    SignalJournal journal;
    journal.WatchButton(*button);
    journal.Watch(*button, "ParameterValueChanged", DeclarativeUI::kSignalDouble);
    journal.Watch(*button, "ParameterValueChangedWithParamId", DeclarativeUI::kSignalIntFloat);

    Click(*button);
    EXPECT_TRUE(other.GetToggleState()) << "the other view heard the write";
    // The first ToggleStatus belongs to the click itself, the second to the parameter change that
    // the click caused.
    EXPECT_EQ(journal.mLines, (Lines{"ToggleStateChanged 1", "ToggleOn", "ToggleStatus 1", "ToggleStatus 1",
                                     "ParameterValueChangedWithParamId 1 1", "MouseUpVoid"}))
        << "the echo of the write only repeats the status";

    // 0.6 is above zero and the button is already on, so only the status is repeated. The 0 after
    // it is a real change, and here the parameter signal comes before the state signals, whereas
    // the click sent its own after them.
    journal.mLines.clear();
    mEnvironment.SetValue(kGate, 0.6f);
    EXPECT_EQ(journal.mLines, Lines{"ToggleStatus 1"}) << "a value meaning the current state changes nothing";
    mEnvironment.SetValue(kGate, 0.0f);
    EXPECT_EQ(journal.mLines, (Lines{"ToggleStatus 1", "ParameterValueChanged 0", "ToggleStateChanged 0", "ToggleOff",
                                     "ToggleStatus 0"}));
}

TEST_F(ButtonControlledTest, SlotsWriteTheParameter)
{
    auto button = MakeBound(0, 0.0f);
    CallSlot(*button, "SwitchOn");
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 1.0f);
    CallSlot(*button, "ChangeToggleState", 0);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
}

TEST_F(ButtonControlledTest, OnValueIsWrittenAndAnythingAboveZeroShowsOn)
{
    mEnvironment.Declare(kGate, "gate", 0, 0.0f);
    // state-on-value is what the button writes, not the level from which it shows on: it writes
    // 0.5, yet an outside value of 0.1 is enough. Both attributes take expressions, so 0.25*0
    // gives an off value of 0.
    mEnvironment.mContext.mNumericConstants["HALF"] = 0.5;
    auto button = mEnvironment.Build<ButtonControlled>("<buttoncontrolled title=\"b\" param=\"gate\" "
                                                       "state-on-value=\"HALF\" state-off-value=\"0.25*0\"/>");
    EXPECT_FLOAT_EQ(button->GetOnValue(), 0.5f);
    button->SetToggleState(true);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.5f);
    mEnvironment.SetValue(kGate, 0.1f);
    EXPECT_TRUE(button->GetToggleState());
}

TEST_F(ButtonControlledTest, InvertWritesTheOffValueAndSignalsTheOnValue)
{
    auto button = MakeBound(0, 1.0f);
    button->SetInvert(true);
    // The inversion changed but the parameter did not, so the button is notified by hand to work
    // out its state again.
    button->OnParameterChanged(0);
    EXPECT_FALSE(button->GetToggleState()) << "a parameter at 1 shows off";
    SignalJournal journal;
    journal.Watch(*button, "ParameterValueChangedWithParamId", DeclarativeUI::kSignalIntFloat);
    Click(*button);
    EXPECT_TRUE(button->GetToggleState());
    // Under inversion, switching on writes the off value 0, while the signal carries 1, the value
    // that fits the state shown.
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
    EXPECT_EQ(journal.mLines, Lines{"ParameterValueChangedWithParamId 1 1"});
}

TEST_F(ButtonControlledTest, MonostableWritesOnAtPressAndOffAtReleaseOutside)
{
    auto button = MakeBound(0, 0.0f, false);
    button->SetClickOnMouseDown(true);
    Press(*button);
    EXPECT_TRUE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 1.0f);
    // A monostable button has to switch off even when released outside, or the parameter would
    // stay at 1.
    Release(*button, false);
    EXPECT_FALSE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
}

TEST_F(ButtonControlledTest, ToggleReleasedOutsideWritesNothing)
{
    auto button = MakeBound(0, 0.0f);
    Press(*button);
    Release(*button, false);
    EXPECT_FALSE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);
}

TEST_F(ButtonControlledTest, MidiLearnTakesThePresses)
{
    auto button = MakeBound(0, 0.0f);
    button->InitMidiAssignables(&ParameterEnvironment::MidiManager(), button.get());
    button->GetMidiAssignable(kGate).SetLearnDisplay(true);
    ASSERT_TRUE(button->GetMidiAssignable(kGate).IsMidiDisplayActive());
    // One click is made in each press mode, first acting at the release and then at the press;
    // learning has to take both.
    Click(*button);
    button->SetClickOnMouseDown(true);
    Click(*button);
    EXPECT_FALSE(button->GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kGate), 0.0f);

    // The image starts fully transparent, so any alpha at its centre was painted by the call
    // below.
    juce::Image image(juce::Image::ARGB, 20, 20, true);
    juce::Graphics g(image);
    button->PaintContent(g);
    EXPECT_GT(image.getPixelAt(10, 10).getAlpha(), 0) << "the learn overlay covers the button without an image";
}

// Records the owner's alpha whenever its state changes.
class AlphaListener : public DeclarativeUI::ISmartComponentListener
{
public:
    AlphaListener() : ISmartComponentListener("alpha") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override {}
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override
    {
        mAlphas.push_back(component->getAlpha());
    }
    std::vector<float> mAlphas;
};

TEST_F(ButtonControlledTest, ResetFadesBeforeSwitchingOff)
{
    auto button = MakeBound(0, 1.0f);
    ASSERT_TRUE(button->GetToggleState());
    button->GetResetTimer().SetResetTime(100);
    AlphaListener listener;
    // The listener is added after the button came on, so the switch-off is the one change it
    // records.
    button->AddListener(&listener);
    mEnvironment.SetValue(kGate, 0.0f);
    ButtonTimerReset& timer = button->GetResetTimer();
    ASSERT_TRUE(timer.isTimerRunning());
    EXPECT_EQ(timer.getTimerInterval(), 10);
    EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f);

    // Each callback takes 0.1 off the alpha: five of them go from 0.9 to 0.5 with the button still
    // on, and the sixth reaches 0.4 and switches it off. The interval starts at 10 ms, a tenth of
    // the 100 ms reset time, drops to 1 after the first callback and then returns to 10.
    const float fade[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    const int intervals[] = {1, 10, 10, 10, 10};
    for (int step = 0; step < 5; ++step)
    {
        timer.timerCallback();
        EXPECT_NEAR(button->getAlpha(), fade[step], kAlphaStep) << "step " << step;
        EXPECT_TRUE(button->GetToggleState()) << "step " << step;
        EXPECT_EQ(timer.getTimerInterval(), intervals[step]) << "the second step follows at once";
    }
    timer.timerCallback();
    EXPECT_FALSE(button->GetToggleState());
    ASSERT_EQ(listener.mAlphas.size(), 1u);
    // The state changes before the alpha is set back, so the listener sees 0.4 although the button
    // ends at 1.0.
    EXPECT_NEAR(listener.mAlphas[0], 0.4f, kAlphaStep) << "switched off at 0.4";
    EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f) << "and opaque again";
    while (timer.isTimerRunning())
        timer.timerCallback();
    EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f);
    EXPECT_FALSE(button->GetToggleState());
    // The listener is declared after the button and so destroyed first; it has to be removed while
    // it still exists.
    button->RemoveListener(&listener);
}

TEST_F(ButtonControlledTest, OnDuringTheFadeStopsIt)
{
    auto button = MakeBound(0, 1.0f);
    button->GetResetTimer().SetResetTime(100);
    mEnvironment.SetValue(kGate, 0.0f);
    ButtonTimerReset& timer = button->GetResetTimer();
    // Two callbacks bring the fade to about 0.8, so the parameter comes back on in the middle of
    // it.
    timer.timerCallback();
    timer.timerCallback();
    mEnvironment.SetValue(kGate, 1.0f);
    EXPECT_FALSE(timer.isTimerRunning());
    EXPECT_FLOAT_EQ(button->getAlpha(), 1.0f);
    EXPECT_TRUE(button->GetToggleState()) << "the button stays on with its parameter";
}

TEST_F(ButtonControlledTest, CreateReadsTheBindingAttributes)
{
    mEnvironment.Declare(kGate, "gate", 0, 1.0f);
    mEnvironment.Declare(2, "macro", 0, 0.0f);
    mEnvironment.Declare(3, "second", 0, 0.0f);
    mEnvironment.mContext.mNumericConstants["HALF"] = 0.5;
    // gate is named both by param and by multiple_params but counts once, so with second there are
    // 2 parameters; the macro parameter is not among them. As gate stands at 1 and is inverted,
    // the button starts off.
    auto button = mEnvironment.Build<ButtonControlled>(
        "<icon-buttoncontrolled title=\"b\" param=\"gate\" invert=\"1\" automatic-reset-ms=\"100\" "
        "macro-param-id=\"macro\" param-tooltip-name=\"Gate\" icon-text=\"A\">"
        "<multiple_params param=\"gate\"/><multiple_params param=\"second\"/></icon-buttoncontrolled>");
    EXPECT_TRUE(button->IsInverted());
    EXPECT_FALSE(button->GetToggleState()) << "synchronised at once: inverted";
    EXPECT_EQ(button->GetResetTimer().GetResetTime(), 100);
    EXPECT_TRUE(button->GetIcon().mHasIcon);
    EXPECT_EQ(button->GetNbParameters(), 2);
    ASSERT_NE(button->GetMacroController(), nullptr);
    EXPECT_EQ(button->GetMacroController()->mParamId, 2);
    EXPECT_EQ(button->GetTitle(kGate), "Gate");
}

TEST_F(ButtonControlledTest, BadAttributesFailTheFactory)
{
    mEnvironment.Declare(kGate, "gate", 0, 0.0f);
    const struct
    {
        const char* mElement;
        const char* mText;
    } cases[] = {
        {"<buttoncontrolled title=\"b\" param=\"gate\" img-on=\"none.png\"/>",
         "Can't find image for buttoncontrolled b(Quindel::JuceQuindelLib::ButtonControlled::Create::Line 223)"},
        {"<buttoncontrolled title=\"b\" param=\"gate\" automatic-reset-ms=\"soon\"/>", "invalid stoi argument"},
        {"<buttoncontrolled title=\"b\" param=\"gate\" automatic-reset-ms=\"99999999999\"/>",
         "stoi argument out of range"},
        {"<buttoncontrolled title=\"b\" param=\"gate\" invert=\"yes\"/>", "Invalid argument for attribute invert"},
        {"<buttoncontrolled title=\"b\" param=\"gate\" state-on-value=\"NOPE\"/>", "Unknown character in expression"},
        {"<buttoncontrolled title=\"b\"/>", "No parameter passed to component: b"},
    };
    // The streamed message is evaluated only when the check fails, so the factory normally runs
    // once for each case.
    for (const auto& c : cases)
        EXPECT_TRUE(StartsWith(ThrownText([&] { mEnvironment.Build<ButtonControlled>(c.mElement); }), c.mText))
            << ThrownText([&] { mEnvironment.Build<ButtonControlled>(c.mElement); });
}

TEST_F(ButtonControlledTest, UndeclaredParameterNeverCrashes)
{
    TestBoundButton button("b", true, &mEnvironment.mGenerator, 42);
    button.setSize(10, 10);
    button.UpdateAfterChildrenLoading();
    // Id 42 was not declared, so no starting state is assumed: it is noted first, and only the
    // flip is checked.
    const bool before = button.GetToggleState();
    Click(button);
    EXPECT_NE(button.GetToggleState(), before) << "the write is dropped, the state is what the click made";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
