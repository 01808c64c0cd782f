// What a slider's gestures do to its value.
#include "SliderTestSupport.h"

#include "BoundButtonTestSupport.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
// Absorbs float rounding but stays well below one pixel of fine drag, 1 / 4000 = 0.00025, so a
// drag that is off by a single pixel still fails.
constexpr float kSliderDragTolerance = 1e-5f;

// The fields other than the style keep their defaults, so a case differs from a plain slider in
// its style alone.
SliderAttribute Style(SliderStyle style)
{
    SliderAttribute attribute;
    attribute.mStyle = style;
    return attribute;
}

// Adds nothing to SliderTest but a suite name. GoogleTest builds a new fixture for each TEST_F, so
// values, steps and journal entries written to mModel in one test do not reach the next.
class SliderDragTest : public SliderTest
{
};

TEST_F(SliderDragTest, TheValueFollowsTheTravelFromThePress)
{
    // mDx and mDy are the whole travel from the press in pixels, with y growing downwards, so a
    // negative mDy raises the value.
    struct Case
    {
        const char* mName;
        SliderAttribute mAttribute;
        float mStart;
        float mDx;
        float mDy;
        juce::ModifierKeys mModifiers;
        float mExpected;
    };
    // A fader that follows the mouse divides the travel by its own length instead of by 250: 50 /
    // 100 = 0.5. Its case holds ctrl down to show that fine mode does not slow it.
    SliderAttribute followMouse = Style(kVerticalFader);
    followMouse.mFollowMouse = true;
    SliderAttribute circular;
    circular.mCircular = true;
    SliderAttribute noFineTune;
    noFineTune.mFineTune = false;
    // A coarse drag moves by travel / 250 and a fine one by travel / 4000: from 0.25, 125 px give
    // 0.25 + 0.5 = 0.75 or 0.25 + 0.03125 = 0.28125. Results outside 0 to 1 are held at the end,
    // 0.25 - 0.8 giving 0, unless the slider is circular. Then they wrap: 0.9 + 0.3 = 1.2 becomes
    // 0.2, and 0.1 - 1.2 = -1.1 becomes 0.9.
    const Case cases[] = {
        {"knob, 125 px up", {}, 0.25f, 0, -125, kLeft, 0.75f},
        {"knob, 125 px up with ctrl", {}, 0.25f, 0, -125, kLeftCtrl, 0.28125f},
        {"knob, 125 px up with the right button",
         {},
         0.25f,
         0,
         -125,
         juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
         0.28125f},
        {"no fine-tune ignores ctrl", noFineTune, 0.25f, 0, -125, kLeftCtrl, 0.75f},
        {"knob, down past the end", {}, 0.25f, 0, 200, kLeft, 0.0f},
        {"follow mouse, 50 px of a 100 px fader", followMouse, 0.0f, 0, -50, kLeftCtrl, 0.5f},
        {"horizontal fader follows x", Style(kHorizontalFader), 0.25f, 125, -50, kLeft, 0.75f},
        {"circular past the top", circular, 0.9f, 0, -75, kLeft, 0.2f},
        {"circular past the bottom", circular, 0.1f, 0, 300, kLeft, 0.9f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Written before Make, so the slider is created on the start value of the case and not on
        // what the previous case left in the model.
        mModel.WriteFromOutside(kParam, test.mStart);
        auto slider = Make(test.mAttribute);
        // Emptied after the slider exists, so that the first journal entry checked below belongs
        // to the gesture and not to the set-up.
        mModel.ClearJournal();
        Press(*slider, 20, 50, test.mModifiers);
        DragBy(*slider, 20, 50, test.mDx, test.mDy, test.mModifiers);
        Release(*slider, 20 + test.mDx, 50 + test.mDy, test.mModifiers);
        EXPECT_NEAR(mModel.Value(kParam), test.mExpected, kSliderDragTolerance);
        const Lines journal = mModel.Journal();
        // Stops here on an empty journal, because front() and back() of an empty vector are
        // undefined.
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), "begin 1");
        EXPECT_EQ(journal.back(), "end 1");
        // One begin and one end, as first and last entries, mean that each write of the gesture
        // lies inside a single bracket, also when ctrl is held.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin 1"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "end 1"), 1);
    }
}

TEST_F(SliderDragTest, CtrlPressedDuringTheDragRescalesTheWholeGesture)
{
    // The start value stays the base of all three drags below, since there is one press and each
    // DragBy gives the total travel from it.
    mModel.WriteFromOutside(kParam, 0.25f);
    auto slider = Make({});
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -125);
    EXPECT_NEAR(mModel.Value(kParam), 0.75f, kSliderDragTolerance);
    EXPECT_FALSE(slider->IsFineMode());
    // Same mouse position as before, only ctrl is new. The whole travel is scaled again, 0.25 +
    // 125 / 4000 = 0.28125; a drag that added the movement since the last event would leave 0.75.
    DragBy(*slider, 20, 50, 0, -125, kLeftCtrl);
    EXPECT_NEAR(mModel.Value(kParam), 0.28125f, kSliderDragTolerance)
        << "measured from the press, not from the last drag";
    EXPECT_TRUE(slider->IsFineMode());
    // Letting go of ctrl scales the total travel back to coarse: 0.25 + 150 / 250 = 0.85, with no
    // trace of the fine part in between.
    DragBy(*slider, 20, 50, 0, -150);
    EXPECT_NEAR(mModel.Value(kParam), 0.85f, kSliderDragTolerance);
}

TEST_F(SliderDragTest, DiscreteValuesSnapToTheStepsAndShowTheOffsetIndex)
{
    // Five steps have the values 0, 0.25, 0.5, 0.75 and 1, while the positions are cut into five
    // equal parts. The expected pairs fit an index of floor(position x 5), held at 4, and a value
    // of index / 4: 0.61 gives 3.05, index 3, value 0.75. At 1.0 the product is 5 and needs the
    // hold.
    DeclareSteps(5);
    SliderAttribute attribute;
    attribute.mDiscreteValueOffset = 1;
    auto slider = Make(attribute);
    const std::pair<float, float> positions[] = {{0.0f, 0.0f},   {0.19f, 0.0f}, {0.2f, 0.25f}, {0.45f, 0.5f},
                                                 {0.61f, 0.75f}, {0.8f, 1.0f},  {1.0f, 1.0f}};
    for (const auto& [position, value] : positions)
    {
        slider->SetValueFromPosition(position);
        EXPECT_FLOAT_EQ(mModel.Value(kParam), value) << position;
    }
    Lines texts;
    for (const float value : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    {
        // The text is the index plus mDiscreteValueOffset, not the value: 0.5 is index 2 and shows
        // "3".
        mModel.WriteFromOutside(kParam, value);
        texts.push_back(slider->FormatValue(kParam));
    }
    EXPECT_EQ(texts, (Lines{"1", "2", "3", "4", "5"}));
}

TEST_F(SliderDragTest, CoarseDragsKeepTheFineDigits)
{
    SliderAttribute attribute;
    attribute.mHasMapping = true;
    attribute.mMapping = MappingTools::Mapping(0.0f, 10.0f, "linear", -1);
    attribute.mMappingPrecision = 1;
    attribute.mFineMappingPrecision = 3;
    auto slider = Make(attribute);
    // Connected before the first gesture so that it hears the coarse drag from its start.
    ScaledValueJournal scaled(*slider);

    // Coarse: 0 + 103 / 250 = 0.412 shows 4.1.
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -103);
    Release(*slider, 20, -53);
    // The drag reaches 4.12 in display units. One coarse digit leaves 4.1, and this rounded number
    // is what goes back to the model as 0.41.
    EXPECT_NEAR(mModel.Value(kParam), 0.41f, kSliderDragTolerance);
    // Press, one drag and release send one scaled value between them, with the parameter's number
    // first and the display value, not the 0 to 1 value, second.
    ASSERT_EQ(scaled.mValues.size(), 1u);
    EXPECT_EQ(scaled.mValues[0].first, 1.0);
    EXPECT_NEAR(scaled.mValues[0].second, 4.1, kSliderDragTolerance) << "the display value";
    EXPECT_EQ(slider->FormatValue(kParam), "4.1");

    // Fine: from 4.212, 10 px give 10 x 10 / 4000 = 0.025 more.
    mModel.WriteFromOutside(kParam, 0.4212f);
    Press(*slider, 20, 50, kLeftCtrl);
    DragBy(*slider, 20, 50, 0, -10, kLeftCtrl);
    Release(*slider, 20, 40, kLeftCtrl);
    EXPECT_NEAR(mModel.Value(kParam), 0.4237f, kSliderDragTolerance);

    // A coarse drag then moves by tenths and keeps the .037.
    Press(*slider, 20, 50);
    // The remainder is in display units and is taken at the press: 4.237 less its one-digit part
    // 4.2. The drag that follows needs it to put the fine digits back after rounding.
    EXPECT_NEAR(slider->GetFineRemainder(), 0.037f, kSliderDragTolerance);
    DragBy(*slider, 20, 50, 0, -25); // + 0.1
    Release(*slider, 20, 25);
    EXPECT_NEAR(mModel.Value(kParam), 0.5237f, kSliderDragTolerance);
    EXPECT_EQ(slider->FormatValue(kParam), "5.237") << "a fine value shows its fine digits";

    // Snapping the current position changes nothing.
    slider->SetValueFromPosition(slider->GetPosition());
    EXPECT_NEAR(mModel.Value(kParam), 0.5237f, kSliderDragTolerance);

    // A ctrl double-click drops the fine digits.
    DoubleClick(*slider, kLeftCtrl);
    EXPECT_NEAR(mModel.Value(kParam), 0.52f, kSliderDragTolerance);
    EXPECT_FLOAT_EQ(slider->GetFineRemainder(), 0.0f);
    EXPECT_EQ(slider->FormatValue(kParam), "5.2");
}

// A mapping that shows no number for the position (a bound that is not a
// number, ten to a precision beyond a double) writes the position's own
// value, never one that is not finite.
TEST_F(SliderDragTest, ASnapToNoNumberWritesThePositionsValue)
{
    struct Case
    {
        float mMin;
        int mPrecision;
    };
    // The first case makes the mapped number itself not a number. In the second, ten to the power
    // 400 overflows to infinity, as a double ends near 1.8e308, so rounding with it gives nothing
    // usable.
    for (const Case& c : {Case{std::nanf(""), 2}, Case{0.0f, 400}})
    {
        SliderAttribute attribute;
        attribute.mHasMapping = true;
        attribute.mMapping = MappingTools::Mapping(c.mMin, 10.0f, "linear", -1);
        attribute.mMappingPrecision = c.mPrecision;
        auto slider = Make(attribute);
        // Starts away from 0.25, so that the value checked below can only come from
        // SetValueFromPosition.
        mModel.WriteFromOutside(kParam, 0.0f);
        slider->SetValueFromPosition(0.25f);
        // A comparison with a value that is not a number fails, so this check also catches such a
        // value reaching the model.
        EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.25f) << c.mMin << " " << c.mPrecision;
    }
}

TEST_F(SliderDragTest, PressesJumpOnlyOffTheCursorOrWhenJumpingIsAsked)
{
    // With a value of 0.5 the middle of a 20 px cursor is at y 50 and the cursor covers about 40
    // to 60. A press at 45 is therefore on it and one at 20 is off it.
    struct Case
    {
        const char* mName;
        SliderStyle mStyle;
        int mCursorSize;
        bool mDoesNotJump;
        float mPressY;
        float mExpected;
    };
    // The value is 0.5; a 100 px high slider; a press at y gives 1 - y / 100.
    const Case cases[] = {
        {"on the cursor", kVerticalFader, 20, true, 45, 0.5f},
        {"off the cursor", kVerticalFader, 20, true, 20, 0.8f},
        {"no cursor size never jumps", kVerticalFader, 0, true, 20, 0.5f},
        {"asked to jump, on the cursor", kVerticalFader, 20, false, 45, 0.55f},
        {"asked to jump without cursor size", kVerticalBar, 0, false, 20, 0.8f},
        {"an icon jumps too", kDraggableIcon, 0, false, 90, 0.1f},
        {"a knob never jumps", kRotaryKnob, 20, false, 20, 0.5f},
        {"a draggable text never jumps", kDraggableText, 20, false, 20, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Restored for each case, because a press that jumps leaves another value behind.
        mModel.WriteFromOutside(kParam, 0.5f);
        SliderAttribute attribute = Style(test.mStyle);
        attribute.mFaderCursorSize = test.mCursorSize;
        auto slider = Make(attribute);
        EXPECT_TRUE(slider->IsPressOnCursorDoesNotJump()) << "the default";
        slider->SetPressOnCursorDoesNotJump(test.mDoesNotJump);
        Press(*slider, 20, test.mPressY);
        // Read before the release: the jump belongs to the press itself and needs no drag.
        EXPECT_NEAR(mModel.Value(kParam), test.mExpected, kSliderDragTolerance);
        Release(*slider, 20, test.mPressY);
    }
}

TEST_F(SliderDragTest, TheCursorSizeScalesWithTheHeight)
{
    mModel.WriteFromOutside(kParam, 0.5f);
    SliderAttribute attribute = Style(kVerticalFader);
    attribute.mFaderCursorSize = 20;
    auto slider = Make(attribute);
    // Resized after Make, so the 20 px given for the first height must be scaled by the slider, 20
    // x 200 / 100 = 40.
    slider->setSize(40, 200);
    // 40 px of cursor on 200 px: a press 15 px off the middle stays on it.
    Press(*slider, 20, 115);
    // Without the scaling the cursor would end 10 px from the middle, the press would miss it and
    // the value would jump to 1 - 115 / 200 = 0.425.
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.5f);
    Release(*slider, 20, 115);
}

// Writes the drags it hears.
class DragListener : public DeclarativeUI::ISmartComponentListener
{
public:
    DragListener() : ISmartComponentListener("drags") {}
    void onSmartComponentClicked(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("clicked");
    }
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent*, const juce::MouseEvent&) override
    {
        mLines.push_back("drag");
    }
    // One entry per call in the order of the calls, so a comparison with a list checks order and
    // number at once.
    Lines mLines;
};

TEST_F(SliderDragTest, ASuspendedDragMovesNothingButIsHeard)
{
    mModel.WriteFromOutside(kParam, 0.25f);
    auto slider = Make({});
    DragListener listener;
    slider->AddListener(&listener);
    EXPECT_FALSE(slider->IsDragSuspended());
    slider->SetDragSuspended(true);
    // The press still counts while the drag is suspended: it records the start from which the drag
    // after the resume is measured.
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -125);
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.25f);
    EXPECT_TRUE(DragLogLines().empty());
    EXPECT_EQ(listener.mLines, (Lines{"clicked", "drag"})) << "the click is heard at the press";

    slider->SetDragSuspended(false);
    // No second press comes before this drag. It lands on 0.25 + 125 / 250 = 0.75, so the travel
    // made while suspended is caught up as soon as dragging is allowed again.
    DragBy(*slider, 20, 50, 0, -125);
    EXPECT_NEAR(mModel.Value(kParam), 0.75f, kSliderDragTolerance);
    // Must stop the test on a wrong count, since the message of the next check reads front() of
    // the same list.
    ASSERT_EQ(DragLogLines().size(), 1u);
    EXPECT_EQ(Quindel::Testing::LinesMatching(DragLogLines(), {"| gui_event ",
                                                               "Slider::MouseDrag mGuiOldValueNormalized=0.25 - "
                                                               "mParamFloatValue=0.75",
                                                               "\n[LOG] ## sensitivity = 250",
                                                               "\n[LOG] ## mouseDiff = 0.5", "\n[LOG] ## offset = 125"})
                  .size(),
              1u)
        << DragLogLines().front();
    // The listener is declared after the slider and so destroyed before it; removing it keeps the
    // slider from holding the address of a dead object.
    slider->RemoveListener(&listener);
}

TEST_F(SliderDragTest, TheMidiLearnDisplayTakesThePressAndTheDrag)
{
    mModel.WriteFromOutside(kParam, 0.25f);
    auto slider = Make({});
    slider->InitMidiAssignables(&ParameterEnvironment::MidiManager(), slider.get());
    slider->GetMidiAssignable(kParam).SetLearnDisplay(true);
    ASSERT_TRUE(slider->GetMidiAssignable(kParam).IsMidiDisplayActive());
    DragListener listener;
    slider->AddListener(&listener);
    // Emptied after the learn display is on, leaving just what the four mouse calls below cause.
    mModel.ClearJournal();
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -125);
    Release(*slider, 20, -75);
    DoubleClick(*slider);
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.25f);
    // The press is passed on as a mousedown entry inside a begin and end pair, with no set entry.
    // The double-click adds nothing, so the learn display keeps the reset away too.
    EXPECT_EQ(mModel.Journal(), (Lines{"begin 1", "mousedown 1 left", "end 1"}));
    EXPECT_EQ(listener.mLines, Lines{"drag"}) << "no click, but the drag is heard";
    slider->RemoveListener(&listener);
    // The slider was linked to the MIDI manager above, so it goes before the singleton is killed.
    // Killing it keeps the manager's state out of later tests.
    slider.reset();
    CSingleton<BasicMidiAssignmentManager>::Kill();
}

TEST_F(SliderDragTest, DisabledSlidersIgnoreTheMouse)
{
    mModel.WriteFromOutside(kParam, 0.25f);
    auto slider = Make({});
    slider->setEnabled(false);
    mModel.ClearJournal();
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -125);
    Release(*slider, 20, -75);
    // The helpers call the mouse handlers directly, so the silence comes from the slider itself.
    // Not even a begin is sent, which would otherwise open a gesture for a value that cannot move.
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(SliderDragTest, DoubleClickResetsToTheDefaultValue)
{
    mModel.Parameter(kParam).mDefault = 0.3f;
    for (const bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse);
        // Written again in each round, as the double-click of the round before left 0.3.
        mModel.WriteFromOutside(kParam, 0.9f);
        SliderAttribute attribute;
        attribute.mReverse = reverse;
        auto slider = Make(attribute);
        EXPECT_NEAR(slider->GetPosition(), reverse ? 0.1f : 0.9f, kSliderDragTolerance);
        DoubleClick(*slider);
        // The default is a parameter value, not a position: mirroring it for the reversed slider
        // would write 0.7.
        EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.3f) << "the default value, not its mirror";
    }
    mModel.WriteFromOutside(kParam, 0.9f);
    mModel.Parameter(kParam).mResettable = false;
    auto slider = Make({});
    DoubleClick(*slider);
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.9f) << "not resettable";
}

TEST_F(SliderDragTest, AReversedSliderMovesTheValueTheOtherWay)
{
    mModel.WriteFromOutside(kParam, 0.8f);
    SliderAttribute attribute;
    attribute.mReverse = true;
    auto slider = Make(attribute);
    // The drag works on the position and mirrors the result: 1 - 0.8 = 0.2, plus 125 / 250 gives
    // 0.7, and 1 - 0.7 = 0.3 is written.
    EXPECT_NEAR(slider->GetPosition(), 0.2f, kSliderDragTolerance);
    Press(*slider, 20, 50);
    DragBy(*slider, 20, 50, 0, -125);
    EXPECT_NEAR(mModel.Value(kParam), 0.3f, kSliderDragTolerance) << "position 0.7";
}

TEST_F(SliderDragTest, SavedValuesComeBackAndDamagedOnesChangeNothing)
{
    mModel.WriteFromOutside(kParam, 0.125f);
    auto slider = Make({});
    std::map<std::string, std::string> properties = slider->GetProperties();
    // Saved as text with six decimals. 0.125 is exact in binary and in this text, so the value
    // read back can be compared without a wider tolerance.
    EXPECT_EQ(properties.at("slidervalue"), "0.125000");
    EXPECT_EQ(properties.at("name"), "s");

    mModel.WriteFromOutside(kParam, 0.5f);
    EXPECT_TRUE(slider->SetProperties(properties));
    EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.125f);
    // Restoring is a plain silent set: a gesture around it would have left an end entry last.
    EXPECT_EQ(mModel.Journal().back(), "set 1 0.125 silent");

    // Standard number parsers accept "nan" and "inf", so a successful parse is not enough; the
    // number must also be finite before it is written.
    for (const char* damaged : {"", "abc", "-", "nan", "inf", "-inf", "Infinity"})
    {
        properties["slidervalue"] = damaged;
        EXPECT_FALSE(slider->SetProperties(properties)) << damaged;
        EXPECT_FLOAT_EQ(mModel.Value(kParam), 0.125f) << damaged;
    }
    // A missing entry is refused like an unreadable one, through the return value and not by an
    // exception.
    properties.erase("slidervalue");
    EXPECT_FALSE(slider->SetProperties(properties));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
