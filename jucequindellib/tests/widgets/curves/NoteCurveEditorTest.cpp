// The note curve editor: its point record written and read back, corrupted
// records, points added, moved and removed, handles bending segments, the
// note values, the markers and their fade.
#include "../envelopes/EnvelopeTestSupport.h"

#include "NoteCurveFixtures.h"
#include "Painting.h"
#include "Timers.h"

#include "widgets/curves/BendArithmetic.h"
#include "widgets/curves/NoteCurveEditor.h"

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
using Points = std::vector<std::pair<float, float>>;

constexpr int kFirstMarker = 1000;
constexpr int kPoints = 2000;
constexpr int kNoteValues = 2001;
const char* const kCorrupted = "Note curve editor : corrupted preset data";

// 512 x 256: points are 60 wide, handles 25 x 38.
class NoteCurveEditorTest : public EnvelopeTest
{
protected:
    // Both ids have to be declared as data before an editor is built on them, because they carry
    // bytes and not a number.
    NoteCurveEditorTest()
    {
        for (int id : {kPoints, kNoteValues})
            mModel.Declare(id).mIsData = true;
    }

    // The ids come in the order the editor expects: 128 markers, the points, the note values. A
    // count of 129 leaves out the note values, and 131 adds one surplus id, 2010.
    static std::string Element(int count)
    {
        std::vector<std::pair<int, std::string>> parameters;
        for (int i = 0; i < count && i < 128; ++i)
            parameters.emplace_back(kFirstMarker + i, "");
        for (int id : {kPoints, kNoteValues, kPoints + 10})
            if (static_cast<int>(parameters.size()) < count)
                parameters.emplace_back(id, "");
        return R"(<notecurveeditor bg-color="ff00ff00" fg-color="ff808080">)" + MultipleParams(parameters) +
               "</notecurveeditor>";
    }

    std::unique_ptr<NoteCurveEditor> Make()
    {
        auto editor = Build<NoteCurveEditor>(Element(130), "notes");
        editor->setSize(512, 256);
        editor->UpdateAfterChildrenLoading();
        // Cleared last, so that a test sees only what its own steps write.
        mModel.ClearJournal();
        return editor;
    }

    // The record announced from outside, as a preset would.
    void Announce(const std::string& bytes)
    {
        // The bytes have to be in place before the write, because the write is what makes the
        // editor read them; its value 0 carries nothing.
        mModel.Parameter(kPoints).mData = bytes;
        mModel.WriteFromOutside(kPoints, 0.0f, true);
    }

    // The bytes of the last silent write of the data parameter.
    std::string LastData(int paramId) const
    {
        std::string bytes;
        // A later write replaces an earlier one, and no write at all gives an empty string. Each
        // matching write is also checked to be silent.
        for (const ParameterCall& call : mModel.mCalls)
            if (call.mKind == ParameterCall::Kind::SetData && call.mParamId == paramId)
            {
                EXPECT_FALSE(call.mNotify);
                bytes = call.mData;
            }
        return bytes;
    }

    // Centres are in pixels with y counted from the top: a stored (0.25, 0.125) becomes (128, 32)
    // at 512 x 256.
    static std::vector<juce::Point<int>> Centres(const NoteCurveEditor& editor)
    {
        std::vector<juce::Point<int>> centres;
        for (int i = 0; i < editor.GetPointCount(); ++i)
            centres.push_back(editor.GetPoint(i).GetCentre());
        return centres;
    }

    // The log is not cleared within a test, so this count grows with each corrupted record.
    std::size_t CorruptedLines() const
    {
        return Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"preset", kCorrupted}).size();
    }
};

TEST_F(NoteCurveEditorTest, StoredPointsAreTheRecordAndReadBackTheSame)
{
    auto editor = Make();
    // A new editor has the two points (0, 0.5) and (1, 0.5), so a point at x 0.25 goes in at index
    // 1 and splits the one segment in two.
    ASSERT_EQ(editor->AddPoint(0.25f, 0.125f, true, 0.0f), 1);
    editor->GetSegment(0).SetBend(1.5f);
    editor->GetSegment(1).SetBend(-2.0f);
    editor->StorePoints();
    const std::string bytes = LastData(kPoints);
    EXPECT_EQ(bytes, NoteCurveRecordWriter()
                         .Points({{0.0f, 0.5f}, {0.25f, 0.125f}, {1.0f, 0.5f}})
                         .Bend(0, 1.5f)
                         .Bend(1, -2.0f)
                         .Bytes());

    auto other = Make();
    Announce(bytes);
    EXPECT_EQ(Centres(*other), (std::vector<juce::Point<int>>{{0, 128}, {128, 32}, {512, 128}}));
    // Without this, LastData could return the record that the first editor stored.
    mModel.ClearJournal();
    other->StorePoints();
    // The bytes can match exactly because 128 / 512 and 32 / 256 give back 0.25 and 0.125 without
    // rounding.
    EXPECT_EQ(LastData(kPoints), bytes);
    EXPECT_EQ(CorruptedLines(), 0u);
}

TEST_F(NoteCurveEditorTest, ACorruptedRecordIsLoggedAndGivesTheFlatDefault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three points at heights other than 0.5, so that the flat default cannot be mistaken for what
    // was there before.
    const std::string good = NoteCurveRecordWriter().Points({{0.0f, 0.2f}, {0.5f, 0.3f}, {1.0f, 0.9f}}).Bytes();
    // A record needs at least its two ends and holds at most 32 points. An x may repeat but not
    // decrease. Both bends are finite, so a check for NaN and infinity alone would let them
    // through. 383 bytes is one short of 384: the count, 32 pairs and 31 bends at four bytes each.
    const std::pair<const char*, std::string> cases[] = {
        {"count 1", NoteCurveRecordWriter().Points({{0.0f, 0.2f}}).Bytes()},
        {"count 33", NoteCurveRecordWriter(good).Count(33).Bytes()},
        {"a NaN x", NoteCurveRecordWriter(good).Point(1, nan, 0.3f).Bytes()},
        {"a decreasing x", NoteCurveRecordWriter(good).Point(1, 0.5f, 0.3f).Point(2, 0.4f, 0.9f).Bytes()},
        {"383 bytes", good.substr(0, 383)},
        {"a bend of 800", NoteCurveRecordWriter(good).Bend(0, 800.0f).Bytes()},
        {"a bend of 1e30", NoteCurveRecordWriter(good).Bend(1, 1e30f).Bytes()},
    };
    auto editor = Make();
    std::size_t expectedLines = 0;
    for (const auto& [what, bytes] : cases)
    {
        // The good record is announced before each bad one, so every case has to replace three
        // points by the default two.
        Announce(good);
        ASSERT_EQ(editor->GetPointCount(), 3) << what;
        Announce(bytes);
        EXPECT_EQ(CorruptedLines(), ++expectedLines) << what;
        EXPECT_EQ(Centres(*editor), (std::vector<juce::Point<int>>{{0, 128}, {512, 128}})) << what;
        ASSERT_EQ(editor->GetSegmentCount(), 1) << what;
        EXPECT_EQ(editor->GetSegment(0).GetBend(), 0.0f) << what;
        mModel.ClearJournal();
        editor->ComputeNoteValues();
        const std::vector<float> values = FloatsOf(LastData(kNoteValues));
        ASSERT_EQ(values.size(), 128u) << what;
        for (const float value : values)
            EXPECT_EQ(value, 0.5f) << what;
    }
}

TEST_F(NoteCurveEditorTest, AFirstPointStoredAtTheCornerIsKept)
{
    auto editor = Make();
    // A point of two zeros is valid data and must not be taken for an unset one.
    Announce(NoteCurveRecordWriter().Points({{0.0f, 0.0f}, {1.0f, 1.0f}}).Bytes());
    EXPECT_EQ(Centres(*editor), (std::vector<juce::Point<int>>{{0, 0}, {512, 256}}));
    editor->ComputeNoteValues();
    const std::vector<float> values = FloatsOf(LastData(kNoteValues));
    ASSERT_EQ(values.size(), 128u);
    // y 0 is the top and gives the value 1. The notes are spread over the width as n x 512 / 127,
    // cut to a whole pixel: note 0 at x 0, and note 64 at 258 from 258.02.
    EXPECT_EQ(values[0], 1.0f);
    // Note 64 lies at x 258 of the straight line down.
    EXPECT_NEAR(values[64], 1.0f - 258.0f / 512.0f, 1e-6f);
}

TEST_F(NoteCurveEditorTest, AClickBetweenTwoPointsAddsAStraightSegmentAndWritesBothRecords)
{
    auto editor = Make();
    ClickAt(*editor, 256.0f, 128.0f);
    EXPECT_EQ(Centres(*editor), (std::vector<juce::Point<int>>{{0, 128}, {256, 128}, {512, 128}}));
    ASSERT_EQ(editor->GetSegmentCount(), 2);
    // A handle is centred on its segment: half way from 0 to 256 is 128, less 12 is 116, and 128
    // less 19 is 109.
    EXPECT_EQ(editor->GetSegment(0).getBounds(), juce::Rectangle<int>(116, 109, 25, 38));
    EXPECT_EQ(editor->GetSegment(1).getBounds(), juce::Rectangle<int>(372, 109, 25, 38));
    const Lines journal = mModel.Journal();
    // One click writes each record once, the points before the note values computed from them.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].substr(0, 10), "data 2000 ");
    EXPECT_EQ(journal[1].substr(0, 10), "data 2001 ");
    EXPECT_NE(journal[1].find("silent"), std::string::npos);
}

TEST_F(NoteCurveEditorTest, TheThirtyThirdPointIsRefused)
{
    auto editor = Make();
    // Thirty inner points at x 0.03 to 0.9 and the two ends make 32, the most a record can hold.
    for (int i = 1; i <= 30; ++i)
        ASSERT_NE(editor->AddPoint(0.03f * static_cast<float>(i), 0.5f, true, 0.0f), -1) << i;
    EXPECT_EQ(editor->GetPointCount(), 32);
    EXPECT_EQ(editor->AddPoint(0.95f, 0.25f, true, 0.0f), -1);
    mModel.ClearJournal();
    // A refused click must leave the parameters alone as well as the points.
    ClickAt(*editor, 500.0f, 10.0f);
    EXPECT_EQ(editor->GetPointCount(), 32);
    EXPECT_EQ(editor->GetSegmentCount(), 31);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(NoteCurveEditorTest, ARightClickRemovesAnInnerPointButNeverAnEnd)
{
    auto editor = Make();
    editor->AddPoint(0.5f, 0.25f, true, 0.0f);
    mModel.ClearJournal();
    // With one inner point added, 0 and 2 are the ends. A right click on them must not write
    // either.
    for (const int end : {0, 2})
    {
        DeclarativeUI::SmartComponent& point = editor->GetPoint(end);
        point.mouseDown(MouseEventMaker(point, 30.0f, 30.0f).RightButton());
        EXPECT_EQ(editor->GetPointCount(), 3) << end;
    }
    EXPECT_TRUE(mModel.Journal().empty());
    DeclarativeUI::SmartComponent& middle = editor->GetPoint(1);
    // This takes the point out of the editor, so the checks below go through the editor and no
    // longer through middle.
    middle.mouseDown(MouseEventMaker(middle, 30.0f, 30.0f).RightButton());
    EXPECT_EQ(Centres(*editor), (std::vector<juce::Point<int>>{{0, 128}, {512, 128}}));
    EXPECT_EQ(editor->GetSegmentCount(), 1);
    EXPECT_EQ(LastData(kPoints), NoteCurveRecordWriter().Points({{0.0f, 0.5f}, {1.0f, 0.5f}}).Bytes());
}

TEST_F(NoteCurveEditorTest, DraggedPointsStayBetweenTheirNeighboursAndTheEndsKeepTheirX)
{
    auto editor = Make();
    editor->AddPoint(0.5f, 0.5f, true, 0.0f);
    DeclarativeUI::SmartComponent& middle = editor->GetPoint(1);
    // The drag asks for 600 to the right and 430 up from (256, 128). x stops at the right
    // neighbour, 512, and y at the top edge, 0.
    Drag(middle, {30.0f, 30.0f}, {630.0f, -400.0f});
    EXPECT_EQ(editor->GetPoint(1).GetCentre(), juce::Point<int>(512, 0));
    DeclarativeUI::SmartComponent& first = editor->GetPoint(0);
    // Of the 100 right and 30 down only the height counts: 128 + 30 = 158.
    Drag(first, {30.0f, 30.0f}, {130.0f, 60.0f});
    EXPECT_EQ(editor->GetPoint(0).GetCentre(), juce::Point<int>(0, 158));
}

TEST_F(NoteCurveEditorTest, AHandleBendsItsSegmentUpToTheClamp)
{
    auto editor = Make();
    Announce(NoteCurveRecordWriter().Points({{0.0f, 0.25f}, {1.0f, 0.75f}}).Bytes());
    // Centres at y 64 and 192; the handle's centre is its top + 19.
    struct Case
    {
        int mTop;
        float mBend;
    };
    for (const Case& c : {Case{109, 0.0f}, Case{-200, BendArithmetic::kMaxTension},
                          Case{400, -BendArithmetic::kMaxTension}, Case{77, 2.0f * std::log(3.0f)}})
    {
        // With f as the handle's way from y 64 to 192, the expected bend is 2 ln((1 - f) / f). Top
        // 109 puts the centre at 128, f = 0.5, bend 0. Top 77 gives 96, f = 0.25, bend 2 ln 3. The
        // other two tops lie beyond the points and reach the limit on either side.
        editor->DragSegment(0, c.mTop);
        EXPECT_NEAR(editor->GetSegment(0).GetBend(), c.mBend, 1e-5f) << c.mTop;
    }
    const NoteCurveRecord record = editor->MakeRecord();
    EXPECT_NEAR(record.mBend[0], 2.0f * std::log(3.0f), 1e-5f);

    // Through the mouse: dragged down from the middle by 32 pixels, three quarters of the way.
    editor->DragSegment(0, 109);
    DeclarativeUI::SmartComponent& handle = editor->GetSegment(0);
    Drag(handle, {10.0f, 10.0f}, {10.0f, 42.0f});
    EXPECT_NEAR(editor->GetSegment(0).GetBend(), -2.0f * std::log(3.0f), 1e-5f);
    // Float 65 is the first bend: the count and 32 pairs of coordinates take up indexes 0 to 64.
    EXPECT_NEAR(FloatsOf(LastData(kPoints))[65], -2.0f * std::log(3.0f), 1e-5f);
}

TEST_F(NoteCurveEditorTest, AHandleBetweenPointsAtOneHeightCannotBeDragged)
{
    auto editor = Make();
    // Both points are at y 128, so there is no height to divide the handle's way by. It stays
    // centred there, its bend stays 0 and nothing is written.
    editor->DragSegment(0, 0);
    EXPECT_EQ(editor->GetSegment(0).GetBend(), 0.0f);
    EXPECT_EQ(editor->GetSegment(0).getY(), 128 - 19);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(NoteCurveEditorTest, TwoPointsAtOneXAreJoinedByAVerticalLine)
{
    auto editor = Make();
    Announce(NoteCurveRecordWriter().Points({{0.0f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {1.0f, 0.5f}}).Bytes());
    // The second segment has no width, so it cannot be drawn column by column and goes to the
    // verticals. The other two are 256 pixels wide and have 257 columns each, both ends counted.
    const NoteCurveEditor::CurveDrawing drawing = editor->BuildCurve();
    ASSERT_EQ(drawing.mVerticals.size(), 1u);
    EXPECT_EQ(drawing.mVerticals[0].getStart(), juce::Point<float>(256.0f, 64.0f));
    EXPECT_EQ(drawing.mVerticals[0].getEnd(), juce::Point<float>(256.0f, 192.0f));
    // One anti-aliased step per column of the two sloped segments.
    EXPECT_EQ(drawing.mSteps.size(), 2u * 257u);
}

TEST_F(NoteCurveEditorTest, AMarkerShowsOnlyForAFullValueAndFadesOverTwentyTicks)
{
    auto editor = Make();
    struct Case
    {
        int mNote;
        float mValue;
        int mHeight;
        int mCounter;
    };
    // A value above 0 starts the fade at 20, but only one of at least 1 gives the marker its
    // height: 0.99 counts down without showing, and 3.0 is treated as full.
    for (const Case& c : {Case{3, 0.0f, 0, 0}, Case{5, 0.99f, 0, 20}, Case{60, 1.0f, 256, 20}, Case{7, 3.0f, 256, 20}})
    {
        mModel.WriteFromOutside(kFirstMarker + c.mNote, c.mValue, true);
        EXPECT_EQ(editor->GetMarkerHeight(c.mNote), c.mHeight) << c.mNote;
        EXPECT_EQ(editor->GetFadeCounter(c.mNote), c.mCounter) << c.mNote;
    }
    ASSERT_TRUE(editor->isTimerRunning());
    EXPECT_EQ(editor->getTimerInterval(), 60);
    // The three markers started before the first tick, so they run out together, and the timer has
    // to stop on the twentieth.
    FireTimer(*editor, 19);
    EXPECT_EQ(editor->GetFadeCounter(60), 1);
    EXPECT_TRUE(editor->isTimerRunning());
    FireTimer(*editor);
    EXPECT_EQ(editor->GetFadeCounter(60), 0);
    EXPECT_FALSE(editor->isTimerRunning());
}

TEST_F(NoteCurveEditorTest, TheCurveAndAFadingMarkerArePainted)
{
    auto editor = Make();
    // Note 62 lies at x 249, away from the octave grid; the flat curve at y 128.
    mModel.WriteFromOutside(kFirstMarker + 62, 1.0f, true);
    juce::Image image = PaintContent(*editor);
    EXPECT_EQ(ArgbAt(image, 300, 128), 0xff00ff00u);
    // In the marker's middle column the factor is 5, and (5 x 20 x 0.01)^2 = 1 is fully opaque. y
    // 200 keeps the sample clear of the curve.
    EXPECT_EQ(ArgbAt(image, 249, 200), 0xff00ff00u);
    // Four columns aside the marker is (1 x 20 x 0.01)^2 = 0.04 opaque.
    EXPECT_NEAR(image.getPixelAt(253, 200).getAlpha(), 10, 2);
    // The factor falls by one a column, so five columns aside it is 0.
    EXPECT_EQ(image.getPixelAt(254, 200).getAlpha(), 0);
    // Half way through the fade the middle column is (5 x 10 x 0.01)^2 = 0.25 opaque.
    FireTimer(*editor, 10);
    // The earlier image is a snapshot and has to be painted again after the ticks.
    image = PaintContent(*editor);
    EXPECT_NEAR(image.getPixelAt(249, 200).getAlpha(), 64, 2);
    FireTimer(*editor, 10);
    image = PaintContent(*editor);
    EXPECT_EQ(image.getPixelAt(249, 200).getAlpha(), 0);
}

TEST_F(NoteCurveEditorTest, TheBuildNeedsExactlyAHundredAndThirtyParameters)
{
    // One too few and one too many, so that a check for a minimum alone would not pass.
    for (const int count : {129, 131})
    {
        const std::string thrown = ThrownText([&] { Build<NoteCurveEditor>(Element(count)); });
        EXPECT_TRUE(StartsWith(thrown, "Note curve editor - Wrong number of parameters")) << count << ": " << thrown;
    }
}

TEST_F(NoteCurveEditorTest, OctavesAreLabelledFromCMinusTwo)
{
    // The octave is note / 12 - 2, so note 60 is 5 - 2 = 3.
    const std::pair<int, const char*> cases[] = {{0, "C-2"}, {12, "C-1"}, {24, "C0"}, {60, "C3"}, {120, "C8"}};
    for (const auto& [note, label] : cases)
        EXPECT_EQ(NoteCurveEditor::OctaveLabel(note), label);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
