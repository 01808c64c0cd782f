// The modulation curve: the nearest point grabbed, the ends moving only up
// and down, every write inside the unit square, the disabled curve, and its
// painting.
#include "../envelopes/EnvelopeTestSupport.h"

#include "Painting.h"

#include "widgets/curves/ModulationCurve.h"

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Lines = std::vector<std::string>;

// Start y, middle x, middle y, end y.
constexpr int kStartY = 71;
// The four ids have to stay consecutive and in this order, because Make binds kStartY + i to the
// i-th value.
constexpr int kMiddleX = 72;
constexpr int kMiddleY = 73;
constexpr int kEndY = 74;

// 1100 x 1200: a pixel is a thousandth of the view's window each way.
class ModulationCurveTest : public EnvelopeTest
{
protected:
    // Only the first count values are written and bound; count must not exceed 4, the size of the
    // array.
    std::unique_ptr<ModulationCurve> Make(float startY, float middleX, float middleY, float endY, int count = 4)
    {
        const float values[] = {startY, middleX, middleY, endY};
        std::vector<std::pair<int, std::string>> parameters;
        for (int i = 0; i < count; ++i)
        {
            mModel.WriteFromOutside(kStartY + i, values[i], false);
            parameters.emplace_back(kStartY + i, "");
        }
        auto curve = Build<ModulationCurve>(R"(<modulation-curve line-color="ff00ff00" arrow-color="ff0000ff")"
                                            R"( background-color="ff102030">)" +
                                            MultipleParams(parameters) + "</modulation-curve>");
        // At this size x runs from -0.055 to 1.045 and y from 1.1 at the top down to -0.1, so the
        // unit square has a margin all around. The value (0.3, 0.55) lies at pixel (355, 550), as
        // At computes it.
        curve->setSize(1100, 1200);
        // The listener is a member of the fixture and so outlives the curve, which is local to
        // each test.
        curve->AddListener(&mListener);
        mModel.ClearJournal();
        return curve;
    }

    // The mouse position of a value.
    static juce::Point<float> At(float x, float y) { return {(x + 0.055f) * 1000.0f, (1.1f - y) * 1000.0f}; }

    MouseListener mListener;
};

TEST_F(ModulationCurveTest, ThePressGrabsTheNearestPointTheEarlierOnATie)
{
    auto curve = Make(0.5f, 0.2f, 0.5f, 0.5f);
    struct Case
    {
        juce::Point<float> mPress;
        int mGrabbed;
        Lines mBegun;
    };
    // The start is at (0, 0.5), the middle at (0.2, 0.5) and the end at (1, 0.5). A press at x 0.1
    // is equally far from the first two and takes the start; at 0.11 the middle is nearer. The
    // last press is about 0.58 from the nearest point, which is out of reach. The middle has two
    // parameters and therefore begins two gestures.
    const Case cases[] = {
        {{0.1f, 0.5f}, ModulationCurve::kStart, {"begin 71"}},
        {{0.11f, 0.5f}, ModulationCurve::kMiddle, {"begin 72", "begin 73"}},
        {{0.95f, 0.55f}, ModulationCurve::kEnd, {"begin 74"}},
        {{0.5f, 0.0f}, ModulationCurve::kNone, {}},
    };
    for (const Case& c : cases)
    {
        mModel.ClearJournal();
        // Takes curve values, not pixels, so no mouse position is involved.
        curve->GrabNearestPoint(c.mPress);
        EXPECT_EQ(curve->GetGrabbedPoint(), c.mGrabbed) << c.mPress.x << ", " << c.mPress.y;
        EXPECT_EQ(mModel.Journal(), c.mBegun) << c.mPress.x << ", " << c.mPress.y;
    }
}

TEST_F(ModulationCurveTest, ThePressMovesTheGrabbedPointThereAndTheDragFollowsFromIt)
{
    auto curve = Make(0.5f, 0.25f, 0.5f, 0.5f);
    // The press is about 0.07 away from the middle at (0.25, 0.5): near enough to grab it, far
    // enough to show that the press alone already moves it.
    const juce::Point<float> press = At(0.3f, 0.55f);
    curve->mouseDown(MouseEventMaker(*curve, press.x, press.y));
    EXPECT_EQ(curve->GetGrabbedPoint(), ModulationCurve::kMiddle);
    EXPECT_NEAR(mModel.Value(kMiddleX), 0.3f, 1e-4f);
    EXPECT_NEAR(mModel.Value(kMiddleY), 0.55f, 1e-4f);
    const juce::Point<float> to = At(0.4f, 0.35f);
    curve->mouseDrag(MouseEventMaker(*curve, to.x, to.y).DownAt(press.x, press.y).Dragged());
    curve->mouseUp(MouseEventMaker(*curve, to.x, to.y).DownAt(press.x, press.y));
    EXPECT_NEAR(mModel.Value(kMiddleX), 0.4f, 1e-4f);
    EXPECT_NEAR(mModel.Value(kMiddleY), 0.35f, 1e-4f);
    const Lines journal = mModel.Journal();
    // Two begins, two writes for the press, two for the drag and two ends. The release adds no
    // write of its own.
    ASSERT_EQ(journal.size(), 8u);
    EXPECT_EQ(journal.front(), "begin 72");
    EXPECT_EQ(journal[1], "begin 73");
    EXPECT_EQ(journal[2].substr(0, 7), "set 72 ");
    EXPECT_NE(journal[2].find("silent"), std::string::npos);
    EXPECT_EQ((Lines{journal[6], journal[7]}), (Lines{"end 72", "end 73"}));
    EXPECT_EQ(curve->GetGrabbedPoint(), ModulationCurve::kNone);
    // The curve's own handling must still pass each event on to the base handlers, which call the
    // listener.
    EXPECT_EQ(mListener.mLines, (Lines{"down", "drag", "up"}));
}

TEST_F(ModulationCurveTest, TheEndDraggedSidewaysKeepsItsXAndTheMiddleStopsAtTheBorder)
{
    auto curve = Make(0.5f, 0.5f, 0.5f, 0.25f);
    // The drag stops at (0.6, 0.3), nearer to the middle than to the end. The grab is decided at
    // the press, so ids 72 and 73 must not appear in the journal.
    Drag(*curve, At(1.0f, 0.25f), At(0.6f, 0.3f));
    EXPECT_NEAR(mModel.Value(kEndY), 0.3f, 1e-4f);
    for (const std::string& line : mModel.Journal())
        EXPECT_TRUE(line.find(" 72 ") == std::string::npos && line.find(" 73 ") == std::string::npos) << line;
    EXPECT_EQ(curve->GetPoints()[2].x, 1.0f);

    // 1.04 is still inside the window but outside the square, so the middle stops at 1.
    Drag(*curve, At(0.5f, 0.5f), At(1.04f, 0.5f));
    EXPECT_FLOAT_EQ(mModel.Value(kMiddleX), 1.0f);
    // The window still reaches past the square on both sides.
    EXPECT_EQ(curve->ToPixels({-0.055f, 0.0f}).x, 0);
    EXPECT_EQ(curve->ToPixels({1.045f, 0.0f}).x, curve->getWidth() - 1);
    // x 1 lies at about pixel 1054 of 1100, so a point stopped at the border can still be seen and
    // grabbed.
    EXPECT_LT(curve->ToPixels({1.0f, 0.0f}).x, curve->getWidth() - 1);
}

TEST_F(ModulationCurveTest, APressOutsideTheSquareWritesValuesInsideItOnly)
{
    // The ends sit in the corners (0, 0) and (1, 1), each within about 0.11 of its press, so both
    // presses grab.
    auto curve = Make(0.0f, 0.5f, 0.5f, 1.0f);
    const juce::Point<float> belowStart = At(-0.05f, -0.1f);
    const juce::Point<float> aboveEnd = At(1.04f, 1.09f);
    for (const juce::Point<float>& press : {belowStart, aboveEnd})
    {
        curve->mouseDown(MouseEventMaker(*curve, press.x, press.y));
        EXPECT_NE(curve->GetGrabbedPoint(), ModulationCurve::kNone);
        curve->mouseUp(MouseEventMaker(*curve, press.x, press.y));
    }
    int writes = 0;
    for (const ParameterCall& call : mModel.mCalls)
        if (call.mKind == ParameterCall::Kind::SetValue)
        {
            ++writes;
            EXPECT_GE(call.mValue, 0.0f) << call.Text();
            EXPECT_LE(call.mValue, 1.0f) << call.Text();
        }
    // Each press writes one value, since start and end have only a y parameter. Out of range, -0.1
    // becomes 0 and 1.09 becomes 1.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(mModel.Value(kStartY), 0.0f);
    EXPECT_EQ(mModel.Value(kEndY), 1.0f);
}

TEST_F(ModulationCurveTest, ADisabledCurveIgnoresTheMouseBaseHandlersIncluded)
{
    auto curve = Make(0.5f, 0.5f, 0.5f, 0.5f);
    curve->setEnabled(false);
    VoidSignalCounter presses(*curve, "MouseDownVoid");
    // The press hits the middle exactly, so it would be grabbed if the curve were enabled.
    Drag(*curve, At(0.5f, 0.5f), At(0.7f, 0.7f));
    EXPECT_EQ(presses.mCount, 0);
    EXPECT_TRUE(mListener.mLines.empty());
    EXPECT_TRUE(mModel.Journal().empty());
    EXPECT_EQ(curve->GetGrabbedPoint(), ModulationCurve::kNone);
}

TEST_F(ModulationCurveTest, MissingParametersStayUnboundAndValuesAreClampedForDrawing)
{
    // Written before the build and left alone by Make, which gets a count of 1. If the middle were
    // bound to it, its x would be drawn at 1; the 0 checked below shows that it is not.
    mModel.WriteFromOutside(kMiddleX, 1.5f, false);
    auto curve = Make(-0.5f, 0.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(
        Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"gui", "bound to 1 parameters instead of 4"}).size(), 1u);
    // The parameter holds -0.5; only the drawn point is clamped.
    EXPECT_EQ(curve->GetPoints()[0].y, 0.0f);
    EXPECT_EQ(curve->GetPoints()[1].x, 0.0f);
    // The end is unbound: grabbing it writes nothing.
    Drag(*curve, At(1.0f, 0.0f), At(1.0f, 0.5f));
    for (const std::string& line : mModel.Journal())
        EXPECT_EQ(line.find("set"), std::string::npos) << line;
}

TEST_F(ModulationCurveTest, TheBackgroundTheDotsAndTheCurveArePaintedInTheirColours)
{
    auto curve = Make(0.0f, 0.5f, 0.8f, 0.0f);
    // A fifth of the usual size, so At does not fit here and the positions come from ToPixels.
    curve->setSize(220, 240);
    const juce::Image image = PaintContent(*curve);
    EXPECT_EQ(ArgbAt(image, 219, 239), 0xff102030u);
    // The middle dot at (0.5, 0.8), the curve's top at (0.5, 0.4).
    const juce::Point<int> middle = curve->ToPixels({0.5f, 0.8f});
    EXPECT_EQ(ArgbAt(image, middle.x, middle.y), 0xff00ff00u);
    // The middle pulls the curve without lying on it. Half way along, the height is a quarter of
    // each end plus half of the middle: 0 + 0.4 + 0.
    const juce::Point<int> top = curve->ToPixels({0.5f, 0.4f});
    EXPECT_EQ(ArgbAt(image, top.x, top.y), 0xff00ff00u);
    // The vertical axis arrow at x = 0.
    const juce::Point<int> axis = curve->ToPixels({0.0f, 0.75f});
    EXPECT_EQ(ArgbAt(image, axis.x, axis.y), 0xff0000ffu);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
