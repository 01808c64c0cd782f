// The multi-point envelope editor: breakpoints from their data, insertion
// and removal with the tensions they shift, handles and tensions both ways,
// the labels, the play cursor, its build failures and its painting.
#include "EnvelopeTestSupport.h"

#include "Painting.h"
#include "Timers.h"

#include "widgets/curves/BendArithmetic.h"
#include "widgets/envelopes/MultiPointEnvelopEditor.h"

#include <cmath>
#include <cstring>
#include <map>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;
using Centres = std::vector<juce::Point<int>>;
using BendArithmetic::kMaxTension;

// Breakpoints 10 ... 14, segments 20 ... 23, the share in use 30, run 40.
constexpr int kFirstPoint = 10;
constexpr int kFirstSegment = 20;
constexpr int kLastActive = 30;
constexpr int kRun = 40;
// An exponential bend of tension t passes its middle at 1 / (1 + e^(t/2)) of its height. Tension 2
// ln 3 therefore gives 1 / (1 + 3), a quarter, which makes the expected handle positions whole
// pixels.
const float kLn3 = std::log(3.0f);

// A breakpoint's data is eight bytes, x and then y, as the floats lie in memory. The string is
// built with its length because 0.0f consists of zero bytes, which would end a C string early.
std::string PointBytes(float x, float y)
{
    char bytes[8];
    std::memcpy(bytes, &x, 4);
    std::memcpy(bytes + 4, &y, 4);
    return std::string(bytes, 8);
}

// 400 x 200 in a panel that holds its labels; the default axes: 0 ... 40 s,
// -1 ... 1, the strongest bend stored as 10.
class MultiPointEnvelopEditorTest : public EnvelopeTest
{
protected:
    MultiPointEnvelopEditorTest() : mPanel("panel")
    {
        mPanel.setSize(600, 400);
        // The labels carry the name Build gives the editor by default, "env", plus a suffix. An
        // editor built under another name would not match them.
        for (const char* label : {"env_XLabel", "env_YLabel", "env_CursorLabel"})
            mPanel.AddSmartChild(new DeclarativeUI::SmartComponent(label));
        // Declared as data before an editor is built, which is what tells breakpoints from the
        // float parameters when the titles are empty.
        for (int k = 0; k < 5; ++k)
            mModel.Declare(kFirstPoint + k).mIsData = true;
    }

    // Every parameter titled, so that the titles name them.
    static std::string Element(int points, int segments, const std::string& attributes = "")
    {
        // Five breakpoint parameters are listed whatever the points argument says, since that only
        // sets max-points. Element(1, 4) thus tests the limit and not a short list.
        std::vector<std::pair<int, std::string>> parameters;
        for (int k = 0; k < 5; ++k)
            parameters.emplace_back(kFirstPoint + k, "point");
        for (int s = 0; s < segments; ++s)
            parameters.emplace_back(kFirstSegment + s, "segment");
        parameters.emplace_back(kLastActive, MultiPointEnvelopEditor::kLastActiveParamName);
        return "<multipointenvelopeditor param=\"40\" max-points=\"" + std::to_string(points) +
               "\" segment-color=\"ff00ff00\"" + attributes + ">" + MultipleParams(parameters) +
               "</multipointenvelopeditor>";
    }

    std::unique_ptr<MultiPointEnvelopEditor> Make(const std::string& attributes = "")
    {
        // The raw param="40" in the element has to stay equal to kRun. The panel only refers to
        // the editor and does not own it: the test's unique_ptr dies before the fixture's panel,
        // and JUCE's component destructor takes the editor out of its parent.
        auto editor = Build<MultiPointEnvelopEditor>(Element(5, 4, attributes));
        mPanel.addAndMakeVisible(*editor);
        // At this size a stored (x, y) lies at pixel (400 x, 200 (1 - y)), so (0.25, 0.75) is at
        // (100, 50). The pixel positions expected in the tests rest on it.
        editor->setBounds(0, 0, 400, 200);
        editor->UpdateAfterChildrenLoading();
        return editor;
    }

    // The bytes go into the model first, because the write that follows only announces them: its
    // value 0 carries nothing. Non-empty bytes replace x and y, which lets a test send data of the
    // wrong length.
    void Announce(int k, float x, float y, const std::string& bytes = "")
    {
        mModel.Parameter(kFirstPoint + k).mData = bytes.empty() ? PointBytes(x, y) : bytes;
        mModel.WriteFromOutside(kFirstPoint + k, 0.0f, true);
    }
    // Reverses the editor's scaling for the default strongest value 10 only. A test that sets
    // max-tension has to write the stored value itself.
    void SetTension(int segment, float tension)
    {
        mModel.WriteFromOutside(kFirstSegment + segment, 10.0f * tension / kMaxTension, true);
    }
    // The share times the number of steps between the points gives the index of the last one in
    // use: with five points 0.75 is 3, and 0.6, being 2.4 steps, is 2.
    void SetInUse(float share) { mModel.WriteFromOutside(kLastActive, share, true); }

    // Points (0, 100), (100, 50), (200, 150) and (400, 100) in use, the
    // fifth free; tensions 1, 2 and 3.
    std::unique_ptr<MultiPointEnvelopEditor> MakeFourInUse()
    {
        auto editor = Make();
        const float points[5][2] = {{0.0f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.25f}, {1.0f, 0.5f}, {0.0f, 0.5f}};
        // In ascending order, as a breakpoint announced before its predecessors is refused. The
        // share follows the points because it counts those that exist by then. The journal is
        // cleared last, so that a test finds only the calls made after the setup.
        for (int k = 0; k < 5; ++k)
            Announce(k, points[k][0], points[k][1]);
        for (int s = 0; s < 3; ++s)
            SetTension(s, static_cast<float>(s + 1));
        SetInUse(0.75f);
        mModel.ClearJournal();
        return editor;
    }

    static Centres CentresOf(const MultiPointEnvelopEditor& editor)
    {
        Centres centres;
        // Counts every point made so far, the hidden ones too, so the lists in the tests also show
        // where free points are parked.
        for (int i = 0; i < editor.GetPointCount(); ++i)
            centres.push_back(editor.GetPoint(i).GetCentre());
        return centres;
    }
    static std::vector<float> Tensions(const MultiPointEnvelopEditor& editor)
    {
        std::vector<float> tensions;
        for (int i = 0; i < editor.GetSegmentCount(); ++i)
            tensions.push_back(editor.GetSegment(i).GetTension());
        return tensions;
    }
    // The journal as "<kind> <id>" and each written tension.
    Lines Writes() const
    {
        Lines writes;
        for (const ParameterCall& call : mModel.mCalls)
        {
            // Checked for each call in the journal, also for the kinds the list leaves out:
            // nothing the editor sends may ask for a notification.
            EXPECT_FALSE(call.mNotify) << call.Text();
            if (call.mKind == ParameterCall::Kind::SetData)
                writes.push_back("data " + std::to_string(call.mParamId));
            else if (call.mKind == ParameterCall::Kind::SetValue)
                writes.push_back("set " + std::to_string(call.mParamId));
        }
        return writes;
    }
    float Written(int paramId) const
    {
        // The start value lies outside every stored tension and share, so a written 0 can be told
        // from no write at all. With several writes to one parameter the last one counts.
        float value = -99.0f;
        for (const ParameterCall& call : mModel.mCalls)
            if (call.mKind == ParameterCall::Kind::SetValue && call.mParamId == paramId)
                value = call.mValue;
        return value;
    }
    std::string Label(const char* name) { return mPanel.GetChild(name, false)->GetText(); }

    DeclarativeUI::SmartComponent mPanel;
};

TEST_F(MultiPointEnvelopEditorTest, BreakpointsComeFromTheirDataInOrder)
{
    auto editor = Make();
    // Neither announcement makes a point. The first comes before breakpoint 0 and leaves the one
    // log line, the second is a byte short of the eight a point needs.
    Announce(2, 0.5f, 0.5f);
    Announce(0, 0.5f, 0.5f, "7 bytes");
    EXPECT_EQ(editor->GetPointCount(), 0);
    EXPECT_EQ(
        Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"gui", "breakpoint 2 announced before breakpoint 0"})
            .size(),
        1u);
    // The first point at x 0 stays there; any other goes just outside the right edge.
    Announce(0, 0.0f, 0.25f);
    Announce(1, 0.0f, 0.75f);
    Announce(2, 0.5f, 1.0f);
    // Point 1 also has x 0 but is parked at 401, one pixel past the width of 400. The heights
    // follow from 200 (1 - y): 0.25 gives 150, 0.75 gives 50 and 1 gives 0.
    EXPECT_EQ(CentresOf(*editor), (Centres{{0, 150}, {401, 50}, {200, 0}}));
    EXPECT_EQ(editor->GetPoint(2).getName(), "Point 2");
    // Half of this width is the 13 at which the other tests press a point, its centre.
    EXPECT_EQ(editor->GetPoint(2).getWidth(), 26);
    // Values outside the square are clamped, numbers that are none ignored.
    Announce(2, 1.5f, -1.0f);
    EXPECT_EQ(editor->GetPoint(2).GetCentre(), juce::Point<int>(400, 200));
    // The whole pair is dropped when one number is NaN: the valid y of 0.5 would have moved the
    // point up to 100.
    Announce(2, std::nanf(""), 0.5f);
    EXPECT_EQ(editor->GetPoint(2).GetCentre(), juce::Point<int>(400, 200));
}

TEST_F(MultiPointEnvelopEditorTest, APointsDataReadsBackAsItWasWritten)
{
    auto editor = MakeFourInUse();
    const std::string announced = mModel.Parameter(kFirstPoint + 1).mData;
    DeclarativeUI::SmartComponent& point = editor->GetPoint(1);
    // A drag that ends where it began still writes once, and without opening an edit. The bytes
    // can be compared exactly because 100 / 400 and 1 - 50 / 200 are exact as floats, so the way
    // to pixels and back loses nothing.
    Drag(point, {13.0f, 13.0f}, {13.0f, 13.0f});
    ASSERT_EQ(mModel.mCalls.size(), 1u);
    EXPECT_EQ(mModel.mCalls[0].mParamId, kFirstPoint + 1);
    EXPECT_EQ(mModel.mCalls[0].mData, announced);
    EXPECT_EQ(announced, PointBytes(0.25f, 0.75f));
}

TEST_F(MultiPointEnvelopEditorTest, TheShareInUseShowsThePointsAndPinsTheEnds)
{
    auto editor = MakeFourInUse();
    EXPECT_EQ(editor->GetLastActive(), 3);
    EXPECT_EQ(CentresOf(*editor), (Centres{{0, 100}, {100, 50}, {200, 150}, {400, 100}, {401, 100}}));
    // With n the last index in use, points 0 to n and the n segments between them are visible. The
    // fifth point exists but stays hidden at 401.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(editor->GetPoint(i).isVisible(), i <= 3) << i;
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(editor->GetSegment(s).isVisible(), s < 3) << s;
    // Now 0.6 * 4 = 2.4 steps make point 2 the last. It moves from x 200 to the right edge and
    // keeps its height of 150, while point 3 disappears.
    SetInUse(0.6f);
    EXPECT_EQ(editor->GetLastActive(), 2);
    EXPECT_EQ(editor->GetPoint(2).GetCentre(), juce::Point<int>(400, 150));
    EXPECT_FALSE(editor->GetPoint(3).isVisible());
}

TEST_F(MultiPointEnvelopEditorTest, WithoutTitlesTheParameterNamedAsTheShareInUseIsIt)
{
    // The name has to be declared before the build, which looks it up. The share stands ahead of
    // the segment in the list on purpose, so its position cannot give it away, and the segment
    // count of 1 shows that it was not taken for a segment.
    mModel.Declare(kLastActive).mName = MultiPointEnvelopEditor::kLastActiveParamName;
    auto editor = Build<MultiPointEnvelopEditor>(
        R"(<multipointenvelopeditor param="40" max-points="2">)" +
        MultipleParams({{kFirstPoint, ""}, {kFirstPoint + 1, ""}, {kLastActive, ""}, {kFirstSegment, ""}}) +
        "</multipointenvelopeditor>");
    EXPECT_EQ(editor->GetSegmentCount(), 1);
    editor->setSize(400, 200);
    Announce(0, 0.0f, 0.5f);
    Announce(1, 1.0f, 0.5f);
    SetInUse(1.0f);
    EXPECT_EQ(editor->GetLastActive(), 1);
    EXPECT_TRUE(editor->GetSegment(0).isVisible());
}

TEST_F(MultiPointEnvelopEditorTest, AClickInsertsAPointAndShiftsTheLaterTensionsRight)
{
    auto editor = MakeFourInUse();
    // x 50 lies between points 0 and 1, so the new point becomes number 1 and the later ones move
    // up by one. The height is free: 120 is nowhere near the curve's neighbours at 100 and 50.
    ClickAt(*editor, 50.0f, 120.0f);
    EXPECT_EQ(editor->GetLastActive(), 4);
    EXPECT_EQ(CentresOf(*editor), (Centres{{0, 100}, {50, 120}, {100, 50}, {200, 150}, {400, 100}}));
    // The split segment keeps its bend left of the new point; the new one right of it is straight.
    const std::vector<float> tensions = Tensions(*editor);
    const float expected[] = {1.0f, 0.0f, 2.0f, 3.0f};
    for (int s = 0; s < 4; ++s)
        EXPECT_NEAR(tensions[static_cast<std::size_t>(s)], expected[s], 1e-5f) << s;
    // The share goes out first, then points and tensions alternate from the left, including those
    // that did not change. This order is part of what is tested, so a rewrite that skips unchanged
    // values has to alter the list.
    EXPECT_EQ(Writes(), (Lines{"set 30", "data 10", "set 20", "data 11", "set 21", "data 12", "set 22", "data 13",
                               "set 23", "data 14"}));
    EXPECT_FLOAT_EQ(Written(kLastActive), 1.0f);
    EXPECT_NEAR(Written(kFirstSegment + 3), 10.0f * 3.0f / kMaxTension, 1e-5f);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(editor->GetSegment(s).isVisible()) << s;

    // Every breakpoint in use: nothing more is inserted or written.
    mModel.ClearJournal();
    // All five points allowed by max-points are now in use, so even a click on an empty spot must
    // leave the journal untouched.
    ClickAt(*editor, 300.0f, 20.0f);
    EXPECT_EQ(editor->GetLastActive(), 4);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(MultiPointEnvelopEditorTest, RemovingAnInsertedPointGivesEverySegmentItsBendBack)
{
    struct Case
    {
        float mClickX;
        int mInserted;
        std::vector<float> mTensions;
    };
    // One click into each of the three segments. The 0 in the tensions marks the straight new
    // segment to the right of the inserted point.
    const Case cases[] = {{50.0f, 1, {1.0f, 0.0f, 2.0f, 3.0f}},
                          {150.0f, 2, {1.0f, 2.0f, 0.0f, 3.0f}},
                          {300.0f, 3, {1.0f, 2.0f, 3.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        // The model outlives the turn of the loop, so the points, the first three tensions and the
        // share are announced afresh for each editor.
        auto editor = MakeFourInUse();
        const Centres before = CentresOf(*editor);
        ClickAt(*editor, c.mClickX, 30.0f);
        ASSERT_EQ(editor->GetPoint(c.mInserted).GetCentre(), juce::Point<int>(static_cast<int>(c.mClickX), 30))
            << c.mClickX;
        std::vector<float> tensions = Tensions(*editor);
        for (std::size_t s = 0; s < 4; ++s)
            EXPECT_NEAR(tensions[s], c.mTensions[s], 1e-5f) << c.mClickX << " " << s;

        DeclarativeUI::SmartComponent& inserted = editor->GetPoint(c.mInserted);
        // The press alone removes the point; no release is sent. The segment right of the point
        // goes with it, here the one with tension 0, so 1, 0, 2, 3 turns back into 1, 2, 3.
        inserted.mouseDown(MouseEventMaker(inserted, 13.0f, 13.0f).RightButton());
        EXPECT_EQ(editor->GetLastActive(), 3) << c.mClickX;
        tensions = Tensions(*editor);
        for (std::size_t s = 0; s < 3; ++s)
            EXPECT_NEAR(tensions[s], static_cast<float>(s + 1), 1e-5f) << c.mClickX << " " << s;
        const Centres after = CentresOf(*editor);
        // Only the four points in use are compared, since the fifth is free and hidden again.
        EXPECT_EQ(Centres(after.begin(), after.begin() + 4), Centres(before.begin(), before.begin() + 4)) << c.mClickX;
    }
}

TEST_F(MultiPointEnvelopEditorTest, TheShareInUseItWroteReadsBackAsTheSameCount)
{
    // 24 breakpoints: 7 / 23 as a float times 23 falls a hair short of 7.
    constexpr int kManyPoints = 24;
    // Ids 500 to 523, clear of the parameters the fixture declares. One segment is enough, as the
    // count of points in use does not depend on the segments.
    constexpr int kFirstOfMany = 500;
    std::vector<std::pair<int, std::string>> parameters;
    for (int k = 0; k < kManyPoints; ++k)
    {
        mModel.Declare(kFirstOfMany + k).mIsData = true;
        parameters.emplace_back(kFirstOfMany + k, "point");
    }
    parameters.emplace_back(kFirstSegment, "segment");
    parameters.emplace_back(kLastActive, MultiPointEnvelopEditor::kLastActiveParamName);
    auto editor = Build<MultiPointEnvelopEditor>("<multipointenvelopeditor param=\"40\" max-points=\"24\">" +
                                                 MultipleParams(parameters) + "</multipointenvelopeditor>");
    editor->setSize(400, 200);
    for (int k = 0; k < kManyPoints; ++k)
    {
        mModel.Parameter(kFirstOfMany + k).mData = PointBytes(static_cast<float>(k) / 23.0f, 0.5f);
        mModel.WriteFromOutside(kFirstOfMany + k, 0.0f, true);
    }
    for (const int inUse : {1, 7, 14, 22, 23})
    {
        // The same division an editor with 23 steps writes as its share. Cutting the product down
        // to a whole number without any tolerance would read 7 back as 6.
        SetInUse(static_cast<float>(inUse) / 23.0f);
        EXPECT_EQ(editor->GetLastActive(), inUse);
    }
    // Any other share still counts the whole steps below it.
    SetInUse(6.9f / 23.0f);
    // 6.9 steps are 6, so the tolerance for rounding errors must stay well below a tenth of a
    // step; rounding to the nearest count would give 7.
    EXPECT_EQ(editor->GetLastActive(), 6);
}

TEST_F(MultiPointEnvelopEditorTest, ARightClickRemovesAnInnerPointAndShiftsTheTensionsLeft)
{
    auto editor = MakeFourInUse();
    // The first and the last point in use are the ends of the envelope and stay. Point 4 is free,
    // so there is nothing to remove.
    for (const int kept : {0, 3, 4})
    {
        DeclarativeUI::SmartComponent& point = editor->GetPoint(kept);
        point.mouseDown(MouseEventMaker(point, 13.0f, 13.0f).RightButton());
        EXPECT_EQ(editor->GetLastActive(), 3) << kept;
    }
    EXPECT_TRUE(Writes().empty());
    DeclarativeUI::SmartComponent& inner = editor->GetPoint(1);
    inner.mouseDown(MouseEventMaker(inner, 13.0f, 13.0f).RightButton());
    EXPECT_EQ(editor->GetLastActive(), 2);
    EXPECT_EQ(CentresOf(*editor), (Centres{{0, 100}, {200, 150}, {400, 100}, {401, 100}, {401, 100}}));
    EXPECT_FALSE(editor->GetPoint(3).isVisible());
    // Removing point 1 joins segments 0 and 1. The left one keeps its tension 1, the 2 is lost,
    // and the 3 moves from segment 2 to segment 1.
    const std::vector<float> tensions = Tensions(*editor);
    EXPECT_NEAR(tensions[0], 1.0f, 1e-5f);
    EXPECT_NEAR(tensions[1], 3.0f, 1e-5f);
    // Breakpoint 12 is written twice in a row; it is the new last point. The free points and
    // segments are written as well.
    EXPECT_EQ(Writes(), (Lines{"set 30", "data 10", "set 20", "data 11", "set 21", "data 12", "data 12", "set 22",
                               "data 13", "set 23", "data 14"}));
    // The last index in use is 2 of 4 steps.
    EXPECT_FLOAT_EQ(Written(kLastActive), 0.5f);
}

// Points (0, 0), (200, 200) and (400, 0) in use.
TEST_F(MultiPointEnvelopEditorTest, ATensionPutsItsHandleWhereItsSegmentPassesAtTheMiddle)
{
    auto editor = Make();
    Announce(0, 0.0f, 1.0f);
    Announce(1, 0.5f, 0.0f);
    Announce(2, 1.0f, 1.0f);
    SetTension(0, 2.0f * kLn3);
    SetTension(1, -2.0f * kLn3);
    SetInUse(1.0f);
    // Two points only: the share in use counts the points made so far.
    EXPECT_EQ(editor->GetLastActive(), 2);
    // A quarter of the way down, three quarters of the way up: centres at y 50.
    EXPECT_EQ(editor->GetSegment(0).getX(), 89);
    EXPECT_EQ(editor->GetSegment(1).getX(), 289);
    // Segment 0 falls from 0 to 200 and has done a quarter of it, 50. Segment 1 rises from 200 to
    // 0 and has done three quarters, 200 - 150 = 50.
    EXPECT_NEAR(editor->GetSegment(0).getY() + 17, 50, 1);
    EXPECT_NEAR(editor->GetSegment(1).getY() + 17, 50, 1);

    std::vector<juce::Line<float>> verticals;
    const juce::Path curve = editor->BuildCurve(verticals);
    // Keyed by exact x, so at() below throws unless the curve has a vertex right there. The path
    // runs one pixel to the right of the points' own positions: the point at 200 is the vertex at
    // 201.
    std::map<float, float> vertices;
    for (juce::Path::Iterator it(curve); it.next();)
        vertices[it.x1] = it.y1;
    EXPECT_NEAR(vertices.at(1.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(vertices.at(101.0f), 50.0f, 1e-3f);
    EXPECT_NEAR(vertices.at(201.0f), 200.0f, 1e-3f);
    EXPECT_NEAR(vertices.at(301.0f), 50.0f, 1e-3f);
    EXPECT_NEAR(vertices.at(401.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(verticals.empty());
}

TEST_F(MultiPointEnvelopEditorTest, AHandleDraggedToItsLeftLevelGivesTheStrongestBend)
{
    auto editor = Make();
    Announce(0, 0.0f, 1.0f);
    Announce(1, 1.0f, 0.0f);
    SetInUse(1.0f);
    mModel.ClearJournal();
    DeclarativeUI::SmartComponent& handle = editor->GetSegment(0);
    // The handle starts at the middle, y 100, and is pulled up 317 pixels, far past the left point
    // at y 0. It stops there, with its top at -17, although the strongest bend itself still passes
    // at 0.01 * 200 = 2 pixels.
    Drag(handle, {11.0f, 17.0f}, {11.0f, -300.0f});
    EXPECT_NEAR(editor->GetSegment(0).GetTension(), kMaxTension, 1e-5f);
    EXPECT_EQ(editor->GetSegment(0).getY(), -17);
    // Press, drag and release together write the tension a single time.
    EXPECT_EQ(Writes(), (Lines{"set 20"}));
    EXPECT_NEAR(Written(kFirstSegment), 10.0f, 1e-5f);
    EXPECT_NEAR(BendArithmetic::ShareOfTension(editor->GetSegment(0).GetTension()), 0.01f, 1e-6f);

    // A double click straightens it again.
    mModel.ClearJournal();
    handle.mouseDoubleClick(MouseEventMaker(handle, 11.0f, 17.0f).Clicks(2));
    EXPECT_EQ(editor->GetSegment(0).GetTension(), 0.0f);
    EXPECT_EQ(editor->GetSegment(0).getY(), 100 - 17);
    EXPECT_EQ(Written(kFirstSegment), 0.0f);
}

TEST_F(MultiPointEnvelopEditorTest, AHandleBetweenPointsAtOneLevelCannotBeDragged)
{
    auto editor = Make();
    Announce(0, 0.0f, 0.5f);
    Announce(1, 1.0f, 0.5f);
    SetInUse(1.0f);
    mModel.ClearJournal();
    DeclarativeUI::SmartComponent& handle = editor->GetSegment(0);
    const juce::Rectangle<int> before = handle.getBounds();
    // Both ends lie at y 100, so the segment has no height a bend could take a share of. The
    // handle must neither move nor start any write.
    Drag(handle, {11.0f, 17.0f}, {11.0f, 60.0f});
    EXPECT_EQ(handle.getBounds(), before);
    EXPECT_EQ(editor->GetSegment(0).GetTension(), 0.0f);
    EXPECT_TRUE(mModel.Journal().empty());
}

TEST_F(MultiPointEnvelopEditorTest, AStoredTensionIsScaledByTheStrongestValue)
{
    auto editor = Make(" max-tension=\"5\"");
    // 2.5 of at most 5 is half the strongest bend. The second editor has 0 as its strongest value,
    // which nothing can be divided by, and there a small 0.2 already yields the full tension.
    mModel.WriteFromOutside(kFirstSegment, 2.5f, true);
    EXPECT_NEAR(editor->GetSegment(0).GetTension(), kMaxTension / 2.0f, 1e-5f);
    auto unscaled = Make(" max-tension=\"0\"");
    mModel.WriteFromOutside(kFirstSegment + 1, 0.2f, true);
    EXPECT_FLOAT_EQ(unscaled->GetSegment(1).GetTension(), kMaxTension);
}

TEST_F(MultiPointEnvelopEditorTest, DraggedPointsStayBetweenTheirNeighboursAndADoubleClickCentresThem)
{
    auto editor = MakeFourInUse();
    DeclarativeUI::SmartComponent& inner = editor->GetPoint(1);
    // The drag asks for (600, 80). x stops at the right neighbour's 200, while y follows the mouse
    // from 50 to 80.
    Drag(inner, {13.0f, 13.0f}, {513.0f, 43.0f});
    EXPECT_EQ(editor->GetPoint(1).GetCentre(), juce::Point<int>(200, 80));
    DeclarativeUI::SmartComponent& last = editor->GetPoint(3);
    // The last point in use is pinned to the right edge, so pulling it 100 pixels left changes
    // nothing, and its label keeps the end of the axis.
    Drag(last, {13.0f, 13.0f}, {-87.0f, 13.0f});
    EXPECT_EQ(editor->GetPoint(3).GetCentre(), juce::Point<int>(400, 100));
    EXPECT_EQ(Label("env_XLabel"), "Time: 40.000 s");
    mModel.ClearJournal();
    DeclarativeUI::SmartComponent& third = editor->GetPoint(2);
    // Only the height is centred, from 150 to 100; x stays at 200. That takes one write, with both
    // coordinates in it.
    third.mouseDoubleClick(MouseEventMaker(third, 13.0f, 13.0f).Clicks(2));
    EXPECT_EQ(editor->GetPoint(2).GetCentre(), juce::Point<int>(200, 100));
    ASSERT_EQ(mModel.mCalls.size(), 1u);
    EXPECT_EQ(mModel.mCalls[0].mData, PointBytes(0.5f, 0.5f));
}

TEST_F(MultiPointEnvelopEditorTest, TheLabelsShowTheTimeAndValueUnderTheMouse)
{
    auto editor = Make();
    struct Case
    {
        float mX;
        float mY;
        const char* mTime;
        const char* mValue;
    };
    // 400 pixels are 40 s, so 4 pixels are 400 ms. The unit changes at 10 s: x 99 still reads 9900
    // ms and x 100 reads 10.000 s. The value is 1 - 2 y / 200, so y 20 gives 0.80.
    for (const Case& c :
         {Case{200.0f, 50.0f, "Time: 20.000 s", "Value: 0.50"}, Case{4.0f, 150.0f, "Time: 400 ms", "Value: -0.50"},
          Case{99.0f, 20.0f, "Time: 9900 ms", "Value: 0.80"}, Case{100.0f, 0.0f, "Time: 10.000 s", "Value: 1.00"}})
    {
        editor->mouseMove(MouseEventMaker(*editor, c.mX, c.mY));
        EXPECT_EQ(Label("env_XLabel"), c.mTime) << c.mX;
        EXPECT_EQ(Label("env_YLabel"), c.mValue) << c.mY;
    }
}

TEST_F(MultiPointEnvelopEditorTest, TheRunParameterSweepsThePlayCursor)
{
    auto editor = Make(" cursor-rate=\"25\"");
    mModel.WriteFromOutside(kRun, 1.0f, true);
    ASSERT_TRUE(editor->isTimerRunning());
    EXPECT_EQ(editor->getTimerInterval(), 25);
    EXPECT_EQ(editor->GetCursorPosition(), 0.0f);
    // Eight ticks of 25 ms are 200 ms, and 2 of 400 pixels on a 40 s axis are the same 0.2 s, so
    // the label agrees with real time.
    FireTimer(*editor, 8);
    // 400 x 25 / 40000 = a quarter pixel per tick.
    EXPECT_FLOAT_EQ(editor->GetCursorPosition(), 2.0f);
    EXPECT_EQ(Label("env_CursorLabel"), "Cursor: 200 ms");
    mModel.WriteFromOutside(kRun, 0.0f, true);
    EXPECT_FALSE(editor->isTimerRunning());
    // A stopped cursor is at -1, because 0 is the left edge where a run begins.
    EXPECT_EQ(editor->GetCursorPosition(), -1.0f);
}

TEST_F(MultiPointEnvelopEditorTest, AZeroTimeAxisOrHeightNeverDividesByZero)
{
    auto editor = Make(" max-x=\"0\"");
    mModel.WriteFromOutside(kRun, 1.0f, true);
    // The step per tick is divided by the length of the time axis. With a length of 0 the cursor
    // has to stay where it is and not become infinite or NaN.
    FireTimer(*editor, 3);
    EXPECT_EQ(editor->GetCursorPosition(), 0.0f);
    EXPECT_EQ(Label("env_CursorLabel"), "Cursor: 0 ms");
    // Without width or height neither a point nor a click can be turned into a share. The calls
    // below only have to get through; the image check shows that painting came to its end.
    editor->setSize(0, 0);
    Announce(0, 0.5f, 0.5f);
    ClickAt(*editor, 0.0f, 0.0f);
    const juce::Image image = PaintInto(10, 10, [&](juce::Graphics& g) { editor->PaintContent(g); });
    EXPECT_TRUE(image.isValid());
}

TEST_F(MultiPointEnvelopEditorTest, TooFewBreakpointsOrNoSegmentFailTheBuild)
{
    EXPECT_EQ(ThrownText([&] { Build<MultiPointEnvelopEditor>(Element(1, 4)); }),
              "MultiPointEnvelopEditor needs at least 2 points (max-points)");
    EXPECT_EQ(ThrownText([&] { Build<MultiPointEnvelopEditor>(Element(5, 0)); }),
              "MultiPointEnvelopEditor needs at least 1 segment");
    // Fewer segments than the five points need are accepted. They count from 0 in their names and
    // stay hidden until a share in use reaches them.
    auto editor = Build<MultiPointEnvelopEditor>(Element(5, 2));
    ASSERT_EQ(editor->GetSegmentCount(), 2);
    EXPECT_EQ(editor->GetSegment(1).getName(), "MultiPointEnvelopEditorSegment1");
    EXPECT_FALSE(editor->GetSegment(1).isVisible());
}

TEST_F(MultiPointEnvelopEditorTest, TheCursorTheGridAndTheCurveArePainted)
{
    auto editor = MakeFourInUse();
    // Started before painting, since the cursor has no place on the image while it is stopped. At
    // position 0 it colours pixel column 1.
    mModel.WriteFromOutside(kRun, 1.0f, true);
    const juce::Image image = PaintContent(*editor);
    EXPECT_EQ(ArgbAt(image, 1, 5), 0xff7f0000u);
    // A dash of the first grid row, grey.
    const juce::Colour grid = image.getPixelAt(303, 25);
    EXPECT_GT(grid.getAlpha(), 0);
    EXPECT_EQ(grid.getRed(), grid.getGreen());
    EXPECT_EQ(grid.getRed(), grid.getBlue());
    // On the curve at a breakpoint, the segment colour.
    const juce::Colour onCurve = image.getPixelAt(100, 50);
    EXPECT_GT(onCurve.getAlpha(), 200);
    EXPECT_GT(onCurve.getGreen(), 200);
    EXPECT_EQ(onCurve.getRed(), 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
