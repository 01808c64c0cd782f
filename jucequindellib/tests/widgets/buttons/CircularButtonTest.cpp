/*
 * Checks the button that moves a discrete parameter round a circle of steps. A table of cases
 * covers the arithmetic with wrapping, negative and extreme steps, each driven by a press and a
 * release. The other tests cover a continuous parameter, stepping on the press, MIDI learn, and
 * reading the step from XML. Each test declares its parameter in the environment before making a
 * button on it, then reads the value back from there.
 */
#include "BoundButtonTestSupport.h"

#include "widgets/buttons/CircularButton.h"

#include <gtest/gtest.h>

#include <climits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using TestCircularButton = Hoverable<CircularButton>;
constexpr std::int32_t kMode = 2;

// mValue and mExpected are normalised: with n steps, step i has the value i / (n - 1), so the
// second of four is 1/3.
struct StepCase
{
    const char* mName;
    int mSteps;
    float mValue;
    int mStep;
    float mExpected;
};

class CircularButtonStepTest : public ::testing::TestWithParam<StepCase>
{
protected:
    ParameterEnvironment mEnvironment;
};

// The value is checked between press and release to show that the press lights the button but
// moves nothing. The release is made outside the button and still steps.
TEST_P(CircularButtonStepTest, ReleaseMovesAroundTheCircle)
{
    const StepCase& c = GetParam();
    mEnvironment.Declare(kMode, "mode", c.mSteps, c.mValue);
    TestCircularButton button("c", &mEnvironment.mGenerator, kMode, c.mStep);
    button.setSize(10, 10);
    Press(button);
    EXPECT_TRUE(button.GetToggleState()) << "lit while pressed";
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), c.mValue) << "steps on release";
    Release(button, false);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), c.mExpected);
}

// The step is reduced modulo the step count before it is added. INT_MAX modulo 3 is 1, so from the
// last index 2 it wraps to 0. INT_MIN modulo 3 is -2, the same as one forwards, so index 0 goes to
// 1 and the value is 0.5. With a single step 0 is the sole value, whatever the parameter held
// before.
INSTANTIATE_TEST_SUITE_P(Steps, CircularButtonStepTest,
                         ::testing::Values(StepCase{"LastWrapsToFirst", 4, 1.0f, 1, 0.0f},
                                           StepCase{"FirstToSecond", 4, 0.0f, 1, 1.0f / 3.0f},
                                           StepCase{"BackwardsFromFirst", 4, 0.0f, -1, 1.0f},
                                           StepCase{"FiveStepsMoveOne", 4, 0.0f, 5, 1.0f / 3.0f},
                                           StepCase{"OneStepAlwaysZero", 1, 0.7f, 1, 0.0f},
                                           StepCase{"HugeStepWithoutOverflow", 3, 1.0f, INT_MAX, 0.0f},
                                           StepCase{"HugeBackwardsStep", 3, 0.0f, INT_MIN, 0.5f}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.mName); });

class CircularButtonTest : public ::testing::Test
{
protected:
    ParameterEnvironment mEnvironment;
};

// Zero steps declare a continuous parameter. The button still lights, but the whole gesture logs
// exactly one error and the value stays.
TEST_F(CircularButtonTest, ContinuousParameterIsLoggedAndLeftAlone)
{
    mEnvironment.Declare(kMode, "mode", 0, 0.4f);
    TestCircularButton button("c", &mEnvironment.mGenerator, kMode, 1);
    Press(button);
    EXPECT_TRUE(button.GetToggleState());
    Release(button, true);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), 0.4f);
    EXPECT_EQ(
        mEnvironment.mEnvironment.mLog.Matching({"param", "error", "Parameter is not discrete for circular button"})
            .size(),
        1u);
}

// With the trigger set, the move happens on the press: two steps from index 0 of four give 2/3.
// The release must not add another.
TEST_F(CircularButtonTest, TriggerStepsOnPressAndTheStateIgnoresTheParameter)
{
    mEnvironment.Declare(kMode, "mode", 4, 0.0f);
    auto button = mEnvironment.Build<CircularButton>(
        "<circularbutton title=\"c\" param=\"mode\" step=\"2\" istrigonmousedown=\"1\"/>");
    EXPECT_EQ(button->GetStep(), 2);
    button->mouseDown(MakeMouseEvent(*button, 1, 1));
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), 2.0f / 3.0f);
    button->mouseUp(MakeMouseEvent(*button, 1, 1));
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), 2.0f / 3.0f) << "no second step";
    // Changing the parameter from outside must not light the button; its state tells about the
    // press, not the value.
    mEnvironment.SetValue(kMode, 1.0f);
    EXPECT_FALSE(button->GetToggleState());
    CallSlot(*button, "SwitchOn");
    EXPECT_TRUE(button->GetToggleState()) << "the slot only lights it";
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), 1.0f);
}

// While the learn display is on, a press belongs to MIDI learn, so neither the light nor the
// parameter may react.
TEST_F(CircularButtonTest, MidiLearnPressNeitherLightsNorSteps)
{
    mEnvironment.Declare(kMode, "mode", 4, 0.0f);
    TestCircularButton button("c", &mEnvironment.mGenerator, kMode, 1);
    button.InitMidiAssignables(&ParameterEnvironment::MidiManager(), &button);
    button.GetMidiAssignable(kMode).SetLearnDisplay(true);
    Press(button);
    EXPECT_FALSE(button.GetToggleState());
    Release(button, true);
    EXPECT_FLOAT_EQ(mEnvironment.Value(kMode), 0.0f);
}

TEST_F(CircularButtonTest, StepIsReadOnTheNodeOnly)
{
    mEnvironment.Declare(kMode, "mode", 4, 0.0f);
    const ParsedXml style("<style step=\"3\"/>");
    // The context keeps a pointer into the parsed style, so the style object must live as long as
    // the builds below use it.
    mEnvironment.mContext.mPredefinedStyles["s"] = style.Root();
    // The style's 3 is ignored and the default of 1 is used.
    EXPECT_EQ(mEnvironment.Build<CircularButton>("<circularbutton title=\"c\" param=\"mode\" predefined-style=\"s\"/>")
                  ->GetStep(),
              1);
    EXPECT_EQ(mEnvironment.Build<CircularButton>("<circularbutton title=\"c\" param=\"mode\" step=\"-1\"/>")->GetStep(),
              -1);
    // The number is 2 to the power of 32, too large for the int that stoi returns. The texts are
    // matched as prefixes, so whatever follows them may vary.
    const struct
    {
        const char* mElement;
        const char* mText;
    } cases[] = {
        {"<circularbutton title=\"c\" param=\"mode\" step=\"x\"/>", "invalid stoi argument"},
        {"<circularbutton title=\"c\" param=\"mode\" step=\"4294967296\"/>", "stoi argument out of range"},
        {"<circularbutton title=\"c\" param=\"mode\" img-off=\"none.png\"/>",
         "Can't find image for circularbutton b(Quindel::JuceQuindelLib::CircularButton::Create::Line 120)"},
    };
    for (const auto& c : cases)
    {
        const std::string text = ThrownText([&] { mEnvironment.Build<CircularButton>(c.mElement); });
        EXPECT_TRUE(StartsWith(text, c.mText)) << text;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
