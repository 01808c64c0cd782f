/*
 * Checks that an XML description with an actions section turns into working behaviours: fades,
 * ramps, linked parameters and animators wired to a button. Build writes the description to disk,
 * runs a new builder over it and keeps that builder; the tests then fetch the built objects by
 * title through Get. Time is mostly driven by hand, with timerCallback or a manual clock, so the
 * expected values are plain arithmetic, while the last two tests run the real message loop. The
 * error cases take the other path: Build returns false and BuildError extracts the text from the
 * log.
 */
#include "AnimationTestSupport.h"

#include "Builder/BasicUIBuilder.h"
#include "DeclarativeUI/Animations/Animation.h"
#include "DeclarativeUI/Animations/ComponentAnimator.h"
#include "DeclarativeUI/Animations/MultipleStepComponentAnimator.h"
#include "TestSupport/FileBytes.h"
#include "actions/ParameterDrivers/FunctionGenerator.h"
#include "actions/ParameterDrivers/ViewLinked.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Animation;
using DeclarativeUI::FunctionGenerator;
using DeclarativeUI::SmartComponent;

// Descriptions with an actions section, built by the default builder into a
// 200 x 100 root.
class ActionBuildTest : public ::testing::Test
{
protected:
    // Joins the pieces into one document under rootnode, with the shared section ahead of the
    // components. Each call replaces the builder that Get looks in.
    bool Build(const std::string& components, const std::string& actions, const std::string& shared = "")
    {
        // The path is kept in a member because BuildError searches the log for it.
        mPath = mEnv.ImagePath("description.xml");
        Quindel::Testing::WriteFile(mPath, "<rootnode>" + shared + "<components x=\"0\" y=\"0\" w=\"200\" h=\"100\">" +
                                               components + "</components><actions>" + actions +
                                               "</actions></rootnode>");
        mRoot.setSize(200, 100);
        mBuilder = std::make_unique<BasicUIBuilder>(&mRoot);
        return mBuilder->BuildUI(mPath, "");
    }
    // Yields nullptr when the listener under this title is of another type, which is why most
    // tests assert on the result before using it.
    template <typename Object>
    Object* Get(const std::string& title) const
    {
        return dynamic_cast<Object*>(mBuilder->GetComponentListener(title));
    }
    // The one logged build error, without the location its exception appends.
    std::string BuildError() const
    {
        // Exactly one line must match. With none or several the count itself is returned, so the
        // comparison in the test fails and shows how many errors were logged.
        const auto lines = mEnv.mEnvironment.mLog.Matching({"[XML] Error on parse file ", mPath + " : "});
        if (lines.size() != 1)
            return "errors: " + std::to_string(lines.size());
        const std::string& line = lines.front();
        // The 3 skips the " : " that follows the path.
        const std::size_t begin = line.find(mPath + " : ") + mPath.size() + 3;
        // Cutting at the last parenthesis keeps those inside the message: "Attribute (component)
        // required not defined(" followed by a location loses only its tail. A space before that
        // parenthesis stays in the result.
        return line.substr(begin, line.rfind('(') - begin);
    }

    // Members are destroyed in reverse order, so the builder goes before the root and the
    // environment it was built on.
    AnimationEnvironment mEnv;
    SmartComponent mRoot{"root"};
    std::unique_ptr<BasicUIBuilder> mBuilder;
    std::string mPath;
};

const std::string kLabel = R"(<label title="label" x="10" y="10" w="40" h="20"/>)";

TEST_F(ActionBuildTest, BuiltAnimationFadesItsComponentOut)
{
    ASSERT_TRUE(Build(kLabel, R"(<animation title="fade" component="label" time-ms="400" nb-step="5" type="hide" )"
                              R"(alpha-fading="1"/>)"));
    auto* fade = Get<Animation>("fade");
    ASSERT_NE(fade, nullptr);
    SignalRecorder recorder;
    recorder.Watch(*fade, "AnimationEnded", DeclarativeUI::kSignalVoid);
    SmartComponent* label = mBuilder->GetComponent("label");
    // The first request is only recorded by the animation; the hide after it is the change that a
    // "hide" animation plays.
    label->setVisible(true);
    label->setVisible(false);
    // The first of the five steps is applied by the hide request itself, so four ticks are enough
    // to go through 0.75, 0.5 and 0.25 down to 0.
    std::vector<float> alphas{label->getAlpha()};
    for (int tick = 0; tick < 4; ++tick)
    {
        fade->timerCallback();
        alphas.push_back(label->getAlpha());
    }
    EXPECT_NEAR(alphas[1], 0.75f, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(alphas.front(), 1.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
    EXPECT_TRUE(label->isVisible());
    // One more tick after the last step ends the animation, and only then is the label really
    // hidden and the signal emitted.
    fade->timerCallback();
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(recorder.mLines, std::vector<std::string>{"AnimationEnded"});
}

// A hide request that the animation plays leaves the component shown while
// its steps run; one that it does not play hides it at once.
bool HidingIsAnimated(SmartComponent& component, const Animation& animation)
{
    // Showing first makes the next call a change from shown to hidden, whatever state an earlier
    // call left behind.
    component.setVisible(true);
    component.setVisible(false);
    return component.isVisible() && animation.isTimerRunning();
}

TEST_F(ActionBuildTest, ShowAnimationPreferenceStopsAndRestartsEveryBuiltAnimation)
{
    // The parameter starts at 1 and is changed only after the build, so the test covers the
    // preference being followed live and not just read once. Two animations on two components show
    // that one preference reaches both.
    mEnv.Declare(1, "animations", 0, 1.0f);
    ASSERT_TRUE(Build(kLabel + R"(<label title="other" x="60" y="10" w="40" h="20"/>)",
                      R"(<animation title="fade" component="label" time-ms="400" nb-step="5" type="hide" )"
                      R"(alpha-fading="1"/><animation title="fade-other" component="other" time-ms="400" )"
                      R"(nb-step="5" type="hide" alpha-fading="1"/>)",
                      R"(<sharedcomponents><preferences><show-animation param="animations"/></preferences>)"
                      R"(</sharedcomponents>)"));
    SmartComponent* label = mBuilder->GetComponent("label");
    SmartComponent* other = mBuilder->GetComponent("other");
    Animation* fade = Get<Animation>("fade");
    Animation* fadeOther = Get<Animation>("fade-other");
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fadeOther, nullptr);

    mEnv.SetValue(1, 0.0f);
    EXPECT_FALSE(HidingIsAnimated(*label, *fade));
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(HidingIsAnimated(*other, *fadeOther));

    // A quarter is enough to switch the animations on again, so the value is not rounded to the
    // nearest of 0 and 1.
    mEnv.SetValue(1, 0.25f);
    EXPECT_TRUE(HidingIsAnimated(*label, *fade));
    EXPECT_TRUE(HidingIsAnimated(*other, *fadeOther));
}

TEST_F(ActionBuildTest, BuiltGeneratorWritesItsRamp)
{
    mEnv.Declare(1, "out", 0, 0.0f);
    ASSERT_TRUE(Build(kLabel, R"(<function-generator title="gen" param="out" function-time="100" )"
                              R"(increment-time="10" function-type="linear"/>)"));
    auto* generator = Get<FunctionGenerator>("gen");
    ASSERT_NE(generator, nullptr);
    std::vector<float> values;
    // With 10 ms increments over 100 ms, tick n writes n / 10: index 3 gives 0.3 and index 10 the
    // full 1. The twelfth tick, index 11, starts the ramp again at 0.
    for (int tick = 0; tick < 12; ++tick)
    {
        generator->timerCallback();
        values.push_back(mEnv.Value(1));
    }
    EXPECT_FLOAT_EQ(values[3], 0.3f);
    EXPECT_FLOAT_EQ(values[10], 1.0f);
    EXPECT_FLOAT_EQ(values[11], 0.0f);
}

TEST_F(ActionBuildTest, BuiltLinkedViewKeepsItsParametersInOrder)
{
    mEnv.Declare(1, "a", 0, 0.2f);
    mEnv.Declare(2, "b", 0, 0.5f);
    mEnv.Declare(3, "c", 0, 0.7f);
    ASSERT_TRUE(Build(kLabel, R"(<view_linked title="link" mode="increasing"><multiple_params param="a"/>)"
                              R"(<multiple_params param="b"/><multiple_params param="c"/></view_linked>)"));
    ASSERT_NE(Get<ViewLinked>("link"), nullptr);
    // Raising a to 0.6 passes b at 0.5, so b is pushed up to 0.6, while c at 0.7 is already higher
    // and stays. This works only if the parameters are linked in the order of their elements.
    mEnv.SetValue(1, 0.6f);
    EXPECT_EQ((std::vector<float>{mEnv.Value(1), mEnv.Value(2), mEnv.Value(3)}),
              (std::vector<float>{0.6f, 0.6f, 0.7f}));
}

TEST_F(ActionBuildTest, ConnectedButtonPlaysTheMultipleStepAnimator)
{
    mEnv.Declare(1, "jump", 0, 0.0f);
    ASSERT_TRUE(Build(kLabel + R"(<button title="go" x="100" y="50" w="20" h="20"/>)",
                      R"(<ms-component-animator title="slide" param="jump"><smartcomponent title="label">)"
                      R"(<step initial-pos-x="0" final-pos-x="0.5" initial-width="0.2" final-width="0.2" )"
                      R"(initial-height="0.2" final-height="0.2" time-ms="0"/></smartcomponent>)"
                      R"(</ms-component-animator>)"
                      R"(<connect title="play" src="go" signal="ToggleStatus" dest="slide" slot="animate"/>)"));
    auto* slide = Get<MultipleStepComponentAnimator>("slide");
    ASSERT_NE(slide, nullptr);
    auto* go = dynamic_cast<Button*>(mBuilder->GetComponent("go"));
    ASSERT_NE(go, nullptr);
    // The toggle emits ToggleStatus, which the connect element routes to the animate slot. A step
    // with time-ms 0 reaches its end within this call, so no tick is needed before the bounds are
    // read.
    go->SetToggleState(true);
    // The fractions are taken of the 200 x 100 root: x is 0.5 * 200 = 100, the width 0.2 * 200 =
    // 40 and the height 0.2 * 100 = 20. The step names no y position, and the result is 0 rather
    // than the label's own 10.
    EXPECT_EQ(mBuilder->GetComponent("label")->getBounds(), juce::Rectangle<int>(100, 0, 40, 20));
}

TEST_F(ActionBuildTest, ConnectedButtonSlidesTheComponentAnimatorsItem)
{
    ASSERT_TRUE(Build(R"(<smartcomponent title="strip" x="0" y="0" w="200" h="20">)"
                      R"(<label title="box" x="5" y="0" w="20" h="20"/><label title="filler" x="20" y="0" w="180" )"
                      R"(h="20"/></smartcomponent><button title="go" x="100" y="50" w="20" h="20"/>)",
                      R"(<component-animator title="slider" component="strip" horizontal="1">)"
                      R"(<smartcomponent title="box" time-ms="128" nb-step="4" final-pos-x="0.5"/>)"
                      R"(<smartcomponent title="filler"/></component-animator>)"
                      R"(<connect title="play" src="go" signal="ToggleOn" dest="slider" slot="animate"/>)"));
    auto* slider = Get<ComponentAnimator>("slider");
    ASSERT_NE(slider, nullptr);
    ManualClock clock;
    // The clock has to be replaced before the button starts the animator, so that the whole slide
    // is measured on manual time.
    slider->SetClock(clock.Clock());
    SmartComponent* box = mBuilder->GetComponent("box");
    // The positions expected below are fractions of this width.
    ASSERT_EQ(mBuilder->GetComponent("strip")->getWidth(), 200);
    dynamic_cast<Button*>(mBuilder->GetComponent("go"))->SetToggleState(true);
    ASSERT_TRUE(slider->isTimerRunning());
    slider->timerCallback();
    // No time has passed yet, so the box is at the start of its slide, which is 0 and not the 5 of
    // its description.
    EXPECT_EQ(box->getX(), 0);
    clock.AdvanceMilliseconds(64);
    slider->timerCallback();
    // After 64 of 128 ms the box is halfway to 0.5 * 200 = 100.
    EXPECT_EQ(box->getX(), 50);
    // This brings the total to 129 ms, just past the end, so the tick lands on the final position
    // and stops the timer.
    clock.AdvanceMilliseconds(65);
    slider->timerCallback();
    EXPECT_EQ(box->getX(), 100);
    EXPECT_FALSE(slider->isTimerRunning());
    // The filler has no final position and is left where it was.
    EXPECT_EQ(mBuilder->GetComponent("filler")->getX(), 20);
}

// One faulty actions section and the error it must log. mName becomes part of the test name, so it
// has to be unique and made of letters, digits or underscores; mMessage is compared whole, without
// the location.
struct BuildErrorCase
{
    const char* mName;
    const char* mActions;
    const char* mMessage;
};

class ActionBuildErrors : public ActionBuildTest, public ::testing::WithParamInterface<BuildErrorCase>
{
};

TEST_P(ActionBuildErrors, FailTheBuildWithTheirText)
{
    // Several cases refer to this parameter. Declaring it keeps them from depending on an
    // undeclared name, so that the fault under test is the one reported.
    mEnv.Declare(1, "out", 0, 0.0f);
    EXPECT_FALSE(Build(kLabel, GetParam().mActions));
    EXPECT_EQ(BuildError(), GetParam().mMessage);
}

// Frame files are numbered from 1, hence none/f1.png for the first missing frame, and the space
// closing that message is part of the expected text. An increment of 50 in a function time of 100
// is refused, whereas the ramp test builds with 10 in 100.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionBuildErrors,
    ::testing::Values(
        BuildErrorCase{"AnimationWithoutComponent", R"(<animation title="fade" time-ms="1" nb-step="2" type="hide"/>)",
                       "Attribute (component) required not defined"},
        BuildErrorCase{"AnimationWithoutSteps",
                       R"(<animation title="fade" component="label" time-ms="1" type="hide"/>)",
                       "Attribute (nb-step) required not defined"},
        BuildErrorCase{"AnimationStepCountZero",
                       R"(<animation title="fade" component="label" time-ms="1" nb-step="0" type="hide"/>)",
                       "Step count below 1 for animation fade"},
        BuildErrorCase{"AnimationMissingFrame",
                       R"(<animation title="fade" component="label" time-ms="1" nb-step="2" type="hide" )"
                       R"(img-path="none/f"/>)",
                       "Can't find image none/f1.png for animation. "},
        BuildErrorCase{"AnimationType",
                       R"(<animation title="fade" component="label" time-ms="1" nb-step="2" type="spin"/>)",
                       "Type not known for animation fade. Enabled are show or hide"},
        BuildErrorCase{"GeneratorIncrement",
                       R"(<function-generator title="gen" param="out" function-time="100" increment-time="50" )"
                       R"(function-type="linear"/>)",
                       "Invalid increment time for this action"},
        BuildErrorCase{"GeneratorRange",
                       R"(<function-generator title="gen" param="out" function-time="100" increment-time="10" )"
                       R"(function-type="linear" min-val="0.8" max-val="0.2"/>)",
                       "Invalid range : min is higher than max"},
        BuildErrorCase{"LinkedViewMode", R"(<view_linked title="link" param="out" mode="tied"/>)",
                       "Unknown mode tied for ViewLinked"},
        BuildErrorCase{"AnimatorComponent",
                       R"(<ms-component-animator title="slide" param="out"><smartcomponent title="ghost"/>)"
                       R"(</ms-component-animator>)",
                       "[MultipleStepComponentAnimator] Unknown component ghost"}),
    [](const ::testing::TestParamInfo<BuildErrorCase>& info) { return std::string(info.param.mName); });

TEST_F(ActionBuildTest, NothingRunsOnceTheBuilderIsGone)
{
    mEnv.Declare(1, "out", 0, 0.0f);
    ASSERT_TRUE(Build(kLabel, R"(<animation title="fade" component="label" time-ms="40" nb-step="4" type="hide" )"
                              R"(alpha-fading="1"/><function-generator title="gen" param="out" function-time="20" )"
                              R"(increment-time="1" function-type="square"/>)"
                              R"(<ms-component-animator title="slide" param="out"><smartcomponent title="label">)"
                              R"(<step final-pos-x="0.5" time-ms="1000"/></smartcomponent></ms-component-animator>)"));
    SmartComponent* label = mBuilder->GetComponent("label");
    label->setVisible(true);
    label->setVisible(false);
    // Started directly, without a button, so that the slide is under way together with the fade
    // when the builder goes.
    Get<MultipleStepComponentAnimator>("slide")->Animate(1);
    mBuilder.reset();
    // Both values are read after the builder is destroyed, so a later difference could only come
    // from something still running.
    const float alpha = label->getAlpha();
    const float value = mEnv.Value(1);
    // 60 ms is longer than the fade's 40 ms and the generator's 20 ms, so a surviving timer would
    // have time to show itself.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    EXPECT_FLOAT_EQ(label->getAlpha(), alpha);
    EXPECT_FLOAT_EQ(mEnv.Value(1), value);
    // The hide was put off until the end of the fade, and that end never comes. The label itself
    // belongs to the root and outlives the builder.
    EXPECT_TRUE(label->isVisible());
}

TEST_F(ActionBuildTest, DeletedComponentsLeaveTheBehavioursQuiet)
{
    mEnv.Declare(1, "out", 0, 0.0f);
    ASSERT_TRUE(Build(kLabel, R"(<animation title="fade" component="label" time-ms="40" nb-step="4" type="hide" )"
                              R"(alpha-fading="1"/><ms-component-animator title="slide" param="out">)"
                              R"(<smartcomponent title="label"><step final-pos-x="0.5" time-ms="1000"/>)"
                              R"(</smartcomponent></ms-component-animator>)"));
    SmartComponent* label = mBuilder->GetComponent("label");
    label->setVisible(true);
    label->setVisible(false);
    Get<MultipleStepComponentAnimator>("slide")->Animate(1);
    // This deletes the label, so the pointer above must not be used from here on. The behaviours
    // stay in the builder and can still be fetched.
    mRoot.ClearSmartChildren();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
    EXPECT_FALSE(Get<Animation>("fade")->isTimerRunning());
    EXPECT_FALSE(Get<MultipleStepComponentAnimator>("slide")->isTimerRunning());
    // Here the behaviours are destroyed after their component, the opposite order to the previous
    // test.
    mBuilder.reset();
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
