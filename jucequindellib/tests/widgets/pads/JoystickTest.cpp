// The joystick: the frame its two values choose, the file name's frame
// count, relative drags with their fine mode, the double click, the MIDI
// display taking the mouse and the per-axis texts.
#include "MouseEvents.h"
#include "Painting.h"
#include "PngFixtures.h"
#include "WidgetBuild.h"

#include "TestSupport/LogCapture.h"
#include "widgets/pads/Joystick.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
// Make and the expected journal lines spell these ids out as 11 and 12, so a change here has to be
// made there too.
constexpr int kJoystickX = 11;
constexpr int kJoystickY = 12;
constexpr float kTolerance = 1e-4f;
const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
// Ctrl with the left button drags in the same fine mode as the right button alone; on a double
// click it makes the joystick keep its values.
const juce::ModifierKeys kLeftCtrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys kLeftShift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);

// A 40 x 40 joystick "j" bound to 11 (across) and 12 (up) in a fresh tree.
class JoystickTest : public WidgetBuildTest
{
protected:
    // The gui_event threshold must let debug entries through, because the drag log test reads what
    // MouseDrag writes there.
    JoystickTest()
    {
        Quindel::Testing::SetLogThresholds(mWidgets.mEnvironment.mTemp,
                                           "gui debug\ndescription debug\ngui_event debug\n");
    }

    // The attributes go into the opening tag, so one helper serves plain, image, rotate and
    // mapping cases. Each call starts the tree over; take the new reference and drop the one from
    // an earlier call.
    Joystick& Make(const std::string& attributes = "")
    {
        StartOver();
        EXPECT_TRUE(Build(R"(<joystick title="j" x="0" y="0" w="40" h="40" )" + attributes +
                          R"(><multiple_params param="11"/><multiple_params param="12"/></joystick>)"))
            << ErrorMessage();
        return Get<Joystick>("j");
    }

    // A strip of 10 x 10 frames, cut into its frame files by a first build.
    void WriteJoystickStrip(const std::string& path, int frames)
    {
        WriteStrip(mWidgets.PathOf(path), frames, 10, 10);
        Make("image=\"" + path + "\"");
    }

    // Works before and after Make: a joystick that is already built follows the new values.
    void SetValues(float x, float y)
    {
        mModel.WriteFromOutside(kJoystickX, x);
        mModel.WriteFromOutside(kJoystickY, y);
    }

    // Clearing the journal first leaves only the drag's own entries in it. The press is at the
    // centre of the 40 x 40 joystick, and a positive y in the travel means down.
    void Drag(Joystick& joystick, juce::Point<float> by, juce::ModifierKeys modifiers = kLeft)
    {
        mModel.ClearJournal();
        DragThrough(joystick, {20.0f, 20.0f}, {juce::Point<float>(20.0f, 20.0f) + by}, modifiers);
    }
};

TEST_F(JoystickTest, BothValuesChooseTheFrameOfASquareGrid)
{
    struct Case
    {
        bool mRotate;
        float mX;
        float mY;
        int mFrame;
    };
    // The 49 frames form a 7 x 7 grid counted from 1. Unturned, the frame is row * 7 + column + 1
    // with row 0 at the top, so the values 0, 0 mean row 6, column 0 and frame 43. Turned, 0, 0 is
    // the middle of the left edge: row 3, column 0, frame 22.
    const Case cases[] = {
        // Plain: left to right, then top to bottom.
        {false, 0.0f, 1.0f, 1},
        {false, 1.0f, 1.0f, 7},
        {false, 0.0f, 0.0f, 43},
        {false, 1.0f, 0.0f, 49},
        {false, 0.5f, 0.5f, 25},
        {false, -2.0f, 3.0f, 1}, // outside 0 ... 1: clamped
        // Turned: the corners of the values show the middles of the grid's edges.
        {true, 0.0f, 0.0f, 22},
        {true, 1.0f, 1.0f, 28},
        {true, 1.0f, 0.0f, 4},
        {true, 0.0f, 1.0f, 46},
        {true, 0.5f, 0.5f, 25},
    };
    WriteJoystickStrip("img/joy_49.png", 49);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mRotate) + ": " + std::to_string(test.mX) + ", " + std::to_string(test.mY));
        // The joystick is built at the centre and gets the case's values afterwards, so the frame
        // has to follow a change and not just the state at build time.
        SetValues(0.5f, 0.5f);
        Joystick& joystick =
            Make(std::string("image=\"img/joy_49.png\" rotate=\"") + (test.mRotate ? "1" : "0") + "\"");
        ASSERT_EQ(joystick.GetFrameCount(), 49);
        SetValues(test.mX, test.mY);
        EXPECT_EQ(joystick.GetFrameIndex(), test.mFrame);
        // The painted pixel is checked besides the index, which shows that the chosen frame is
        // also the one drawn.
        EXPECT_EQ(BandOfColour(PaintContent(joystick).getPixelAt(20, 20), 49), test.mFrame);
    }
}

TEST_F(JoystickTest, TheFrameCountComesFromTheFileNameElseFromImageNb)
{
    struct Case
    {
        const char* mFile;
        int mFrames;
        const char* mAttributes;
        int mCount;
        // The frame of the bottom-right stick.
        int mLastFrame;
    };
    // A number at the end of the file name wins over image-nb, as joy_16 with image-nb 9 shows.
    // Without a usable number, as in joy.png, joy_big.png or a number too large for int, image-nb
    // decides.
    const Case cases[] = {
        {"img/joy_49.png", 49, "", 49, 49},
        {"img/joy_50.png", 50, "", 50, 49}, // still 7 x 7: frame 50 is never shown
        {"img/joy_16.png", 16, "image-nb=\"9\"", 16, 16},
        {"img/joy.png", 9, "image-nb=\"9\"", 9, 9},
        {"img/joy_big.png", 4, "image-nb=\"4\"", 4, 4},
        {"img/joy_99999999999.png", 4, "image-nb=\"4\"", 4, 4}, // beyond int: not a count
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mFile);
        WriteStrip(mWidgets.PathOf(test.mFile), test.mFrames, 10, 10);
        // Across at 1 and up at 0 is the bottom-right corner, so the index is the side of the grid
        // squared: 16 frames give 4 x 4 and frame 16, while 50 give 7 x 7 and frame 49.
        SetValues(1.0f, 0.0f);
        Joystick& joystick = Make(std::string("image=\"") + test.mFile + "\" " + test.mAttributes);
        EXPECT_EQ(joystick.GetFrameCount(), test.mCount);
        EXPECT_EQ(joystick.GetFrameIndex(), test.mLastFrame);
    }
}

TEST_F(JoystickTest, AJoystickWithoutSizeTakesTheSizeOfAFrame)
{
    WriteJoystickStrip("img/joy_4.png", 4);
    Joystick& joystick = Make("image=\"img/joy_4.png\"");
    // Make builds at 40 x 40, so the size is taken away first. A side of 0 counts as missing and
    // is filled from the 10 x 10 frame, each side on its own.
    joystick.setSize(0, 0);
    joystick.SetSizeFromImage(Joystick::kImageKey);
    EXPECT_EQ(joystick.getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
    joystick.setSize(30, 0);
    joystick.SetSizeFromImage(Joystick::kImageKey);
    EXPECT_EQ(joystick.getBounds(), juce::Rectangle<int>(0, 0, 30, 10)) << "a width it has stays";
    Joystick& bare = Make();
    bare.setSize(0, 0);
    bare.SetSizeFromImage(Joystick::kImageKey);
    EXPECT_EQ(bare.getBounds(), juce::Rectangle<int>(0, 0, 0, 0)) << "no image, no size";
}

TEST_F(JoystickTest, BadDescriptionsFailTheBuild)
{
    // This name holds no frame count, which is what makes image-nb required in the first two
    // cases.
    WriteStrip(mWidgets.PathOf("img/plain.png"), 4, 10, 10);
    const std::pair<const char*, const char*> cases[] = {
        {R"(image="img/plain.png")", "Attribute (image-nb) required not defined"},
        {R"(image="img/plain.png" image-nb="four")",
         "Invalid integer for attribute image-nb in node joystick: \"four\" (invalid stoi argument)"},
        {R"(image="img/none_4.png")", "Can't find image img/none_4.png for joystick j"},
        {R"(mapping="linear" mapping-min="0")", "Attribute (mapping-max) required not defined"},
        {"mapping=\"nothing(3)\" mapping-min=\"0\" mapping-max=\"1\"", ""},
        {R"(rotate="2")", "Invalid argument for attribute rotate in node joystick: required 0 or 1"},
    };
    for (const auto& [attributes, message] : cases)
    {
        SCOPED_TRACE(attributes);
        // Each case needs a fresh tree, so that neither the message nor a component of the case
        // before can satisfy the checks.
        StartOver();
        EXPECT_FALSE(Build(std::string(R"(<joystick title="j" x="0" y="0" w="40" h="40" )") + attributes +
                           R"(><multiple_params param="11"/><multiple_params param="12"/></joystick>)"));
        // The unknown mapping type only has to fail the build; its message is not compared.
        if (*message != '\0')
        {
            EXPECT_EQ(ErrorMessage(), message);
        }
        // A failed build must not leave a half-made joystick behind under its title.
        EXPECT_EQ(Component("j"), nullptr);
    }
    StartOver();
    EXPECT_FALSE(Build(R"(<joystick title="j" x="0" y="0" w="40" h="40" param="11"/>)"));
    EXPECT_EQ(ErrorMessage(), "Joystick j needs two parameters, got 1");
}

TEST_F(JoystickTest, DragsMoveBothValuesByTheTravelFromThePress)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mStart;
        juce::Point<float> mBy;
        juce::ModifierKeys mModifiers;
        juce::Point<float> mValues;
    };
    // A travel of 250 px covers the whole range, and fine mode divides it by 16: 250 / 250 / 16 =
    // 0.0625. Up is negative y on screen but raises the value. The diagonal case moves 75 / 250 =
    // 0.3 each way: 0.2 + 0.3 and 0.8 - 0.3 both give 0.5. Values past an end stop at 0 or 1.
    const Case cases[] = {
        {"250 px right", {0.0f, 0.0f}, {250.0f, 0.0f}, kLeft, {1.0f, 0.0f}},
        {"250 px right with ctrl", {0.0f, 0.0f}, {250.0f, 0.0f}, kLeftCtrl, {0.0625f, 0.0f}},
        {"250 px right with the right button", {0.0f, 0.0f}, {250.0f, 0.0f}, kRight, {0.0625f, 0.0f}},
        {"250 px up", {0.0f, 0.0f}, {0.0f, -250.0f}, kLeft, {0.0f, 1.0f}},
        {"not moved", {0.3f, 0.4f}, {0.0f, 0.0f}, kLeft, {0.3f, 0.4f}},
        {"down and left past the ends", {0.5f, 0.5f}, {-500.0f, 600.0f}, kLeft, {0.0f, 0.0f}},
        {"diagonally", {0.2f, 0.8f}, {75.0f, 75.0f}, kLeft, {0.5f, 0.5f}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        SetValues(test.mStart.x, test.mStart.y);
        Joystick& joystick = Make();
        Drag(joystick, test.mBy, test.mModifiers);
        EXPECT_NEAR(mModel.Value(kJoystickX), test.mValues.x, kTolerance);
        EXPECT_NEAR(mModel.Value(kJoystickY), test.mValues.y, kTolerance);
    }
    SetValues(0.0f, 0.0f);
    Joystick& joystick = Make();
    Drag(joystick, {125.0f, -250.0f});
    // The order matters: both edits begin before the first set and end after the last one, so a
    // host sees one gesture per parameter. The press itself is handed to 11 only.
    EXPECT_EQ(mModel.Journal(), (Lines{"begin 11", "begin 12", "mousedown 11 left", "set 11 0.5 notify",
                                       "set 12 1 notify", "end 11", "end 12"}))
        << "both values inside one edit of each, every move told";
}

TEST_F(JoystickTest, TurnedAxesMakeAStraightDragDiagonal)
{
    // The values start at 0.1 and 100 px are worth 0.4 on each axis, with no shortening for the
    // diagonal. The table holds the unclamped results: down gives 0.1 - 0.4 = -0.3 across.
    const std::pair<juce::Point<float>, juce::Point<float>> cases[] = {
        {{100.0f, 0.0f}, {0.5f, 0.5f}},  // right: both up
        {{0.0f, 100.0f}, {-0.3f, 0.5f}}, // down: the vertical value up, the horizontal down
    };
    for (const auto& [by, values] : cases)
    {
        SCOPED_TRACE(by.toString());
        SetValues(0.1f, 0.1f);
        Joystick& joystick = Make("rotate=\"1\"");
        Drag(joystick, by);
        // The joystick stops at 0, so the table's -0.3 is raised to 0 before comparing.
        EXPECT_NEAR(mModel.Value(kJoystickX), std::max(values.x, 0.0f), 1e-3f);
        EXPECT_NEAR(mModel.Value(kJoystickY), values.y, 1e-3f);
    }
}

TEST_F(JoystickTest, ShiftHandsThePressToTheVerticalParameter)
{
    Joystick& joystick = Make();
    // A drag without travel is enough, as only the press is of interest. Entry 2 follows the two
    // begin lines.
    Drag(joystick, {0.0f, 0.0f}, kLeftShift);
    EXPECT_EQ(mModel.Journal().at(2), "mousedown 12 left");
    Drag(joystick, {0.0f, 0.0f}, kRight);
    EXPECT_EQ(mModel.Journal().at(2), "mousedown 11 right");
}

TEST_F(JoystickTest, EachDragStepLogsBothAxes)
{
    SetValues(0.0f, 0.25f);
    Joystick& joystick = Make();
    // Across goes from 0 by 125 / 250 to 0.5. The 25 px down count as offset -25, so up goes from
    // 0.25 by -0.1 to 0.15.
    Drag(joystick, {125.0f, 25.0f});
    const Lines lines = Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"Joystick::MouseDrag"});
    // One step writes one entry per axis, across first. The detail lines belong to the same entry,
    // which is why the patterns contain line breaks.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Quindel::Testing::LinesMatching({lines[0]}, {"| gui_event ",
                                                           "Joystick::MouseDrag mGuiOldValueNormalizedX=0 - "
                                                           "mParamFloatValue=0.5",
                                                           "\n[LOG] ## sensitivity = 250",
                                                           "\n[LOG] ## mouseDiffX = 0.5", "\n[LOG] ## offsetX = 125"})
                  .size(),
              1u)
        << lines[0];
    EXPECT_EQ(Quindel::Testing::LinesMatching({lines[1]}, {"Joystick::MouseDrag mGuiOldValueNormalizedY=0.25 - "
                                                           "mParamFloatValue=0.15",
                                                           "\n[LOG] ## sensitivity = 250",
                                                           "\n[LOG] ## mouseDiffY = -0.1", "\n[LOG] ## offsetY = -25"})
                  .size(),
              1u)
        << lines[1];
}

TEST_F(JoystickTest, ADoubleClickSetsHalfTheDefaults)
{
    struct Case
    {
        const char* mName;
        juce::ModifierKeys mModifiers;
        bool mVerticalResettable;
        Lines mJournal;
    };
    // Half of the defaults 0.8 and 0.4 is 0.4 and 0.2. With ctrl the current values 0.3 and 0.9
    // are written back silently. If one parameter cannot be reset, neither is touched, not even
    // the resettable one.
    const Case cases[] = {
        {"plain", kLeft, true, {"set 11 0.4 notify", "set 12 0.2 notify"}},
        {"ctrl keeps the values", kLeftCtrl, true, {"set 11 0.3 silent", "set 12 0.9 silent"}},
        {"one parameter not resettable", kLeft, false, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        RecordedParameter across;
        across.mDefault = 0.8f;
        RecordedParameter up;
        up.mDefault = 0.4f;
        up.mResettable = test.mVerticalResettable;
        // Both are declared anew for each case, so that the resettable flag of one case does not
        // reach the next.
        mModel.Declare(kJoystickX, across);
        mModel.Declare(kJoystickY, up);
        SetValues(0.3f, 0.9f);
        Joystick& joystick = Make();
        // Only the double click may show up in the journal, not the setup before it.
        mModel.ClearJournal();
        joystick.mouseDoubleClick(MouseEventMaker(joystick, 5.0f, 5.0f).Modifiers(test.mModifiers).Clicks(2));
        EXPECT_EQ(mModel.Journal(), test.mJournal);
    }
}

TEST_F(JoystickTest, TheMidiDisplayAndTheDisabledStateTakeTheMouse)
{
    // A disabled joystick still answers the double click, as the sliders do.
    struct Case
    {
        const char* mName;
        bool mMidiDisplay;
        Lines mJournal;
    };
    // Under the MIDI display the press still reaches the parameter inside an open edit, but no set
    // follows. A disabled joystick does not even begin an edit.
    const Case cases[] = {
        {"MIDI display", true, {"begin 11", "begin 12", "mousedown 11 left", "end 11", "end 12"}},
        {"disabled", false, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        SetValues(0.5f, 0.5f);
        Joystick& joystick = Make();
        // The display is switched on for the across parameter alone, yet it holds both values
        // still.
        if (test.mMidiDisplay)
            joystick.GetMidiAssignable(kJoystickX).SetLearnDisplay(true);
        else
            joystick.setEnabled(false);
        // In normal use this drag would take both values from 0.5 to 0.9, so unchanged values
        // prove that it was ignored.
        Drag(joystick, {100.0f, -100.0f});
        // Sent only under the MIDI display, where it must add nothing to the journal; a disabled
        // joystick would answer it.
        if (test.mMidiDisplay)
            joystick.mouseDoubleClick(MouseEventMaker(joystick, 5.0f, 5.0f).Clicks(2));
        EXPECT_EQ(mModel.Journal(), test.mJournal);
        EXPECT_EQ(mModel.Value(kJoystickX), 0.5f);
        EXPECT_EQ(mModel.Value(kJoystickY), 0.5f);
    }
}

TEST_F(JoystickTest, TheMidiDisplayTintsTheFrame)
{
    WriteJoystickStrip("img/joy_4.png", 4);
    // Across 0 and up 1 is the top-left corner, which is frame 1 of the 2 x 2 grid.
    SetValues(0.0f, 1.0f);
    Joystick& joystick = Make("image=\"img/joy_4.png\"");
    ASSERT_EQ(BandOfColour(PaintContent(joystick).getPixelAt(20, 20), 4), 1);
    joystick.GetMidiAssignable(kJoystickX).SetLearnDisplay(true);
    // Frames count from 1, so 0 says that the tinted pixel no longer matches the colour of any
    // frame.
    EXPECT_EQ(BandOfColour(PaintContent(joystick).getPixelAt(20, 20), 4), 0);
}

TEST_F(JoystickTest, EachAxisFormatsItsValueThroughItsMapping)
{
    RecordedParameter across;
    // The two mappings differ in range and precision, so a mix-up of the axes would show: 0.5
    // across reads 50.0, and 0.25 up reads -1 + 0.25 * 2 = -0.50.
    across.mMapping = MappingTools::Mapping(0.0f, 100.0f, "linear", 1);
    RecordedParameter up;
    up.mMapping = MappingTools::Mapping(-1.0f, 1.0f, "linear", 2);
    mModel.Declare(kJoystickX, across);
    mModel.Declare(kJoystickY, up);
    SetValues(0.5f, 0.25f);
    struct Case
    {
        const char* mAttributes;
        Lines mTexts;
    };
    // A range in the description replaces the mappings of both parameters, so 0.25 up reads 2.50.
    // A precision alone changes the decimals and keeps each range. Index 7 is no axis and gives
    // zero, with the decimals of the across axis.
    const Case cases[] = {
        {"", {"50.0", "-0.50", "0.0"}},
        {R"(mapping-min="0" mapping-max="10" mapping-precision="2")", {"5.00", "2.50", "0.00"}},
        {R"(mapping-precision="3")", {"50.000", "-0.500", "0.000"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mAttributes);
        Joystick& joystick = Make(test.mAttributes);
        EXPECT_EQ((Lines{joystick.FormatValue(0), joystick.FormatValue(1), joystick.FormatValue(7)}), test.mTexts);
    }
    Joystick& joystick = Make();
    // A mapping set at run time also applies to both axes: 10 + 0.5 * 10 = 15.0 and 10 + 0.25 * 10
    // = 12.5.
    joystick.SetMapping(10.0f, 20.0f, 1, "linear");
    EXPECT_EQ((Lines{joystick.FormatValue(0), joystick.FormatValue(1)}), (Lines{"15.0", "12.5"}));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
