// The typed value of a draggable text slider and the walk back to the default.
#include "SliderTestSupport.h"

#include "Timers.h"

#include "TestSupport/CoutCapture.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// For values that went through a mapping or a walk of several steps, where float rounding adds up.
constexpr float kSliderEditorResetTolerance = 1e-5f;

// Sliders here are built from XML, so the tests also cover how the type-value, mapping and reverse
// attributes reach the editor.
class SliderEditorTest : public SliderTest
{
protected:
    // A draggable text; typing is asked by "type-value".
    std::unique_ptr<Slider> MakeText(const std::string& attributes)
    {
        // The attributes are pasted into the element as raw XML, so callers must write valid,
        // quoted ones.
        auto slider = Build("<knob param=\"1\" style=\"kDraggableText\" " + attributes + "/>");
        slider->setSize(60, 20);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }

    // Types the text into the open editor and presses Return; what was printed.
    static std::string Commit(Slider& slider, const std::string& text)
    {
        // Needs a draggable text slider: for a knob GetValueEditor returns null.
        juce::TextEditor& editor = *slider.GetValueEditor();
        // setText skips the input filter that insertTextAtCaret goes through, so a test can commit
        // texts such as "nan" that cannot be typed. The false keeps the editor from announcing the
        // change.
        editor.setText(text, false);
        // Starts after the text is set, so the returned output is that of the Return key handler.
        const Quindel::Testing::CoutCapture out;
        slider.textEditorReturnKeyPressed(editor);
        return out.Text();
    }
};

TEST_F(SliderEditorTest, OnlyADraggableTextHasAnEditor)
{
    EXPECT_EQ(Make({})->GetValueEditor(), nullptr);
    auto slider = MakeText("");
    ASSERT_NE(slider->GetValueEditor(), nullptr);
    EXPECT_FALSE(slider->GetValueEditor()->isVisible());
    EXPECT_EQ(slider->GetValueEditor()->getBounds(), slider->getLocalBounds());
    // The letter is dropped and takes no place in the limit of six: 1, 2, -, 3, . and 4 fit, and
    // 567 is cut off.
    slider->GetValueEditor()->insertTextAtCaret("12a-3.4567");
    EXPECT_EQ(slider->GetValueEditor()->getText(), "12-3.4") << "six of the number characters";
}

TEST_F(SliderEditorTest, ATypedStepNumberSelectsThatStep)
{
    // Declared before the slider is made, so that it finds a stepped parameter whose value 0 shows
    // as "1" with the offset.
    DeclareSteps(5);
    auto slider = MakeText("type-value=\"\" discrete-value-offset=\"1\"");
    slider->ShowValueEditor(true);
    EXPECT_EQ(slider->GetValueEditor()->getText(), "1");
    // The typed number less the offset is the index: 3 - 1 = 2, and 2 / 4 = 0.5. An accepted text
    // prints nothing.
    EXPECT_EQ(Commit(*slider, "3"), "");
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.5f) << "index 2";
    EXPECT_FALSE(slider->GetValueEditor()->isVisible());
    slider->ShowValueEditor(true);
    // 0 - 1 = -1 is below the first index and is held at 0 instead of being refused.
    Commit(*slider, "0");
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.0f) << "below the offset: the first step";
}

TEST_F(SliderEditorTest, ATypedValueGoesThroughTheDisplayMapping)
{
    for (const bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse);
        auto slider = MakeText(std::string("mapping-min=\"0\" mapping-max=\"10\" mapping-precision=\"1\"") +
                               (reverse ? " style-reverse=\"1\"" : ""));
        slider->ShowValueEditor(true);
        Commit(*slider, "2.5");
        // The typed 2.5 of 0 to 10 is a parameter value, 0.25, in both rounds. Treating it as a
        // position would give 0.75 on the reversed slider.
        EXPECT_NEAR(mModel.Value(kParam), 0.25f, kSliderEditorResetTolerance);
    }
}

TEST_F(SliderEditorTest, AnUnreadableTextKeepsTheValueAndPrintsWhy)
{
    mModel.WriteFromOutside(kParam, 0.4f);
    auto slider = MakeText("type-value=\"\"");
    for (const char* text : {"", "-", ".", "-.", "nan", "inf", "-inf"})
    {
        slider->ShowValueEditor(true);
        // Emptied once the editor is open, so the check below sees just the commit.
        mModel.ClearJournal();
        // The commit prints the type name of the failure and goes on to close the editor. "nan"
        // and "inf" count as unreadable too, although number parsers accept them.
        EXPECT_EQ(Commit(*slider, text), "std::invalid_argument") << text;
        EXPECT_TRUE(mModel.Journal().empty()) << text;
        EXPECT_FALSE(slider->GetValueEditor()->isVisible()) << "closed all the same";
    }
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.4f);
}

TEST_F(SliderEditorTest, DoubleClickOpensTheEditorAndEscapeClosesIt)
{
    mModel.WriteFromOutside(kParam, 0.4f);
    auto slider = MakeText("type-value=\"\"");
    DoubleClick(*slider);
    juce::TextEditor& editor = *slider->GetValueEditor();
    EXPECT_TRUE(editor.isVisible());
    // With no mapping the editor shows the value with three decimals.
    EXPECT_EQ(editor.getText(), "0.400");
    // The slider is modal while its editor is open; this is how JUCE tells it of clicks elsewhere,
    // through inputAttemptWhenModal. Each way of closing has to end the modal state, or the rest
    // of the window would stay blocked.
    EXPECT_TRUE(slider->isCurrentlyModal());
    editor.setText("0.9", false);
    // Escape drops the typed 0.9: the value stays 0.4.
    slider->textEditorEscapeKeyPressed(editor);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(slider->isCurrentlyModal());
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.4f);

    DoubleClick(*slider);
    slider->inputAttemptWhenModal();
    EXPECT_FALSE(editor.isVisible()) << "a click outside cancels";
    EXPECT_FALSE(slider->isCurrentlyModal());
}

TEST_F(SliderEditorTest, WithoutTypeValueADoubleClickResetsUnlessItCannot)
{
    mModel.WriteFromOutside(kParam, 0.4f);
    mModel.Parameter(kParam).mDefault = 0.1f;
    auto slider = MakeText("");
    DoubleClick(*slider);
    EXPECT_FALSE(slider->GetValueEditor()->isVisible());
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.1f);

    // Changed on a slider that already exists, so the flag must be read at the double-click and
    // not stored at construction.
    mModel.Parameter(kParam).mResettable = false;
    DoubleClick(*slider);
    EXPECT_TRUE(slider->GetValueEditor()->isVisible()) << "a parameter without reset is typed instead";
    // Closes the editor without a commit and ends the modal state with it.
    slider->ShowValueEditor(false);
    EXPECT_FALSE(slider->isCurrentlyModal());
}

class SliderResetTest : public SliderTest
{
protected:
    // The delay is in milliseconds; a negative one means no walk. Reversing mirrors the positions
    // of the walk, not the default value it ends on.
    std::unique_ptr<TestSlider> MakeResetting(int delay, bool reverse = false)
    {
        SliderAttribute attribute;
        attribute.mResetDelay = delay;
        attribute.mReverse = reverse;
        return Make(attribute);
    }
};

TEST_F(SliderResetTest, TheReleaseWalksToTheDefaultInOneStepPerTenMilliseconds)
{
    struct Case
    {
        int mDelay;
        bool mReverse;
        int mSteps;
        int mFirstInterval;
    };
    // The number of steps is the delay / 10 rounded up, so 25 ms take 3 steps and 5 ms still take
    // one. The first interval is 10 ms, or the whole delay if that is shorter.
    const Case cases[] = {{100, false, 10, 10}, {5, false, 1, 5}, {100, true, 10, 10}, {25, false, 3, 10}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.mDelay << (test.mReverse ? " reversed" : ""));
        mModel.Parameter(kParam).mDefault = 0.7f;
        mModel.WriteFromOutside(kParam, 0.2f);
        auto slider = MakeResetting(test.mDelay, test.mReverse);
        // Press and release at the same point leave the value at 0.2, so the walk covers the full
        // way to 0.7.
        Press(*slider, 20, 50);
        Release(*slider, 20, 50);
        TimerReset& timer = slider->GetResetTimer();
        ASSERT_TRUE(timer.isTimerRunning());
        EXPECT_EQ(timer.getTimerInterval(), test.mFirstInterval);
        const float start = slider->GetPosition();
        // Positions are compared, so the default 0.7 is mirrored to 0.3 for the reversed slider,
        // which starts at 0.8.
        const float target = test.mReverse ? 0.3f : 0.7f;
        std::vector<float> positions;
        // The ticks are fired by hand, without waiting. The limit of 1000 turns a timer that does
        // not stop into a failure instead of an endless loop.
        for (int tick = 0; tick < 1000 && timer.isTimerRunning(); ++tick)
        {
            FireTimer(timer);
            positions.push_back(slider->GetPosition());
        }
        // Has to hold before the loop below, which indexes positions up to mSteps. The expected
        // path is a straight line: with 10 steps from 0.2 to 0.7 the first tick gives 0.7 - 0.5 x
        // 9 / 10 = 0.25, and the last has no distance left.
        ASSERT_EQ(static_cast<int>(positions.size()), test.mSteps);
        for (int step = 0; step < test.mSteps; ++step)
            EXPECT_NEAR(positions[static_cast<std::size_t>(step)],
                        target + (start - target) * static_cast<float>(test.mSteps - 1 - step) /
                                     static_cast<float>(test.mSteps),
                        kSliderEditorResetTolerance)
                << "step " << step;
        EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.7f) << "the default value, exactly";
    }
}

TEST_F(SliderResetTest, APressDoesNotStopTheWalkAndAReleaseRestartsIt)
{
    mModel.WriteFromOutside(kParam, 0.0f);
    mModel.Parameter(kParam).mDefault = 1.0f;
    auto slider = MakeResetting(100);
    Press(*slider, 20, 50);
    Release(*slider, 20, 50);
    // Four of ten steps from 0 to 1 reach 0.4, in the middle of the walk.
    FireTimer(slider->GetResetTimer(), 4);
    EXPECT_NEAR(mModel.Value(kParam), 0.4f, kSliderEditorResetTolerance);
    Press(*slider, 20, 50);
    EXPECT_TRUE(slider->GetResetTimer().isTimerRunning());
    // The new walk covers what is left in ten steps again, (1 - 0.4) / 10 = 0.06 each, instead of
    // finishing the six old ones.
    Release(*slider, 20, 50);
    EXPECT_EQ(slider->GetResetTimer().GetStepsLeft(), 10) << "from where it is, all steps again";
    EXPECT_EQ(FireTimerUntilStopped(slider->GetResetTimer()), 10);
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 1.0f);
}

TEST_F(SliderResetTest, WithoutDelayNothingWalks)
{
    auto slider = MakeResetting(-1);
    Press(*slider, 20, 50);
    Release(*slider, 20, 50);
    EXPECT_FALSE(slider->GetResetTimer().isTimerRunning());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
