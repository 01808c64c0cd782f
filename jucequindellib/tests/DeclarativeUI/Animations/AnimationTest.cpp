/*
 * Exercises a single Animation directly, without a builder: its fading, its answers to visibility
 * requests, its image steps, its parse errors and its lifetime. Make creates the animation from an
 * attribute string and connects the recorder, then a test sends requests through the component and
 * calls timerCallback in place of the timer. The first visibility request is only recorded, so a
 * test that wants a visibility animation to play sends two opposite ones. The request that starts
 * a play applies the first step, the ticks apply the others, and one further tick ends it.
 */
#include "AnimationTestSupport.h"

#include "DeclarativeUI/Animations/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Animation;
using DeclarativeUI::SmartComponent;

// Holds a label inside a 200 x 100 root, plus a recorder that notes the start and end signals in
// the order they arrive.
class AnimationTest : public ::testing::Test
{
protected:
    // The animation acts on the pointer passed in; the component="c" attribute matches no
    // component here. The parsed element is gone when this returns, so the animation may not rely
    // on it later.
    std::unique_ptr<Animation> Make(const std::string& attributes, SmartComponent* component)
    {
        const ParsedXml xml("<animation title=\"fade\" component=\"c\" " + attributes + "/>");
        auto animation = Animation::Create(*xml.Root(), "fade", component, mEnv.mContext);
        mRecorder.Watch(*animation, "AnimationStarted", DeclarativeUI::kSignalVoid);
        mRecorder.Watch(*animation, "AnimationEnded", DeclarativeUI::kSignalVoid);
        return animation;
    }
    // The name "fade" in the expected messages comes from the argument to Create, since this
    // element carries no title.
    std::string CreateError(const std::string& attributes, SmartComponent* component)
    {
        return ThrownText(
            [&]
            {
                const ParsedXml xml("<animation " + attributes + "/>");
                Animation::Create(*xml.Root(), "fade", component, mEnv.mContext);
            });
    }
    // File numbers start at 1: three colours under "anim/frame" give anim/frame1.png to
    // anim/frame3.png.
    void WriteFrames(const std::string& prefix, const std::vector<juce::Colour>& colours)
    {
        for (std::size_t i = 0; i < colours.size(); ++i)
            WritePng(mEnv.ImagePath(prefix + std::to_string(i + 1) + ".png"), 4, 4, colours[i]);
    }

    // A component keeps its alpha in 8 bits.
    static void ExpectAlphas(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // A fatal failure leaves only this helper, which is enough to keep the loop from indexing
        // past the shorter vector.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1.0f / 255.0f) << "step " << i;
    }

    AnimationEnvironment mEnv;
    // Lives in mEnv's root, so mEnv has to be declared, and thus constructed, before it.
    SmartComponent& mLabel = mEnv.AddChild("label", {10, 10, 40, 20});
    SignalRecorder mRecorder;
};

// Fading

TEST_F(AnimationTest, HideFadeStepsTheAlphaThenHidesAndEnds)
{
    auto fade = Make("time-ms=\"400\" nb-step=\"5\" type=\"hide\" alpha-fading=\"1\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    std::vector<float> alphas{mLabel.getAlpha()};
    // Five steps have four gaps between them, so the interval is 400 / 4 = 100 ms.
    EXPECT_EQ(fade->getTimerInterval(), 100);
    for (int tick = 0; tick < 4; ++tick)
    {
        EXPECT_TRUE(mLabel.isVisible());
        fade->timerCallback();
        alphas.push_back(mLabel.getAlpha());
    }
    ExpectAlphas(alphas, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f});
    EXPECT_EQ(mRecorder.mLines, std::vector<std::string>{"AnimationStarted"});
    // Full transparency is not yet the end: the last step is held for one interval with the
    // component still shown.
    EXPECT_TRUE(mLabel.isVisible());

    fade->timerCallback();
    EXPECT_FALSE(mLabel.isVisible());
    EXPECT_FALSE(fade->isTimerRunning());
    // A finished play leaves the step at -1, unlike one cut short by a new request, which leaves
    // 0.
    EXPECT_EQ(fade->GetCurrentStep(), -1);
    EXPECT_EQ(mRecorder.mLines, (std::vector<std::string>{"AnimationStarted", "AnimationEnded"}));
    EXPECT_EQ(mEnv.mEnvironment.mLog.Matching({"I'm visible 0 :label for animation fade"}).size(), 1u);
}

TEST_F(AnimationTest, ShowFadeMakesTheComponentVisibleAndFadesIn)
{
    // The label is created visible. Hiding it before the animation exists keeps this call from
    // counting as the recorded first request; the hide after Make is that one.
    mLabel.setVisible(false);
    auto fade = Make("time-ms=\"200\" nb-step=\"3\" type=\"show\" alpha-fading=\"1\" easing=\"InQuad\"", &mLabel);
    mLabel.setVisible(false);
    mLabel.setVisible(true);
    // A show makes the component visible at once, at alpha 0, since the fade could not be seen
    // otherwise.
    EXPECT_TRUE(mLabel.isVisible());
    std::vector<float> alphas{mLabel.getAlpha()};
    fade->timerCallback();
    alphas.push_back(mLabel.getAlpha());
    fade->timerCallback();
    alphas.push_back(mLabel.getAlpha());
    // The middle step is halfway, and InQuad squares it: 0.5 * 0.5 = 0.25.
    ExpectAlphas(alphas, {0.0f, 0.25f, 1.0f});
    fade->timerCallback();
    EXPECT_TRUE(mLabel.isVisible());
    EXPECT_EQ(mRecorder.mLines, (std::vector<std::string>{"AnimationStarted", "AnimationEnded"}));
}

// Fading attributes and the alpha range they must give, where -1 means that this end is not set.
struct AlphaCase
{
    const char* mAttributes;
    float mAlphaBegin;
    float mAlphaEnd;
};

class AnimationAlphaRange : public AnimationTest, public ::testing::WithParamInterface<AlphaCase>
{
};

TEST_P(AnimationAlphaRange, IsReadFromThePresenceOfItsAttributes)
{
    // The attributes are read straight from the element, so neither a component nor a running
    // animation is involved.
    const ParsedXml xml(std::string("<animation time-ms=\"100\" nb-step=\"2\" ") + GetParam().mAttributes + "/>");
    const auto attributes = Animation::GetAnimationAttributes(*xml.Root(), mEnv.mContext);
    EXPECT_FLOAT_EQ(attributes.mAlphaBegin, GetParam().mAlphaBegin);
    EXPECT_FLOAT_EQ(attributes.mAlphaEnd, GetParam().mAlphaEnd);
}

// The mere presence of alpha-fading gives a full range, even with the value 0: 0 to 1 for "show",
// 1 to 0 for "hide" and "on". An explicit alpha-begin or alpha-end sets its own end only, so
// "show" with fading and alpha-end 0.5 runs from 0 to 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationAlphaRange,
                         ::testing::Values(AlphaCase{"type=\"hide\"", -1.0f, -1.0f},
                                           AlphaCase{"type=\"hide\" alpha-fading=\"1\"", 1.0f, 0.0f},
                                           AlphaCase{"type=\"hide\" alpha-fading=\"0\"", 1.0f, 0.0f},
                                           AlphaCase{"type=\"show\" alpha-fading=\"0\"", 0.0f, 1.0f},
                                           AlphaCase{"type=\"on\" alpha-fading=\"1\"", 1.0f, 0.0f},
                                           AlphaCase{"type=\"hide\" alpha-begin=\"0.3\"", 0.3f, -1.0f},
                                           AlphaCase{"type=\"show\" alpha-fading=\"1\" alpha-end=\"0.5\"", 0.0f,
                                                     0.5f}));

// With alpha-begin 0.3 the other end stays at -1, and a range with one end missing must not touch
// the component's alpha.
TEST_F(AnimationTest, AlphaBeginAloneLeavesTheAlphaAlone)
{
    auto fade = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\" alpha-begin=\"0.3\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    fade->timerCallback();
    EXPECT_FLOAT_EQ(mLabel.getAlpha(), 1.0f);
}

TEST_F(AnimationTest, SingleStepJumpsToTheEndAlphaThenEnds)
{
    auto fade = Make("time-ms=\"300\" nb-step=\"1\" type=\"hide\" alpha-fading=\"1\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    // With one step there is no gap to divide the time by: the request goes straight to the end
    // alpha, and the interval is the full 300 ms.
    EXPECT_FLOAT_EQ(mLabel.getAlpha(), 0.0f);
    EXPECT_EQ(fade->getTimerInterval(), 300);
    fade->timerCallback();
    EXPECT_FALSE(mLabel.isVisible());
    EXPECT_EQ(mRecorder.mLines.back(), "AnimationEnded");
}

TEST_F(AnimationTest, DrawsAsImageOnlyWhilePlaying)
{
    auto fade = Make("time-ms=\"100\" nb-step=\"2\" type=\"hide\" draw-as-image=\"1\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    EXPECT_TRUE(mLabel.IsDrawnAsImage());
    // The first tick applies the second step and the next one ends the play, which must also
    // switch the image drawing off.
    fade->timerCallback();
    fade->timerCallback();
    EXPECT_FALSE(mLabel.IsDrawnAsImage());
}

// Visibility requests

struct RequestCase
{
    const char* mName;
    const char* mType;
    // The first request is put to the animation directly, the second goes through the button's
    // setVisible.
    bool mFirst;
    bool mSecond;
    // Whether the second request plays, whether it emits "AnimationStarted"
    // and whether the component is shown afterwards.
    bool mPlays;
    bool mStarts;
    bool mShown;
};

class AnimationRequests : public AnimationTest, public ::testing::WithParamInterface<RequestCase>
{
};

// Answers depend on the pair of requests: a change from the recorded one is let through or played,
// a repeat is refused. A button is used for all cases because "on" and "off" accept nothing else.
TEST_P(AnimationRequests, FirstIsRecordedSecondIsAnswered)
{
    const RequestCase& c = GetParam();
    Button& button = mEnv.AddButton("button", {60, 10, 20, 20});
    // The qualified call goes to the JUCE base class and is made before the animation exists, so
    // it sets the starting state without being counted as a request.
    button.juce::Component::setVisible(!c.mSecond);
    auto animation = Make(std::string("time-ms=\"100\" nb-step=\"3\" type=\"") + c.mType + "\"", &button);
    // The first request is granted whatever its value and starts nothing.
    EXPECT_TRUE(animation->canSmartComponentBeVisible(&button, c.mFirst));
    EXPECT_FALSE(animation->isTimerRunning());
    button.setVisible(c.mSecond);
    EXPECT_EQ(animation->isTimerRunning(), c.mPlays);
    EXPECT_EQ(!mRecorder.mLines.empty(), c.mStarts);
    EXPECT_EQ(button.isVisible(), c.mShown);
}

// Only hide then show plays a "show", and only show then hide plays a "hide"; "on" and "off" play
// on neither. A change that does not play still emits "AnimationStarted" and takes effect at once.
// A repeat emits nothing and leaves the button as it was, so "ShowTwice" stays hidden and
// "HideTwice" stays shown. A played hide also ends as shown, because the hiding waits for the last
// tick.
INSTANTIATE_TEST_SUITE_P(Table, AnimationRequests,
                         // The component starts with the visibility opposite to the second request.
                         ::testing::Values(RequestCase{"ShowThenHideOnShow", "show", true, false, false, true, false},
                                           RequestCase{"HideThenShowOnShow", "show", false, true, true, true, true},
                                           RequestCase{"ShowTwiceOnShow", "show", true, true, false, false, false},
                                           RequestCase{"ShowThenHideOnHide", "hide", true, false, true, true, true},
                                           RequestCase{"HideThenShowOnHide", "hide", false, true, false, true, true},
                                           RequestCase{"HideTwiceOnHide", "hide", false, false, false, false, true},
                                           RequestCase{"HideThenShowOnOn", "on", false, true, false, true, true},
                                           RequestCase{"ShowThenHideOnOff", "off", true, false, false, true, false},
                                           RequestCase{"ShowTwiceOnOff", "off", true, true, false, false, false}),
                         [](const ::testing::TestParamInfo<RequestCase>& info)
                         { return std::string(info.param.mName); });

TEST_F(AnimationTest, RefusedShowKeepsTheRequestAndStaysAsItWas)
{
    auto fade = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\"", &mLabel);
    // The label is already visible, so this only records the request; the same request again is
    // the one refused.
    mLabel.setVisible(true);
    mLabel.setVisible(true);
    EXPECT_TRUE(mLabel.isVisible());
    EXPECT_FALSE(fade->isTimerRunning());
    EXPECT_TRUE(mRecorder.mLines.empty());
}

TEST_F(AnimationTest, DisabledAnswersEveryRequestAtOnceAndPlaysNothing)
{
    auto fade = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\" alpha-fading=\"1\"", &mLabel);
    fade->SetEnabled(false);
    // The list contains repeats and a show followed by a hide, which an enabled animation would
    // refuse or play.
    for (const bool visible : {true, false, false, true, false})
    {
        EXPECT_TRUE(fade->canSmartComponentBeVisible(&mLabel, visible));
        EXPECT_FALSE(fade->isTimerRunning());
    }
    mLabel.setVisible(false);
    EXPECT_FALSE(mLabel.isVisible());
    EXPECT_TRUE(mRecorder.mLines.empty());

    // Switched on again, the first request is still the one only recorded.
    fade->SetEnabled(true);
    mLabel.setVisible(true);
    EXPECT_TRUE(mLabel.isVisible());
    EXPECT_FALSE(fade->isTimerRunning());
}

// The enabled flag governs visibility requests only. A toggle to on still plays an "on" animation,
// while a toggle to off does not.
TEST_F(AnimationTest, ButtonChangePlaysWhateverTheEnabledFlag)
{
    Button& button = mEnv.AddButton("button", {60, 10, 20, 20});
    auto on = Make("time-ms=\"100\" nb-step=\"3\" type=\"on\" alpha-fading=\"1\"", &button);
    on->SetEnabled(false);
    button.SetToggleState(false);
    EXPECT_FALSE(on->isTimerRunning());
    button.SetToggleState(true);
    EXPECT_TRUE(on->isTimerRunning());
    EXPECT_FLOAT_EQ(button.getAlpha(), 1.0f);
    // The toggle applied the first of three steps, so two ticks reach alpha 0 and the third ends
    // the play.
    on->timerCallback();
    on->timerCallback();
    EXPECT_FLOAT_EQ(button.getAlpha(), 0.0f);
    on->timerCallback();
    EXPECT_FALSE(on->isTimerRunning());
    // No signal starts a button change, and the button stays shown.
    EXPECT_EQ(mRecorder.mLines, std::vector<std::string>{"AnimationEnded"});
    EXPECT_TRUE(button.isVisible());
}

TEST_F(AnimationTest, NewRequestWhilePlayingRestartsFromTheFirstStep)
{
    auto fade = Make("time-ms=\"100\" nb-step=\"5\" type=\"hide\" alpha-fading=\"1\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    fade->timerCallback();
    fade->timerCallback();
    // The step counts what has been applied: one by the request and one by each of the two ticks.
    EXPECT_EQ(fade->GetCurrentStep(), 3);
    // Showing again is a change that a "hide" animation does not play, so it stops the timer and
    // takes the step back to 0. The next hide then starts over at full alpha.
    mLabel.setVisible(true);
    EXPECT_EQ(fade->GetCurrentStep(), 0);
    EXPECT_FALSE(fade->isTimerRunning());
    mLabel.setVisible(false);
    EXPECT_EQ(fade->GetCurrentStep(), 1);
    EXPECT_FLOAT_EQ(mLabel.getAlpha(), 1.0f);
}

// Image steps

TEST_F(AnimationTest, ReverseStoresTheSeriesBackwards)
{
    WriteFrames("anim/frame", {juce::Colours::red, juce::Colours::lime, juce::Colours::blue});
    auto animation = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\" img-path=\"anim/frame\" reverse=\"1\"", &mLabel);
    std::vector<juce::Colour> stored;
    for (int step = 0; step < 3; ++step)
    {
        // Stored images are numbered from 0 although the files start at 1, so with reverse step 0
        // holds frame3, the blue one.
        const juce::Image* image = mLabel.GetImage(Animation::GetImageName("fade", step));
        ASSERT_NE(image, nullptr) << step;
        stored.push_back(image->getPixelAt(1, 1));
    }
    EXPECT_EQ(stored, (std::vector<juce::Colour>{juce::Colours::blue, juce::Colours::lime, juce::Colours::red}));
    EXPECT_EQ(Animation::GetImageName("fade", 2), "fadeimg-path2");
}

TEST_F(AnimationTest, StepsPaintTheirImageOverTheComponent)
{
    WriteFrames("anim/frame", {juce::Colours::red, juce::Colours::lime, juce::Colours::blue});
    auto animation = Make("time-ms=\"90\" nb-step=\"3\" type=\"hide\" img-path=\"anim/frame\"", &mLabel);
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    // The frames are only 4 x 4, so a coloured pixel at (30, 15) shows that the image is stretched
    // over the 40 x 20 label.
    std::vector<juce::Colour> painted{mLabel.createComponentSnapshot(mLabel.getLocalBounds()).getPixelAt(30, 15)};
    animation->timerCallback();
    painted.push_back(mLabel.createComponentSnapshot(mLabel.getLocalBounds()).getPixelAt(30, 15));
    animation->timerCallback();
    painted.push_back(mLabel.createComponentSnapshot(mLabel.getLocalBounds()).getPixelAt(30, 15));
    EXPECT_EQ(painted, (std::vector<juce::Colour>{juce::Colours::red, juce::Colours::lime, juce::Colours::blue}));
    // Two gaps between three steps: 90 / 2 = 45 ms.
    EXPECT_EQ(animation->getTimerInterval(), 45);
}

TEST_F(AnimationTest, MissingFrameNamesItsFile)
{
    // Only two of the three frames exist, so the error has to name the third file.
    WriteFrames("anim/frame", {juce::Colours::red, juce::Colours::lime});
    EXPECT_TRUE(StartsWith(CreateError("time-ms=\"100\" nb-step=\"3\" type=\"hide\" img-path=\"anim/frame\"", &mLabel),
                           "Can't find image anim/frame3.png for animation. ("));
}

// Bad elements

struct BadElementCase
{
    const char* mName;
    const char* mAttributes;
    const char* mMessage;
};

class AnimationBadElements : public AnimationTest, public ::testing::WithParamInterface<BadElementCase>
{
};

// Messages are compared as prefixes because a location follows them. Where the expected text ends
// in the opening parenthesis of that location, it also fixes where the message stops.
TEST_P(AnimationBadElements, FailWithTheirText)
{
    const std::string text = CreateError(GetParam().mAttributes, &mLabel);
    EXPECT_TRUE(StartsWith(text, GetParam().mMessage)) << text;
}

// A step count that is no number, such as "many", is reported just like 0 or -4, as a count below
// 1.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationBadElements,
    ::testing::Values(
        BadElementCase{"NoTime", "nb-step=\"3\" type=\"hide\"", "Attribute (time-ms) required not defined("},
        BadElementCase{"NoSteps", "time-ms=\"3\" type=\"hide\"", "Attribute (nb-step) required not defined("},
        BadElementCase{"NoType", "time-ms=\"3\" nb-step=\"3\"", "Attribute (type) required not defined("},
        BadElementCase{"UnknownType", "time-ms=\"3\" nb-step=\"3\" type=\"blink\"",
                       "Type not known for animation fade. Enabled are show or hide("},
        BadElementCase{"OnWithoutButton", "time-ms=\"3\" nb-step=\"3\" type=\"on\"",
                       "label should be a button to have access to type on or off("},
        BadElementCase{"OffWithoutButton", "time-ms=\"3\" nb-step=\"3\" type=\"off\"",
                       "label should be a button to have access to type on or off("},
        BadElementCase{"NoSteps0", "time-ms=\"3\" nb-step=\"0\" type=\"hide\"",
                       "Step count below 1 for animation fade("},
        BadElementCase{"NegativeSteps", "time-ms=\"3\" nb-step=\"-4\" type=\"hide\"",
                       "Step count below 1 for animation fade("},
        BadElementCase{"StepsNoNumber", "time-ms=\"3\" nb-step=\"many\" type=\"hide\"",
                       "Step count below 1 for animation fade("},
        BadElementCase{"BadBoolean", "time-ms=\"3\" nb-step=\"3\" type=\"hide\" reverse=\"yes\"",
                       "Invalid argument for attribute reverse"}),
    [](const ::testing::TestParamInfo<BadElementCase>& info) { return std::string(info.param.mName); });

// Lifetime

TEST_F(AnimationTest, DeletedComponentStopsTheTimerAndLaterTicksDoNothing)
{
    SmartComponent& doomed = mEnv.AddChild("doomed", {0, 0, 10, 10});
    auto fade = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\" alpha-fading=\"1\"", &doomed);
    doomed.setVisible(true);
    doomed.setVisible(false);
    ASSERT_TRUE(fade->isTimerRunning());
    // The reference is dangling after this line, so the remaining checks go through the animation
    // alone.
    mEnv.mRoot.ClearSmartChildren();
    EXPECT_FALSE(fade->isTimerRunning());
    EXPECT_EQ(fade->GetComponent(), nullptr);
    fade->timerCallback();
    // Without a component, requests are still granted rather than refused.
    EXPECT_TRUE(fade->canSmartComponentBeVisible(nullptr, true));
}

TEST_F(AnimationTest, DestroyedAnimationLeavesTheComponentAlone)
{
    {
        // The scope ends while the fade is playing, so the animation is destroyed with its timer
        // running.
        auto fade = Make("time-ms=\"100\" nb-step=\"3\" type=\"hide\" alpha-fading=\"1\"", &mLabel);
        mLabel.setVisible(true);
        mLabel.setVisible(false);
    }
    mLabel.setVisible(true);
    mLabel.setVisible(false);
    // The hide takes effect at once, which shows that the component no longer consults the
    // destroyed animation.
    EXPECT_FALSE(mLabel.isVisible());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
