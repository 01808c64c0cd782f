// The envelope editor: picking, fine and reversed drags, the locked
// release level, the alternative release and a disabled editor.
#include "EnvelopeTestSupport.h"

#include "Painting.h"

#include "widgets/envelopes/EnvelopeEditor.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// Parameters 31 ... 41 at the positions 0 ... 10.
constexpr int kEnvelopeEditorFirst = 31;
// The tests name a position, the journal names an id: position 1 is "32" in its lines, and the
// release time and level at 7 and 8 are "38" and "39".
constexpr int Id(int position)
{
    return kEnvelopeEditorFirst + position;
}

const juce::ModifierKeys kLeft(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys kEnvelopeEditorLeftCtrl(juce::ModifierKeys::leftButtonModifier |
                                                 juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys kRight(juce::ModifierKeys::rightButtonModifier);

// The editor is 429 x 106, so that a pixel is a hundredth of a unit on
// both axes: unit x = px / 100 - 0.05, unit y = 1.03 - py / 100. Points:
// 1 (0, 0.5), 2 (0.5, 1), 3 (1, 0.6), 4 (1.5, 0.4), 5 (2.2, 0).
class EnvelopeEditorTest : public EnvelopeTest
{
protected:
    // Times are lengths and not places, so the x of a point is a sum: point 3 lies at 0.5 + 0.5 =
    // 1, and point 5 at 1.5 + 0.2 + 0.5 = 2.2, where 0.2 is the sustain width.
    EnvelopeEditorTest()
    {
        const float values[EnvelopeEditor::kPositionCount] = {0.5f, 0.5f, 1.0f, 0.5f, 0.6f, 0.5f,
                                                              0.4f, 0.5f, 0.0f, 1.0f, 0.0f};
        for (int position = 0; position < EnvelopeEditor::kPositionCount; ++position)
            mModel.WriteFromOutside(Id(position), values[position], false);
    }

    // The attributes are pasted directly behind the element name, so a caller has to begin them
    // with a space.
    std::unique_ptr<EnvelopeEditor> Make(const std::string& attributes = "")
    {
        std::vector<std::pair<int, std::string>> parameters;
        for (int position = 0; position < EnvelopeEditor::kPositionCount; ++position)
            parameters.emplace_back(Id(position), "");
        auto editor = Build<EnvelopeEditor>("<envelopeeditor" + attributes + ">" + MultipleParams(parameters) +
                                            "</envelopeeditor>");
        // The fixed size has to be set before a test uses Pixel, whose factor of 100 holds for 429
        // x 106 alone.
        editor->setSize(429, 106);
        editor->AddListener(&mListener);
        // The journal is emptied last, so that a test sees just the lines of its own gesture.
        mModel.ClearJournal();
        return editor;
    }

    // The pixel of a position in units.
    static juce::Point<float> Pixel(float x, float y) { return {(x + 0.05f) * 100.0f, (1.03f - y) * 100.0f}; }

    // The editors are locals of the tests and die before the fixture, so the listener outlives the
    // editors it is added to.
    MouseListener mListener;
};

TEST_F(EnvelopeEditorTest, ThePressPicksTheNearestPointWithinATenthOfAUnit)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mUnits;
        int mPicked;
    };
    // The cases lie on both sides of the limit of 0.1: 0.09 is picked and 0.11 is not. The middle
    // between points 2 and 3 is about 0.32 away from either.
    const Case cases[] = {
        {"on point 3", {1.0f, 0.6f}, 3},
        {"0.09 right of point 4", {1.59f, 0.4f}, 4},
        {"0.09 below point 1", {0.0f, 0.41f}, 1},
        {"0.11 left of point 5", {2.09f, 0.0f}, -1},
        {"between points 2 and 3", {0.75f, 0.8f}, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        auto editor = Make();
        // The same place is tried twice, in units through Pick and in pixels through a real press,
        // so the conversion from pixels is covered as well.
        EXPECT_EQ(editor->Pick(test.mUnits), test.mPicked);
        const juce::Point<float> pixel = Pixel(test.mUnits.x, test.mUnits.y);
        mListener.mLines.clear();
        editor->mouseDown(MouseEventMaker(*editor, pixel.x, pixel.y));
        EXPECT_EQ(editor->GetDragTarget(), test.mPicked);
        // The base handler hears every press.
        EXPECT_EQ(mListener.mLines, Lines{"down"});
        // A press that misses must not begin a gesture on any parameter.
        if (test.mPicked == -1)
            EXPECT_TRUE(mModel.Journal().empty());
        else
            EXPECT_FALSE(mModel.Journal().empty());
    }
}

TEST_F(EnvelopeEditorTest, OfTwoPointsInOnePlaceTheLowerNumberedIsPicked)
{
    // With a second time of 0 point 3 gets the x of point 2, 0.5 + 0, and with a level of 1 also
    // its y. Both are then equally near, and the tie goes to the smaller number.
    mModel.WriteFromOutside(Id(EnvelopeEditor::kTime2), 0.0f, false);
    mModel.WriteFromOutside(Id(EnvelopeEditor::kLevel2), 1.0f, false);
    auto editor = Make();
    EXPECT_EQ(editor->GetPoint(3), editor->GetPoint(2));
    EXPECT_EQ(editor->Pick({0.5f, 1.0f}), 2);
}

TEST_F(EnvelopeEditorTest, DragsMoveTimeAndLevelByTheTravelOverTheDivisor)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        juce::ModifierKeys mModifiers;
        float mTime;
        float mLevel;
    };
    // Point 2 (time 0.5, level 1) dragged 0.2 units right and 0.3 down.
    const Case cases[] = {
        {"plain", "", kLeft, 0.7f, 0.7f},
        {"ctrl takes the fine divisor", "", kEnvelopeEditorLeftCtrl, 0.54f, 0.94f},
        {"so does the right button", "", kRight, 0.54f, 0.94f},
        {"a positive divisor reverses the drag", " mouse-precision=\"2\"", kLeft, 0.4f, 1.0f},
        {"given divisors", " mouse-precision=\"-2\" mouse-precision-finetune=\"-10\"", kEnvelopeEditorLeftCtrl, 0.52f,
         0.97f},
        {"a divisor of 0 leaves the values", " mouse-precision=\"0\"", kLeft, 0.5f, 1.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The drag of the previous case has changed both values in the shared model, so they are
        // put back before the next editor is built.
        mModel.WriteFromOutside(Id(EnvelopeEditor::kTime1), 0.5f, false);
        mModel.WriteFromOutside(Id(EnvelopeEditor::kLevel1), 1.0f, false);
        auto editor = Make(test.mAttributes);
        Drag(*editor, Pixel(0.5f, 1.0f), Pixel(0.7f, 0.7f), test.mModifiers);
        EXPECT_NEAR(mModel.Value(Id(EnvelopeEditor::kTime1)), test.mTime, 1e-4f);
        EXPECT_NEAR(mModel.Value(Id(EnvelopeEditor::kLevel1)), test.mLevel, 1e-4f);
        const Lines journal = mModel.Journal();
        // The lines below index the journal, so a wrong length has to end the test here. Six lines
        // are due for a divisor of 0 too: the unchanged values are still written.
        ASSERT_EQ(journal.size(), 6u);
        // Both gestures begin before the first value is set and end after the last one. The values
        // differ from case to case, so the set lines are compared by their first seven characters.
        EXPECT_EQ(journal[0], "begin 32");
        EXPECT_EQ(journal[1], "begin 33");
        EXPECT_EQ(journal[2].substr(0, 7), "set 32 ");
        EXPECT_EQ(journal[3].substr(0, 7), "set 33 ");
        EXPECT_EQ(journal[3].substr(journal[3].size() - 7), " silent");
        EXPECT_EQ(journal[4], "end 32");
        EXPECT_EQ(journal[5], "end 33");
        // The release has to forget the point, or later mouse events would still refer to it.
        EXPECT_EQ(editor->GetDragTarget(), -1);
    }
}

TEST_F(EnvelopeEditorTest, EachPointWritesItsOwnParameters)
{
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        float mModeValue;
        juce::Point<float> mFrom;
        Lines mJournal;
    };
    // Each point dragged 0.1 units right and 0.1 up.
    const Case cases[] = {
        {"point 1 has only its level", "", 0.0f, {0.0f, 0.5f}, {"begin 31", "set 31 0.6 silent", "end 31"}},
        {"the release point",
         "",
         0.0f,
         {2.2f, 0.0f},
         {"begin 38", "begin 39", "set 38 0.6 silent", "set 39 0.1 silent", "end 38", "end 39"}},
        {"a locked release level",
         " y5-locked=\"1\"",
         0.0f,
         {2.2f, 0.0f},
         {"begin 38", "begin 39", "set 38 0.6 silent", "set 39 0 silent", "end 38", "end 39"}},
        // The alternative release (1.0) places the point; the drag still
        // writes the release time, from its own value.
        {"the alternative release",
         "",
         1.0f,
         {2.7f, 0.0f},
         {"begin 38", "begin 39", "set 38 0.6 silent", "set 39 0.1 silent", "end 38", "end 39"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // The cases write to the same model, so the mode and the values they drag are set afresh;
        // the first case, for example, leaves the start level at 0.6.
        mModel.WriteFromOutside(Id(EnvelopeEditor::kMode), test.mModeValue, false);
        mModel.WriteFromOutside(Id(EnvelopeEditor::kReleaseTime), 0.5f, false);
        mModel.WriteFromOutside(Id(EnvelopeEditor::kReleaseLevel), 0.0f, false);
        mModel.WriteFromOutside(Id(EnvelopeEditor::kStartLevel), 0.5f, false);
        auto editor = Make(test.mAttributes);
        Drag(*editor, Pixel(test.mFrom.x, test.mFrom.y), Pixel(test.mFrom.x + 0.1f, test.mFrom.y + 0.1f));
        EXPECT_EQ(mModel.Journal(), test.mJournal);
    }
}

TEST_F(EnvelopeEditorTest, TheModeChoosesTheReleaseThatIsDrawn)
{
    auto editor = Make();
    EXPECT_FLOAT_EQ(editor->GetPoint(5).x, 2.2f);
    // The editor already exists, so it has to take up the changed mode by itself. The release then
    // starts at 1.7 as before but is 1.0 long instead of 0.5, which gives 2.7.
    mModel.WriteFromOutside(Id(EnvelopeEditor::kMode), 1.0f);
    EXPECT_FLOAT_EQ(editor->GetPoint(5).x, 2.7f);
    // Point 4 must not move with the mode: 1.5 + 0.2 = 1.7 in both.
    EXPECT_FLOAT_EQ(editor->GetPoint(4).x + EnvelopeEditor::kSustainWidth, 1.7f);
}

TEST_F(EnvelopeEditorTest, ValuesOutsideTheRangeAreClampedBeforeUse)
{
    auto editor = Make();
    // Each value is limited to 0 ... 1 before the sum is formed: the times become 0 and 1, so
    // point 3 lies at 1. Adding the raw values would give -1 + 9 = 8.
    mModel.WriteFromOutside(Id(EnvelopeEditor::kTime1), -1.0f);
    mModel.WriteFromOutside(Id(EnvelopeEditor::kLevel1), 3.0f);
    mModel.WriteFromOutside(Id(EnvelopeEditor::kTime2), 9.0f);
    EXPECT_EQ(editor->GetPoint(2), juce::Point<float>(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(editor->GetPoint(3).x, 1.0f);
}

TEST_F(EnvelopeEditorTest, ADisabledEditorIgnoresTheMouseBaseHandlersIncluded)
{
    // The enabled run shows that this gesture does reach the listener, the signal and the model,
    // so the silence of the disabled run means something.
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled);
        auto editor = Make();
        editor->setEnabled(enabled);
        VoidSignalCounter presses(*editor, "MouseDownVoid");
        mListener.mLines.clear();
        Drag(*editor, Pixel(0.5f, 1.0f), Pixel(0.6f, 0.9f));
        EXPECT_EQ(mListener.mLines, enabled ? (Lines{"down", "drag", "up"}) : Lines{});
        EXPECT_EQ(presses.mCount, enabled ? 1 : 0);
        EXPECT_EQ(mModel.Journal().empty(), !enabled);
    }
}

TEST_F(EnvelopeEditorTest, TheCurveGlowsOverItsFillWithAHandleOnEachPoint)
{
    auto editor = Make(" line-color=\"ffff0000\"");
    EXPECT_EQ(editor->GetHandleSize(), 5);
    const juce::Image image = PaintContent(*editor);
    // Points are numbered from 1, hence the inclusive end.
    for (int point = 1; point <= EnvelopeEditor::kPointCount; ++point)
    {
        const juce::Point<int> pixel = editor->ToPixels(editor->GetPoint(point));
        // At least the handle's half-opaque fill, in the line's red.
        const juce::uint32 argb = ArgbAt(image, pixel.x, pixel.y);
        EXPECT_GE(argb >> 24, 0x80u) << point;
        // The low 16 bits are green and blue, which a pure red leaves at 0 whatever its alpha.
        EXPECT_EQ(argb & 0xffff, 0u) << point;
    }
    // Under the sustain level the fill, above the curve nothing.
    const juce::uint32 fill = ArgbAt(image, 180, 100);
    EXPECT_GT(fill >> 24, 0u);
    EXPECT_LT(fill >> 24, 0x22u);
    // This is (3.95, 0.98) in units, far to the right of the last point at 2.2.
    EXPECT_EQ(ArgbAt(image, 400, 5), 0u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
