// The step sequencer's parameter layout, mouse editing, tools and drawing.
#include "widgets/sequencer/StepSequencer.h"

#include "ButtonTestSupport.h"
#include "LookAndFeelTestSupport.h"
#include "MouseEvents.h"
#include "Painting.h"
#include "RecordingParameterModel.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// Builds an eight-step sequencer from XML and checks how parameter values become levels, flags and
// positions, how mouse edits become parameter calls, and what is painted. The constants below give
// the parameter layout that Load, the outside writes and the expected calls share. Values go in
// through WriteFromOutside, and edits come back through the journal, which Load empties after the
// build. For the paint tests, Paint loads a new sequencer, writes a fixed set of values and then
// lays the test's own mExtra over them.
constexpr int kSteps = 8;
// The ids of the groups: levels 0..7, position 8, joined 9..16, accents
// 17..24, length 25.
constexpr std::int32_t kPosition = kSteps;
constexpr std::int32_t kJoined = kSteps + 1;
constexpr std::int32_t kAccent = 2 * kSteps + 1;
constexpr std::int32_t kLength = 3 * kSteps + 1;

std::string SequencerParameters(int count)
{
    std::string children;
    for (int id = 0; id < count; ++id)
        children += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    return children;
}

// 400 × 200: a margin of 16, steps 48 wide, the top band 28 and the header
// 20 high; the step area is 172 high with its centre at y 114.
class StepSequencerTest : public ::testing::Test
{
protected:
    StepSequencerTest() { mWidgets.mContext.mGenerator = &mModel; }

    // The two counts are separate so that a test can ask for a mismatch. The colours all differ,
    // so a painted pixel tells which attribute it came from.
    std::unique_ptr<StepSequencer> Build(int steps, int parameters)
    {
        const ParsedXml xml(
            "<step-sequencer max-step=\"" + std::to_string(steps) +
            "\" off-color=\"FFFF0000\" accent-color=\"FF00FF00\" current-color=\"FF0000FF\" "
            "step-bg-color=\"FF404040\" length-over-color=\"FFFFFF00\" current-text-color=\"FFFFFFFF\">" +
            SequencerParameters(parameters) + "</step-sequencer>");
        return StepSequencer::Create(*xml.Root(), "seq", nullptr, mWidgets.mContext);
    }

    StepSequencer& Load()
    {
        // Three groups of eight plus the position and the length make 26 parameters, ids 0 to 25.
        mSequencer = Build(kSteps, 3 * kSteps + 2);
        mSequencer->setBounds(0, 0, 400, 200);
        mSequencer->ResizeChildren();
        mModel.ClearJournal();
        return *mSequencer;
    }

    // The x of a step's column and the y of a level.
    static float StepX(int step) { return 16.0f + 48.0f * static_cast<float>(step) + 10.0f; }
    // The y runs against the level: 1 is at y 28, 0 at y 200, and 0.75 at 28 + 172 × 0.25 = 71.
    static float LevelY(float level) { return 28.0f + 172.0f * (1.0f - level); }
    void Press(float x, float y) { mSequencer->mouseDown(MouseEventMaker(*mSequencer, x, y)); }
    void Drag(float x, float y) { mSequencer->mouseDrag(MouseEventMaker(*mSequencer, x, y).Dragged()); }
    void Release(float x, float y) { mSequencer->mouseUp(MouseEventMaker(*mSequencer, x, y)); }

    std::vector<std::string> SetCalls() const
    {
        std::vector<std::string> sets;
        for (const std::string& call : mModel.Journal())
            if (StartsWith(call, "set "))
                sets.push_back(call);
        return sets;
    }

    WidgetEnvironment mWidgets;
    RecordingParameterModel mModel;
    std::unique_ptr<StepSequencer> mSequencer;
};

TEST_F(StepSequencerTest, TooFewStepsOrParametersDoNotBuild)
{
    // Five parameters are enough for one step (3 × 1 + 2), so the step count alone is at fault.
    // Two steps need eight, and with seven the last one, the length, is lacking.
    const std::string steps = ThrownText([this] { Build(1, 5); });
    EXPECT_TRUE(StartsWith(steps, "Invalid number of steps, must be at least 2 (max-step ")) << steps;
    const std::string parameters = ThrownText([this] { Build(2, 7); });
    EXPECT_TRUE(StartsWith(parameters, "Invalid number of parameters, missing lenght param(")) << parameters;
    EXPECT_EQ(ThrownText([this] { Build(2, 8); }), "no exception");
}

TEST_F(StepSequencerTest, AbsentColoursAreTransparentBlack)
{
    // The step count 4x is read as 4, the text after the digits being dropped. The element has no
    // parameters, as only its attributes are read here.
    const ParsedXml xml("<step-sequencer max-step=\"4x\" accent-color=\"FF112233\"/>");
    const StepSequencerAttributes attributes =
        StepSequencer::GetStepSequencerAttributes(*xml.Root(), mWidgets.mContext);
    EXPECT_EQ(attributes.mMaxStep, 4);
    EXPECT_EQ(attributes.mAccentColour, juce::Colour(0xFF112233));
    for (const juce::Colour colour :
         {attributes.mOffColour, attributes.mCurrentColour, attributes.mStepBackgroundColour, attributes.mLengthColour,
          attributes.mCurrentTextColour})
        EXPECT_EQ(colour.getARGB(), 0u);
}

TEST_F(StepSequencerTest, FlagsStepsAndLengthComeFromTheirParameters)
{
    StepSequencer& sequencer = Load();
    struct Case
    {
        float mValue;
        int mStep;
        int mFlag;
    };
    // A step is the value × 8 rounded down and held at 7: 0.49 gives 3.92, so 3, while 1.0 gives 8
    // and stays at 7. A flag is on from 0.5 up. A level is kept as it came, even 1.7.
    const Case cases[] = {{0.0f, 0, 0}, {0.49f, 3, 0}, {0.5f, 4, 1}, {0.99f, 7, 1}, {1.0f, 7, 1}, {1.7f, 7, 1}};
    for (const Case& test : cases)
    {
        mModel.WriteFromOutside(kPosition, test.mValue);
        mModel.WriteFromOutside(kLength, test.mValue);
        mModel.WriteFromOutside(kJoined + 2, test.mValue);
        mModel.WriteFromOutside(kAccent + 7, test.mValue);
        mModel.WriteFromOutside(5, test.mValue);
        EXPECT_EQ(sequencer.GetCurrentStep(), test.mStep) << test.mValue;
        EXPECT_EQ(sequencer.GetLastStep(), test.mStep) << test.mValue;
        EXPECT_EQ(sequencer.GetJoinedFlags()[2], test.mFlag) << test.mValue;
        EXPECT_EQ(sequencer.GetAccentFlags()[7], test.mFlag) << test.mValue;
        EXPECT_FLOAT_EQ(sequencer.GetLevels()[5], test.mValue);
        EXPECT_EQ(sequencer.GetJoinedFlags()[3] + sequencer.GetAccentFlags()[6], 0) << "the neighbours stay";
    }
}

TEST_F(StepSequencerTest, APressInTheMarginOrTheTopBandOpensNoEdit)
{
    Load();
    for (const auto& [x, y] : {std::pair<float, float>{10.0f, 100.0f}, {100.0f, 20.0f}})
    {
        // The press alone decides: its x is under 16 or its y under 28, so the later drag over
        // step 3 is ignored and not even a begin is recorded.
        Press(x, y);
        Drag(StepX(3), LevelY(0.75f));
        Release(StepX(3), LevelY(0.75f));
        EXPECT_TRUE(mModel.Journal().empty()) << x << ", " << y;
    }
}

TEST_F(StepSequencerTest, DrawingSetsTheStepsUnderTheMouseInOneEdit)
{
    Load();
    Press(StepX(2), LevelY(0.75f));
    Drag(StepX(3), LevelY(0.25f));
    // y 500 lies below the step area, which ends at 200, so the level is held at 0.
    Drag(StepX(3), 500.0f);
    Release(StepX(3), 500.0f);
    std::vector<std::string> expected;
    // The press opens the edit on all eight levels and the release closes it on all eight,
    // although only steps 2 and 3 are written. The release adds no write of its own.
    for (int step = 0; step < kSteps; ++step)
        expected.push_back("begin " + std::to_string(step));
    expected.insert(expected.end(), {"set 2 0.75 notify", "set 3 0.25 notify", "set 3 0 notify"});
    for (int step = 0; step < kSteps; ++step)
        expected.push_back("end " + std::to_string(step));
    EXPECT_EQ(mModel.Journal(), expected);
    EXPECT_FLOAT_EQ(mSequencer->GetLevels()[2], 0.75f) << "the view follows at once";
}

TEST_F(StepSequencerTest, ALineRunsStraightBetweenThePressAndTheMouse)
{
    StepSequencer& sequencer = Load();
    for (int step = 0; step < kSteps; ++step)
        mModel.WriteFromOutside(step, 0.5f);
    CallSlot(sequencer, StepSequencer::kSelectToolSlot, static_cast<int>(StepSequencer::kLine));
    Press(StepX(7), LevelY(1.0f));
    Drag(StepX(2), LevelY(0.0f));
    Release(StepX(2), LevelY(0.0f));
    // The line runs from step 7 at 1 back to step 2 at 0, five steps apart, so each step to the
    // left loses 0.2: step 6 gets 0.8 and step 3 gets 0.2. Steps 0 and 1 are not crossed and keep
    // their 0.5.
    const float expected[kSteps] = {0.5f, 0.5f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int step = 0; step < kSteps; ++step)
        EXPECT_NEAR(mModel.Value(step), expected[step], 1e-6f) << step;
}

TEST_F(StepSequencerTest, TheResetToolPutsStepsOnTheCentreLine)
{
    Load();
    mModel.WriteFromOutside(4, 0.9f);
    CallSlot(*mSequencer, StepSequencer::kSelectToolSlot, static_cast<int>(StepSequencer::kResetOne));
    // Only the column counts: a press at level 0.1 still writes 0.5.
    Press(StepX(4), LevelY(0.1f));
    Release(StepX(4), LevelY(0.1f));
    EXPECT_EQ(SetCalls(), std::vector<std::string>{"set 4 0.5 notify"});
}

TEST_F(StepSequencerTest, WholeRowToolsActAtOnceAndThenBlockTheMouse)
{
    StepSequencer& sequencer = Load();
    for (const int tool : {StepSequencer::kRandomiseAll, StepSequencer::kResetAll})
    {
        mModel.ClearJournal();
        // Selecting the tool does the work itself, without a mouse event: one SetValue for each
        // step, in step order, with no begin or end recorded around them.
        CallSlot(sequencer, StepSequencer::kSelectToolSlot, tool);
        ASSERT_EQ(mModel.mCalls.size(), static_cast<std::size_t>(kSteps)) << tool;
        for (int step = 0; step < kSteps; ++step)
        {
            const ParameterCall& call = mModel.mCalls[static_cast<std::size_t>(step)];
            EXPECT_EQ(call.mKind, ParameterCall::Kind::SetValue);
            EXPECT_EQ(call.mParamId, step);
            EXPECT_TRUE(call.mNotify);
            EXPECT_GE(call.mValue, 0.0f);
            EXPECT_LT(call.mValue, 1.0f);
            // The random levels can only be checked for their range, while the reset has one exact
            // result.
            if (tool == StepSequencer::kResetAll)
            {
                EXPECT_FLOAT_EQ(call.mValue, 0.5f);
            }
            EXPECT_FLOAT_EQ(sequencer.GetLevels()[static_cast<std::size_t>(step)], call.mValue);
        }
        mModel.ClearJournal();
        Press(StepX(1), LevelY(0.9f));
        Drag(StepX(5), LevelY(0.1f));
        Release(StepX(5), LevelY(0.1f));
        EXPECT_TRUE(SetCalls().empty()) << tool;
    }
}

// Colours: off red, accent lime, current blue, step background grey,
// length yellow. Levels: step 0 at 1, step 1 at 0.5, step 2 at 0, the others
// at 1; the length 0.5 ends the row at step 4 (index); the playing step is 7,
// past the length, so it is marked in the header only.
class StepSequencerPaintTest : public StepSequencerTest
{
protected:
    juce::Image Paint()
    {
        Load();
        for (int step = 0; step < kSteps; ++step)
            mModel.WriteFromOutside(step, step == 1 ? 0.5f : (step == 2 ? 0.0f : 1.0f));
        mModel.WriteFromOutside(kLength, 0.5f);
        // The middle of a step keeps clear of rounding at its edges: 0.9375 × 8 = 7.5, which is
        // step 7.
        mModel.WriteFromOutside(kPosition, 7.5f / 8.0f);
        // Written last, so that a test's own position or length wins over the two above.
        for (const auto& [id, value] : mExtra)
            mModel.WriteFromOutside(id, value);
        return PaintContent(*mSequencer);
    }

    static int Column(int step) { return static_cast<int>(StepX(step)); }

    std::vector<std::pair<std::int32_t, float>> mExtra;
    const juce::Colour kBackground{0xFF404040};
};

TEST_F(StepSequencerPaintTest, BarsRunFromTheCentreLineToTheirLevel)
{
    const juce::Image image = Paint();
    struct Case
    {
        int mStep;
        int mY;
        juce::Colour mColour;
    };
    // A bar grows from the centre up to y 28 for level 1 and down to y 200 for level 0; level 0.5
    // draws none. Step 4 is the last inside the length, so steps 5 and 7 show only the background
    // although their level is 1.
    const Case cases[] = {
        {0, 29, juce::Colours::red},  {0, 112, juce::Colours::red}, {0, 118, kBackground},
        {1, 60, kBackground},         {1, 150, kBackground},        {2, 100, kBackground},
        {2, 118, juce::Colours::red}, {2, 199, juce::Colours::red}, {4, 60, juce::Colours::red},
        {5, 60, kBackground},         {7, 60, kBackground},
    };
    for (const Case& test : cases)
        EXPECT_EQ(image.getPixelAt(Column(test.mStep), test.mY), test.mColour) << test.mStep << " at " << test.mY;
    EXPECT_EQ(image.getPixelAt(Column(1), 114), juce::Colours::blue) << "the centre line";
}

TEST_F(StepSequencerPaintTest, TheHeaderShowsTheLength)
{
    const juce::Image image = Paint();
    for (int step = 0; step < kSteps - 1; ++step)
        EXPECT_EQ(image.getPixelAt(Column(step), 10), step <= 4 ? juce::Colours::yellow : juce::Colours::red) << step;
    const juce::Colour playing = image.getPixelAt(Column(7), 10);
    EXPECT_GT(playing.getBlue(), 0xB0) << "the playing step's cell";
    EXPECT_LT(playing.getRed(), 0x50);
    // The cell begins at 16 + 48 × 7 = 352 and Column(7) is 362, so this is x 353, on its left
    // edge.
    EXPECT_EQ(image.getPixelAt(Column(7) - 9, 1), juce::Colours::blue) << "its outline";
    // The fifth cell ends at 16 + 48 × 5 = 256, so 255 is its last pixel, 253 lies inside the
    // outline and 258 in the next cell.
    EXPECT_EQ(image.getPixelAt(255, 10), juce::Colours::blue) << "the outline ends with the fifth cell";
    EXPECT_EQ(image.getPixelAt(253, 10), juce::Colours::yellow);
    EXPECT_EQ(image.getPixelAt(258, 10), juce::Colours::red);
}

TEST_F(StepSequencerPaintTest, AccentAndJoinedFlagsChangeTheBar)
{
    // x 64 is 16 + 48, where step 1 begins. It is empty without the flags, so the lime found there
    // afterwards comes from the bar of step 0 reaching over.
    EXPECT_EQ(ArgbAt(Paint(), 64, 60), 0u) << "the pixel between two columns";
    mExtra = {{kAccent + 0, 1.0f}, {kJoined + 0, 1.0f}};
    const juce::Image image = Paint();
    EXPECT_EQ(image.getPixelAt(Column(0), 60), juce::Colours::lime);
    EXPECT_EQ(image.getPixelAt(64, 60), juce::Colours::lime) << "a joined bar touches the next step";
}

TEST_F(StepSequencerPaintTest, ThePlayingStepIsMarkedWithATrailThatStartsAtTheMarginForTheFirstFiveSteps)
{
    mExtra = {{kPosition, 3.5f / 8.0f}};
    const juce::Image early = Paint();
    const juce::Colour bar = early.getPixelAt(Column(3), 60);
    EXPECT_GT(bar.getBlue(), 0xB0) << "the playing step's bar";
    EXPECT_LT(bar.getRed(), 0x50);
    EXPECT_EQ(early.getPixelAt(Column(3), 29), juce::Colours::blue) << "its outline";
    EXPECT_EQ(ArgbAt(early, 14, 60), 0u) << "the margin";
    EXPECT_NE(early.getPixelAt(Column(1), 60), kBackground) << "the trail over an empty column";
    // The length goes up to the last step because the usual one ends at step 4, and a playing step
    // past it would be marked in the header only.
    mExtra = {{kLength, 1.0f}, {kPosition, 6.5f / 8.0f}};
    const juce::Image late = Paint();
    // The bar of step 6 ends at 352: the trail starts five steps before it.
    EXPECT_EQ(late.getPixelAt(100, 60), kBackground);
    // 352 - 5 × 48 = 112, so x 100 lies before the trail and 120 within it. Steps 1 and 2, which
    // hold these two points, have no bar at y 60 that could hide the difference.
    EXPECT_NE(late.getPixelAt(120, 60), kBackground);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
