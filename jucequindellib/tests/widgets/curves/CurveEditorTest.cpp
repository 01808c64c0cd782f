// The curve editor: the shape tools previewed and written at the release,
// free hand written while dragging, the noise generator, the undo stack and
// its slots, the disabled look and the trails after a resize.
#include "../envelopes/EnvelopeTestSupport.h"

#include "ButtonTestSupport.h"
#include "NoteCurveFixtures.h"
#include "Painting.h"

#include "widgets/curves/CurveEditor.h"

#include <cmath>
#include <cstring>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// The journal names a parameter by its id, so this number reappears in the "data 91 " that the
// line test expects.
constexpr int kCurveEditorCurve = 91;
constexpr int kCurveEditorRemanence = 92;

// Sample i is i / 100.
std::vector<float> Initial()
{
    // The values run from 0 to 0.47. The stroke tests lean on the first two, 0 and 0.01, to tell
    // kept samples from overwritten ones.
    std::vector<float> values;
    for (int i = 0; i < 48; ++i)
        values.push_back(static_cast<float>(i) / 100.0f);
    return values;
}

// 480 x 200 over 48 samples; the first notification after loading has
// pushed the initial curve.
class CurveEditorTest : public EnvelopeTest
{
protected:
    CurveEditorTest()
    {
        for (int id : {kCurveEditorCurve, kCurveEditorRemanence})
            mModel.Declare(id).mIsData = true;
        mModel.Parameter(kCurveEditorCurve).mData = FloatBytes(Initial());
        // The history holds three entries for each of 32 voices. Only voice 0 has positions, 10, 8
        // and 5 with the newest first; -1 marks the rest as idle.
        std::vector<float> history(32 * 3, -1.0f);
        history[0] = 10.0f;
        history[1] = 8.0f;
        history[2] = 5.0f;
        mModel.Parameter(kCurveEditorRemanence).mData = FloatBytes(history);
    }

    // The attributes are placed directly behind the colour inside the opening tag, so a text that
    // is not empty has to begin with a space.
    std::unique_ptr<CurveEditor> Make(bool withRemanence = false, const std::string& attributes = "")
    {
        std::vector<std::pair<int, std::string>> roles = {{kCurveEditorCurve, "Curve"}};
        if (withRemanence)
            roles.emplace_back(kCurveEditorRemanence, "Remanence");
        auto editor = Build<CurveEditor>(R"(<curve-editor color="ff00ff00")" + attributes + ">" +
                                         MultipleParams(roles) + "</curve-editor>");
        editor->setSize(480, 200);
        editor->UpdateAfterChildrenLoading();
        // This notification puts the initial curve on the undo stack, so every test starts with a
        // count of 1. The journal is cleared after it, so that a test sees only the calls it
        // causes itself.
        mModel.WriteFromOutside(kCurveEditorCurve, 0.0f, true);
        mModel.ClearJournal();
        return editor;
    }

    // One press, one drag and one release. The drag and the release carry the press position too,
    // as real mouse events do.
    void Stroke(CurveEditor& editor, juce::Point<float> from, juce::Point<float> to)
    {
        editor.mouseDown(MouseEventMaker(editor, from.x, from.y));
        editor.mouseDrag(MouseEventMaker(editor, to.x, to.y).DownAt(from.x, from.y).Dragged());
        editor.mouseUp(MouseEventMaker(editor, to.x, to.y).DownAt(from.x, from.y));
    }

    std::vector<float> Curve() { return FloatsOf(mModel.Parameter(kCurveEditorCurve).mData); }
};

TEST_F(CurveEditorTest, ALineStrokeIsPreviewedAndWrittenFromItsSecondSampleAtTheRelease)
{
    auto editor = Make();
    CallSlot(*editor, "SetActive", static_cast<int>(CurveEditor::kLine));
    // The stroke runs from the bottom left, value -1, to the top right, value +1. Over 48 samples
    // this gives -1 + 2i/47, so sample 1 is about -0.957 and sample 47 is 1.
    editor->mouseDown(MouseEventMaker(*editor, 0.0f, 200.0f));
    editor->mouseDrag(MouseEventMaker(*editor, 480.0f, 0.0f).DownAt(0.0f, 200.0f).Dragged());
    EXPECT_TRUE(editor->IsPreviewActive());
    EXPECT_FALSE(editor->GetPreviewPath().isEmpty());
    // While the button is down the line lives in the edit buffer alone, and the parameter is
    // untouched.
    EXPECT_TRUE(mModel.Journal().empty());
    for (int i = 0; i < 48; ++i)
        EXPECT_NEAR(editor->GetEditBuffer()[static_cast<std::size_t>(i)], -1.0f + 2.0f * i / 47.0f, 1e-5f) << i;
    editor->mouseUp(MouseEventMaker(*editor, 480.0f, 0.0f).DownAt(0.0f, 200.0f));
    const Lines journal = mModel.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 8), "data 91 ");
    EXPECT_NE(journal[0].find("silent"), std::string::npos);
    const std::vector<float> curve = Curve();
    // The edit buffer holds -1 at sample 0, but the written curve keeps its initial 0 there: the
    // release writes from the second sample on.
    EXPECT_EQ(curve[0], 0.0f);
    for (int i = 1; i < 48; ++i)
        EXPECT_NEAR(curve[static_cast<std::size_t>(i)], -1.0f + 2.0f * i / 47.0f, 1e-5f) << i;
    EXPECT_FALSE(editor->IsPreviewActive());
    // One snapshot is the initial curve, the other the finished stroke.
    EXPECT_EQ(editor->GetUndoCount(), 2u);
}

TEST_F(CurveEditorTest, TheFirstNoiseStrokeKeepsItsFirstSampleAndAddsTheSeedToTheSecond)
{
    auto editor = Make();
    editor->SetTool(CurveEditor::kNoise);
    editor->mouseDown(MouseEventMaker(*editor, 0.0f, 100.0f));
    editor->mouseDrag(MouseEventMaker(*editor, 480.0f, 50.0f).DownAt(0.0f, 100.0f).Dragged());
    const std::vector<float>& buffer = editor->GetEditBuffer();
    // The stroke starts at sample 0, which keeps its initial value 0. Sample 1 had 0.01 and ends
    // near 0.0554 once the noise is added.
    EXPECT_EQ(buffer[0], 0.0f);
    EXPECT_NEAR(buffer[1], 0.01f + 0.0907633515f * 0.5f, 1e-6f);
    for (const float value : buffer)
        EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CurveEditorTest, FreeHandIsWrittenWhileDraggingAndOnlySilently)
{
    auto editor = Make();
    editor->SetTool(CurveEditor::kFreeHand);
    // The first drag stays at the top up to the middle of the editor, and the second falls to the
    // bottom right corner. Samples 0 and 24 therefore end near 1 and sample 47 near -1.
    DragThrough(*editor, {0.0f, 0.0f}, {{240.0f, 0.0f}, {480.0f, 200.0f}});
    const std::vector<ParameterCall>& calls = mModel.mCalls;
    ASSERT_GE(calls.size(), 3u);
    for (const ParameterCall& call : calls)
    {
        EXPECT_EQ(call.mKind, ParameterCall::Kind::SetData) << call.Text();
        EXPECT_EQ(call.mParamId, kCurveEditorCurve) << call.Text();
        EXPECT_FALSE(call.mNotify) << call.Text();
    }
    const std::vector<float> curve = Curve();
    EXPECT_NEAR(curve[0], 1.0f, 1e-5f);
    EXPECT_NEAR(curve[24], 1.0f, 0.05f);
    EXPECT_NEAR(curve[47], -1.0f, 0.05f);
    // The drags change the curve without a snapshot each; the release pushes one.
    EXPECT_EQ(editor->GetUndoCount(), 2u);
}

TEST_F(CurveEditorTest, WithMouseEditingOffStrokesChangeNothing)
{
    auto editor = Make();
    editor->SetMouseEditing(false);
    // One tool writes while dragging and the other at the release, so both ways of writing are
    // covered.
    for (const int tool : {CurveEditor::kFreeHand, CurveEditor::kLine})
    {
        editor->SetTool(tool);
        DragThrough(*editor, {0.0f, 0.0f}, {{240.0f, 0.0f}, {480.0f, 200.0f}});
    }
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(editor->GetUndoCount(), 1u);
    editor->SetMouseEditing(true);
    DragThrough(*editor, {0.0f, 0.0f}, {{480.0f, 200.0f}});
    EXPECT_FALSE(mModel.Journal().empty()) << "editing again once turned back on";
}

TEST_F(CurveEditorTest, UndoAndRedoWalkTheSnapshotsAndIdenticalReleasesPushOne)
{
    auto editor = Make();
    const std::string initial = mModel.Parameter(kCurveEditorCurve).mData;
    // The initial curve is the only snapshot, so there is nothing to go back to: no write happens
    // and the count stays.
    CallSlot(*editor, "Undo");
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(editor->GetUndoCount(), 1u);

    editor->SetTool(CurveEditor::kLine);
    Stroke(*editor, {0.0f, 200.0f}, {480.0f, 0.0f});
    const std::string drawn = mModel.Parameter(kCurveEditorCurve).mData;
    // The same stroke gives the same curve again, and a release that changes nothing adds no
    // snapshot.
    Stroke(*editor, {0.0f, 200.0f}, {480.0f, 0.0f});
    EXPECT_EQ(editor->GetUndoCount(), 2u);

    mModel.ClearJournal();
    CallSlot(*editor, "Undo");
    ASSERT_EQ(mModel.mCalls.size(), 1u);
    // Undo notifies the others of its write, whereas a stroke writes silently.
    EXPECT_TRUE(mModel.mCalls[0].mNotify);
    EXPECT_EQ(mModel.mCalls[0].mData, initial);
    EXPECT_EQ(editor->GetUndoCount(), 1u);
    // The count follows the position in the stack: undo took it from 2 to 1, and redo brings it
    // back along with the drawn curve.
    CallSlot(*editor, "Redo");
    EXPECT_EQ(mModel.Parameter(kCurveEditorCurve).mData, drawn);
    EXPECT_EQ(editor->GetUndoCount(), 2u);
}

TEST_F(CurveEditorTest, AnExponentialStrokeWithoutWidthStaysFinite)
{
    auto editor = Make();
    editor->SetTool(CurveEditor::kExponential);
    // Press and release share x 240, so the stroke has no width, and a shape computed by dividing
    // by the width would give values that are not finite.
    Stroke(*editor, {240.0f, 100.0f}, {240.0f, 0.0f});
    for (const float value : editor->GetEditBuffer())
        EXPECT_TRUE(std::isfinite(value));
    for (const float value : Curve())
        EXPECT_TRUE(std::isfinite(value));
    // The release moves the tool on to a second stage, and the next press returns it to the
    // exponential tool.
    EXPECT_EQ(editor->GetTool(), CurveEditor::kAfterExponential);
    editor->mouseDown(MouseEventMaker(*editor, 10.0f, 10.0f));
    EXPECT_EQ(editor->GetTool(), CurveEditor::kExponential);
}

TEST_F(CurveEditorTest, ADisabledEditorIsDrawnFaintlyWithoutGlow)
{
    // A flat curve at 0.5 lies a quarter of the way down the 200 pixels, at y 50, which gives the
    // pixel checks a known height.
    mModel.Parameter(kCurveEditorCurve).mData = FloatBytes(std::vector<float>(48, 0.5f));
    auto editor = Make();
    juce::Image image = PaintContent(*editor);
    // The curve lies at y 50; the glow reaches 15 pixels above it.
    EXPECT_GT(image.getPixelAt(240, 35).getAlpha(), 0);
    editor->setEnabled(false);
    image = PaintContent(*editor);
    EXPECT_EQ(image.getPixelAt(240, 35).getAlpha(), 0);
    const int faint = image.getPixelAt(240, 50).getAlpha();
    // The curve itself must still be visible, but with an alpha below 30 of 255, less than an
    // eighth of full strength.
    EXPECT_GT(faint, 0);
    EXPECT_LT(faint, 30);
}

// A glow wider than the editor covers it whole however wide it is (10^10,
// 10^30, endless), and one that is not a number draws none: the paint costs
// the editor's pixels.
TEST_F(CurveEditorTest, TheGlowIsBoundedByTheEditorsSize)
{
    mModel.Parameter(kCurveEditorCurve).mData = FloatBytes(std::vector<float>(48, 0.5f));
    // Each size is paired with one that has to paint the same picture. The attribute is read as an
    // expression, so products and divisions by zero give the extreme values; a negative size draws
    // no glow, as 0 does.
    const std::pair<const char*, const char*> cases[] = {{"10000000000", "100000"},
                                                         {"10000000000*10000000000*10000000000", "100000"},
                                                         {"1/0", "100000"},
                                                         {"0/0", "0"},
                                                         {"-5", "0"}};
    for (const auto& [size, sameAs] : cases)
    {
        const juce::Image painted = PaintContent(*Make(false, std::string(" glow-size=\"") + size + "\""));
        const juce::Image expected = PaintContent(*Make(false, std::string(" glow-size=\"") + sameAs + "\""));
        // ASSERT stops at the first differing pixel; EXPECT could report up to 96000 of them for
        // one case.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 480; ++x)
                ASSERT_EQ(ArgbAt(painted, x, y), ArgbAt(expected, x, y)) << size << " at " << x << ", " << y;
    }
}

TEST_F(CurveEditorTest, AfterAResizeTheTrailsFollowTheCurvesScale)
{
    auto editor = Make(true);
    ASSERT_EQ(editor->GetRemanencePaths().size(), 3u);
    // Trail 1 runs between samples 8 and 10 of voice 0. At ten pixels a sample its left edge is x
    // 80.
    EXPECT_EQ(editor->GetRemanencePaths()[1].getBounds().getX(), 80.0f);
    editor->setSize(960, 200);
    // Twice the width gives twenty pixels a sample, so the trail now spans 8 * 20 = 160 to 10 * 20
    // = 200, and the curve ends at its last sample, 47 * 20 = 940.
    EXPECT_EQ(editor->GetRemanencePaths()[1].getBounds().getX(), 160.0f);
    EXPECT_EQ(editor->GetRemanencePaths()[1].getBounds().getRight(), 200.0f);
    EXPECT_EQ(editor->GetCurvePath().getBounds().getRight(), 940.0f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
