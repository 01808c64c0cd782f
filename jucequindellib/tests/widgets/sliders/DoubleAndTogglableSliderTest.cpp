// The slider of two parameters and the slider under an on/off button.
#include "SliderTestSupport.h"

#include "ButtonTestSupport.h"
#include "LookAndFeelTestSupport.h"

#include "widgets/sliders/DoubleSlider.h"
#include "widgets/sliders/SliderTogglable.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
constexpr std::int32_t kSecond = 2;
// The values come from float steps of a drag, so they are compared with a small margin instead of
// exactly.
constexpr float kTolerance = 1e-5f;

class DoubleSliderTest : public SliderTest
{
protected:
    // Declares the second parameter before the element that names it is built. The size is set
    // before UpdateAfterChildrenLoading, in the same order as for the other widgets here.
    std::unique_ptr<DoubleSlider> MakeDouble()
    {
        mModel.Declare(kSecond);
        const ParsedXml xml("<double_knob><multiple_params param=\"1\"/><multiple_params param=\"2\"/></double_knob>");
        auto slider = DoubleSlider::Create(*xml.Root(), "d", nullptr, mContext);
        slider->setSize(40, 100);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
};

// A drag of 125 pixels upwards moves the value by 0.5, so the whole range takes 250 pixels. Ctrl
// divides the movement by 16: 0.5 / 16 = 0.03125. The right button and shift choose the parameter,
// ctrl only the speed, so they can be combined.
TEST_F(DoubleSliderTest, TheRightButtonOrShiftMovesTheSecondParameter)
{
    // One of the two expected values is 0 in each case. The loop relies on that: mSecond above 0
    // means that the second parameter is the one that moves.
    struct Case
    {
        const char* mName;
        juce::ModifierKeys mModifiers;
        float mFirst;
        float mSecond;
    };
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    const Case cases[] = {
        {"left", kLeft, 0.5f, 0.0f},
        {"left with ctrl", kLeftCtrl, 0.03125f, 0.0f},
        {"right", right, 0.0f, 0.5f},
        {"right with ctrl", right.withFlags(juce::ModifierKeys::ctrlModifier), 0.0f, 0.03125f},
        {"left with shift", kLeft.withFlags(juce::ModifierKeys::shiftModifier), 0.0f, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        auto slider = MakeDouble();
        // The slider is new for each case but the model is shared, so both values go back to 0.
        // The journal is cleared after these writes, so that it holds only what the mouse causes.
        mModel.WriteFromOutside(kParam, 0.0f);
        mModel.WriteFromOutside(kSecond, 0.0f);
        mModel.ClearJournal();
        Press(*slider, 20, 50, test.mModifiers);
        DragBy(*slider, 20, 50, 0, -125, test.mModifiers);
        // Has to be checked before the release, which returns the slider to the first parameter.
        EXPECT_EQ(slider->GetActiveIndex(), test.mSecond > 0.0f ? 1 : 0) << "it shows the parameter it moves";
        Release(*slider, 20, -75, test.mModifiers);
        EXPECT_NEAR(mModel.Value(kParam), test.mFirst, kTolerance);
        EXPECT_NEAR(mModel.Value(kSecond), test.mSecond, kTolerance);
        EXPECT_EQ(slider->GetActiveIndex(), 0) << "the first parameter again after the release";
        const Lines journal = mModel.Journal();
        const std::string moved = test.mSecond > 0.0f ? "2" : "1";
        // Exactly one begin and one end for the moved parameter: a second begin would split the
        // drag into two gestures for whoever records them.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin " + moved), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "end " + moved), 1);
    }
}

// The second parameter is selected before the click, so the test shows both that the reset does
// not depend on the selection and that the selection returns to the first parameter. Each value
// starts away from its default, so a parameter left out would be noticed.
TEST_F(DoubleSliderTest, DoubleClickResetsBothParameters)
{
    auto slider = MakeDouble();
    mModel.Parameter(kParam).mDefault = 0.25f;
    mModel.Parameter(kSecond).mDefault = 0.75f;
    mModel.WriteFromOutside(kParam, 1.0f);
    mModel.WriteFromOutside(kSecond, 0.0f);
    slider->SelectParameter(1);
    DoubleClick(*slider);
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.25f);
    EXPECT_FLOAT_EQ(mModel.Value(kSecond), 0.75f);
    EXPECT_EQ(slider->GetActiveIndex(), 0);
}

// The steps are declared after the slider was built, so the count has to be read when a parameter
// is selected. The first parameter has no steps, which is reported as -1.
TEST_F(DoubleSliderTest, SelectingAParameterTakesItsSteps)
{
    auto slider = MakeDouble();
    mModel.DeclareSteps(kSecond, {"a", "b", "c"});
    slider->SelectParameter(1);
    EXPECT_FLOAT_EQ(slider->GetStepCount(), 3.0f);
    slider->SelectParameter(0);
    EXPECT_FLOAT_EQ(slider->GetStepCount(), -1.0f);
}

// The element is a double_fader, yet the message speaks of a double slider: the wording does not
// follow the element's name.
TEST_F(DoubleSliderTest, AMissingImageNamesTheDoubleSlider)
{
    const ParsedXml xml("<double_fader param=\"1\" image=\"img/none.png\" image-nb=\"1\"/>");
    EXPECT_TRUE(StartsWith(ThrownText([&] { DoubleSlider::Create(*xml.Root(), "d", nullptr, mContext); }),
                           "Can't find image img/none.png for double slider d"));
}

class SliderTogglableTest : public SliderTest
{
protected:
    // The slider's constructor refuses a button that does not report its click at the press, so
    // this is set before a slider is made. The value starts at 0.25, so that a drag which adds to
    // it can be told from one that starts at 0.
    SliderTogglableTest()
    {
        mButton.SetClickOnMouseDown(true);
        // The button reports its release only when it ends over it.
        mButton.mHovered = true;
        mModel.WriteFromOutside(kParam, 0.25f);
    }

    // The constructor compares the sizes of slider and button, so the slider is made while both
    // are still 0 x 0, and only then do both get 40 x 100. Call it once in a test: a second call
    // would compare the button at 40 x 100 with a new slider at 0 x 0.
    std::unique_ptr<SliderTogglable> MakeTogglable()
    {
        auto slider = std::make_unique<SliderTogglable>("t", SliderAttribute{}, &mModel, kParam, &mButton);
        slider->setSize(40, 100);
        mButton.setSize(40, 100);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }

    // A member, so it outlives the slider that a test holds as a local and that keeps a pointer to
    // it.
    TestButton mButton{"switch", true};
};

TEST_F(SliderTogglableTest, TheButtonMustCoverTheSliderAndReportPresses)
{
    struct Case
    {
        const char* mName;
        bool mNull;
        bool mClickOnMouseDown;
        juce::Point<int> mSize;
        std::string mMessage;
    };
    // The new slider is 0 x 0, so a button of 10 x 0 differs only in width and one of 0 x 10 only
    // in height.
    const Case cases[] = {
        {"no button", true, true, {0, 0}, "Button cannot be null"},
        {"clicks at release", false, false, {0, 0}, "Button should be triggered on mouse down for the slidertogglable"},
        {"wider", false, true, {10, 0}, "Slider and Button should have the same width"},
        {"higher", false, true, {0, 10}, "Slider and Button should have the same height"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        Button button("b", true);
        button.SetClickOnMouseDown(test.mClickOnMouseDown);
        button.setSize(test.mSize.x, test.mSize.y);
        const std::string thrown = ThrownText(
            [&] { SliderTogglable("t", SliderAttribute{}, &mModel, kParam, test.mNull ? nullptr : &button); });
        EXPECT_TRUE(StartsWith(thrown, test.mMessage)) << thrown;
    }
    // With a button that meets the conditions, the slider takes it as a child and shows it, as the
    // switch is still off.
    auto slider = MakeTogglable();
    EXPECT_EQ(mButton.getParentComponent(), slider.get());
    EXPECT_TRUE(mButton.isVisible());
}

// The events keep going to the button even after it is hidden, because JUCE sends the drag and the
// release to the component that got the press. The slider has to follow them from there. The way
// from y 50 to -75 is 125 pixels, so the value goes from 0.25 to 0.25 + 0.5 = 0.75.
TEST_F(SliderTogglableTest, PressingTheOffButtonSwitchesOnAndDragsInOneGesture)
{
    auto slider = MakeTogglable();
    mModel.ClearJournal();
    mButton.mouseDown(MouseEventMaker(mButton, 20, 50));
    EXPECT_TRUE(mButton.GetToggleState());
    EXPECT_FALSE(mButton.isVisible());
    mButton.mouseDrag(MouseEventMaker(mButton, 20, -75).DownAt(20, 50).Dragged());
    mButton.mouseUp(MouseEventMaker(mButton, 20, -75));
    EXPECT_NEAR(mModel.Value(kParam), 0.75f, kTolerance);
    EXPECT_TRUE(mButton.GetToggleState()) << "the release of a drag leaves it on";
    const Lines journal = mModel.Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "begin 1");
    EXPECT_EQ(journal.back(), "end 1");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin 1"), 1);
}

TEST_F(SliderTogglableTest, WhileOnADragKeepsItOnAndAClickSwitchesItOff)
{
    auto slider = MakeTogglable();
    mButton.SetToggleState(true);
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -25);
    Release(*slider, 20, 25);
    EXPECT_TRUE(mButton.GetToggleState());
    EXPECT_NEAR(mModel.Value(kParam), 0.35f, kTolerance);

    Press(*slider, 20, 50);
    Release(*slider, 20, 50);
    EXPECT_FALSE(mButton.GetToggleState());
    EXPECT_TRUE(mButton.isVisible());
    EXPECT_NEAR(mModel.Value(kParam), 0.35f, kTolerance);
}

// The slider and the button point at each other, so each must cope with the other's end. The
// button is made here instead of using mButton, since only an owned one can be destroyed before
// the slider.
TEST_F(SliderTogglableTest, TheButtonAndTheSliderMayGoInEitherOrder)
{
    for (const bool buttonFirst : {true, false})
    {
        SCOPED_TRACE(buttonFirst ? "button first" : "slider first");
        mModel.WriteFromOutside(kParam, 0.25f);
        auto button = std::make_unique<TestButton>("own switch", true);
        button->SetClickOnMouseDown(true);
        button->mHovered = true;
        auto slider = std::make_unique<SliderTogglable>("t", SliderAttribute{}, &mModel, kParam, button.get());
        slider->setSize(40, 100);
        button->setSize(40, 100);
        slider->UpdateAfterChildrenLoading();
        if (buttonFirst)
        {
            // A JUCE component leaves its parent when it is destroyed, so the slider has no child
            // left; it must also forget its pointer to the button.
            button.reset();
            EXPECT_EQ(slider->getNumChildComponents(), 0);
            // Without its button the slider stays off: it paints nothing and a drag moves nothing.
            Press(*slider, 20, 50);
            DragBy(*slider, 20, 50, 0, -50);
            Release(*slider, 20, 0);
            // Painting has to work without the button; the width only shows that a snapshot came
            // back.
            const juce::Image snapshot = slider->createComponentSnapshot(slider->getLocalBounds());
            EXPECT_EQ(snapshot.getWidth(), 40);
            EXPECT_NEAR(mModel.Value(kParam), 0.25f, kTolerance);
            slider.reset();
        }
        else
        {
            slider.reset();
            EXPECT_EQ(button->getParentComponent(), nullptr);
            // The slider no longer listens: a press only switches the button.
            button->mouseDown(MouseEventMaker(*button, 20, 50));
            button->mouseDrag(MouseEventMaker(*button, 20, 0).DownAt(20, 50).Dragged());
            button->mouseUp(MouseEventMaker(*button, 20, 0));
            EXPECT_TRUE(button->GetToggleState());
            // A slider that still listened would have added 50 / 250 = 0.2 for the drag.
            EXPECT_NEAR(mModel.Value(kParam), 0.25f, kTolerance);
            button.reset();
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
