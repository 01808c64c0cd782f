// The curve small view: the curve read through the quantization, the
// tracking ages and gradient, the remanence trails, the "Active" role and
// the data it refuses to draw.
#include "../envelopes/EnvelopeTestSupport.h"

#include "NoteCurveFixtures.h"
#include "Painting.h"

#include "widgets/curves/CurveSmallView.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
constexpr int kCurveSmallViewCurve = 81;
constexpr int kCurveSmallViewRemanence = 82;
constexpr int kQuantization = 83;
constexpr int kTracking = 84;
constexpr int kActive = 85;
// Nine steps share the range from 0 to 1, so step k covers k/9 to (k + 1)/9.
const std::vector<std::string> kSteps = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};

std::vector<float> Ramp()
{
    // The ramp climbs from -1 at sample 0 through 0 at sample 24 to 23/24 at sample 47. No two
    // samples are equal, so reading a wrong sample shows up as a wrong height.
    std::vector<float> values;
    for (int i = 0; i < 48; ++i)
        values.push_back(static_cast<float>(i - 24) / 24.0f);
    return values;
}

// Voice 0 went 10, 8, 5; voice 1's newest entry is 0; voice 2 went 20, then
// to a position the curve does not hold; the other voices are idle (-1).
std::vector<float> History()
{
    std::vector<float> history(32 * 3, -1.0f);
    const float voices[3][3] = {{10.0f, 8.0f, 5.0f}, {0.0f, 7.0f, 3.0f}, {20.0f, 99.0f, 15.0f}};
    // The entries lie voice by voice with the newest first, at index 3 * voice + j. The position
    // 99 of voice 2 is at index 7.
    for (int voice = 0; voice < 3; ++voice)
        for (int j = 0; j < 3; ++j)
            history[static_cast<std::size_t>(3 * voice + j)] = voices[voice][j];
    return history;
}

// 480 x 200 over 48 samples: ten pixels a sample.
class CurveSmallViewTest : public EnvelopeTest
{
protected:
    CurveSmallViewTest()
    {
        for (int id : {kCurveSmallViewCurve, kCurveSmallViewRemanence})
            mModel.Declare(id).mIsData = true;
        mModel.Parameter(kCurveSmallViewCurve).mData = FloatBytes(Ramp());
        mModel.Parameter(kCurveSmallViewRemanence).mData = FloatBytes(History());
        mModel.DeclareSteps(kQuantization, kSteps, 0.0f);
        // The role starts switched on and without a notification, as no view exists yet.
        mModel.WriteFromOutside(kActive, 1.0f, false);
    }

    std::unique_ptr<CurveSmallView> Make(const std::vector<std::pair<int, std::string>>& roles)
    {
        auto view = Build<CurveSmallView>(R"(<curve-small-view color="ff00ff00">)" + MultipleParams(roles) +
                                          "</curve-small-view>");
        view->setSize(480, 200);
        view->UpdateAfterChildrenLoading();
        return view;
    }

    // The bytes must be in place before the notification: its own value is just 0, and the view
    // reads the curve from the parameter's data.
    void SetCurve(const std::string& bytes)
    {
        mModel.Parameter(kCurveSmallViewCurve).mData = bytes;
        mModel.WriteFromOutside(kCurveSmallViewCurve, 0.0f, true);
    }

    // Collects the first point of each path element. For a path of moves and straight lines this
    // is the point where the element ends, so nothing is lost.
    static std::vector<juce::Point<float>> Vertices(const juce::Path& path)
    {
        std::vector<juce::Point<float>> vertices;
        for (juce::Path::Iterator it(path); it.next();)
            vertices.emplace_back(it.x1, it.y1);
        return vertices;
    }

    std::size_t Logged(const std::string& text) const
    {
        return Quindel::Testing::LinesMatching(mWidgets.LogLines(), {"| parameters ", text}).size();
    }
};

TEST_F(CurveSmallViewTest, TheQuantizationReadsEachGroupAtItsFirstSample)
{
    auto view = Make({{kCurveSmallViewCurve, "Curve"}, {kQuantization, "Quantization"}});
    ASSERT_EQ(view->GetSampleCount(), 48);
    // 1.5/9 is the middle of step 1, which selects 16 groups. With 48 samples each group is three
    // samples wide.
    mModel.WriteFromOutside(kQuantization, 1.5f / 9.0f, true);
    EXPECT_EQ(view->GetQuantization(), 16);
    const std::vector<float> ramp = Ramp();
    const std::vector<juce::Point<float>> vertices = Vertices(view->GetCurvePath());
    // One vertex starts the path and each of the 48 samples adds one, so sample i is vertex i + 1.
    ASSERT_EQ(vertices.size(), 49u);
    EXPECT_EQ(vertices[0], juce::Point<float>(0.0f, static_cast<float>(view->ValueToY(ramp[0]))));
    for (int i = 0; i < 48; ++i)
    {
        // The integer division rounds down to the start of the group: sample 5 is read as 5 / 3 *
        // 3 = 3.
        const float y = static_cast<float>(view->ValueToY(ramp[static_cast<std::size_t>(i / 3 * 3)]));
        EXPECT_NEAR(vertices[static_cast<std::size_t>(i + 1)].x, 10.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_EQ(vertices[static_cast<std::size_t>(i + 1)].y, y) << i;
    }
    // +1 is the top, 0 the middle, -1 the bottom.
    EXPECT_EQ(view->ValueToY(1.0f), 0);
    EXPECT_EQ(view->ValueToY(0.0f), 100);
    EXPECT_EQ(view->ValueToY(-1.0f), 200);
    // A value below the range is held at the bottom edge.
    EXPECT_EQ(view->ValueToY(-3.0f), 200);

    const int expected[] = {0, 16, 12, 8, 6, 4, 3, 2, 0};
    for (int step = 0; step < 9; ++step)
    {
        // Adding a half aims at the middle of each step, so rounding at a border cannot pick its
        // neighbour.
        mModel.WriteFromOutside(kQuantization, (static_cast<float>(step) + 0.5f) / 9.0f, true);
        EXPECT_EQ(view->GetQuantization(), expected[step]) << step;
    }
}

TEST_F(CurveSmallViewTest, TrackingAgesTheSamplesTheEnginePassedAndFadesTheRest)
{
    auto view = Make({{kCurveSmallViewCurve, "Curve"}, {kTracking, "Tracking"}});
    // 100 moves forward at the value 0, the middle sample.
    mModel.WriteFromOutside(kTracking, 100.0f, true);
    EXPECT_EQ(view->GetTrackingDirection(), 1);
    EXPECT_EQ(view->GetTrackingPosition(), 24);
    // This is a reference, so the loops further down see the ages as later tracking values have
    // changed them.
    const std::vector<int>& ages = view->GetTrackingAges();
    // The sweep to sample 24 resets samples 0 to 24 to age 0, and the samples it did not pass grow
    // one update older.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(ages[static_cast<std::size_t>(i)], i <= 24 ? 0 : 1) << i;
    EXPECT_FLOAT_EQ(view->GetTrackingGradient().getColourAtPosition(0.0).getFloatAlpha(), 1.0f);
    // One update of age costs about a hundredth of the alpha, hence 0.99 at the right end.
    EXPECT_NEAR(view->GetTrackingGradient().getColourAtPosition(1.0).getFloatAlpha(), 0.99f, 0.005f);

    // 99 moves forward at -1: the sweep wraps past the end to sample 0.
    mModel.WriteFromOutside(kTracking, 99.0f, true);
    EXPECT_EQ(view->GetTrackingPosition(), 0);
    // The sweep goes on from sample 24 to the end and on to sample 0. Samples 25 to 47 drop back
    // to 0, while samples 1 to 23 are now one update old.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(ages[static_cast<std::size_t>(i)], i == 0 || i >= 24 ? 0 : 1) << i;

    // 0 does not move: every age is 0, the curve at full alpha.
    mModel.WriteFromOutside(kTracking, 0.0f, true);
    EXPECT_EQ(view->GetTrackingDirection(), 0);
    for (const int age : ages)
        EXPECT_EQ(age, 0);
    EXPECT_EQ(view->GetTrackingGradient().getNumColours(), 2);
    EXPECT_EQ(view->GetTrackingGradient().getColour(1), juce::Colour(0xff00ff00));

    // Far outside the range the position stays on the curve.
    mModel.WriteFromOutside(kTracking, 1000.0f, true);
    // The position is held at 47, the last valid index of the 48 samples.
    EXPECT_EQ(view->GetTrackingPosition(), 47);
}

TEST_F(CurveSmallViewTest, RemanenceTrailsFollowTheVoicesAndStopWhereTheCurveEnds)
{
    auto view = Make({{kCurveSmallViewCurve, "Curve"}, {kCurveSmallViewRemanence, "Remanence"}});
    mModel.WriteFromOutside(kCurveSmallViewCurve, 0.0f, true);
    // There is one path for each of the three entries in a voice's history.
    ASSERT_EQ(view->GetRemanencePaths().size(), 3u);
    // Dots at voice 0's sample 10 and voice 2's sample 20 only: voice 1's newest is 0.
    EXPECT_FLOAT_EQ(view->GetRemanenceDots().getBounds().getX(), 92.0f);
    // The dots are eight pixels in radius: sample 10 gives 100 - 8 = 92 on the left, and sample 20
    // gives 200 + 8 = 208 on the right.
    EXPECT_FLOAT_EQ(view->GetRemanenceDots().getBounds().getRight(), 208.0f);
    EXPECT_TRUE(view->GetRemanencePaths()[0].isEmpty());
    // Path 1 joins the newest entry to the one before it. Only voice 0 contributes, with samples 8
    // to 10. Voice 1's newest entry is 0, and voice 2's step reaches 99, beyond the curve; either
    // of them would widen these bounds.
    EXPECT_EQ(view->GetRemanencePaths()[1].getBounds().getX(), 80.0f);
    EXPECT_EQ(view->GetRemanencePaths()[1].getBounds().getRight(), 100.0f);
    // Path 2 joins the second entry to the third, samples 5 to 8 of voice 0. Voice 2 is left out
    // again because its second entry is 99.
    EXPECT_EQ(view->GetRemanencePaths()[2].getBounds().getX(), 50.0f);
    EXPECT_EQ(view->GetRemanencePaths()[2].getBounds().getRight(), 80.0f);
}

TEST_F(CurveSmallViewTest, WithActiveAtZeroOnlyTheTrailsAreDrawn)
{
    // With a flat curve at 0.5, the curve and the trails both lie at y 50, so the pixels can be
    // picked by x alone.
    mModel.Parameter(kCurveSmallViewCurve).mData = FloatBytes(std::vector<float>(48, 0.5f));
    auto view = Make({{kCurveSmallViewCurve, "Curve"},
                      {kCurveSmallViewRemanence, "Remanence"},
                      {kTracking, "Tracking"},
                      {kActive, "Active"}});
    mModel.WriteFromOutside(kActive, 0.0f, true);
    EXPECT_FALSE(view->IsActive());
    juce::Image image = PaintContent(*view);
    // x 75 lies on voice 0's older trail, between samples 5 and 8. x 300 is clear of all trails
    // and dots, so only the curve can colour it.
    EXPECT_GT(image.getPixelAt(75, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(300, 50).getAlpha(), 0);
    mModel.WriteFromOutside(kActive, 1.0f, true);
    image = PaintContent(*view);
    EXPECT_GT(image.getPixelAt(300, 50).getAlpha(), 0);
}

TEST_F(CurveSmallViewTest, CurveDataItCannotReadIsLoggedAndNotDrawn)
{
    auto view = Make({{kCurveSmallViewCurve, "Curve"}, {kTracking, "Tracking"}, {kActive, "Wrong"}});
    EXPECT_EQ(Logged("Invalid param name for curve view : Wrong"), 1u);
    std::vector<float> withNan = Ramp();
    withNan[7] = std::numeric_limits<float>::quiet_NaN();
    // Each case pairs the bytes with a part of the expected log line. 47 floats of four bytes are
    // 188 bytes where 48 need 192, and two bytes do not even make one float.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Data not found for parameter"},
        {"ab", "Data number incorrect"},
        {FloatBytes(std::vector<float>(47, 0.0f)), "188 bytes instead of 192"},
        {FloatBytes(withNan), "sample 7 is not a finite number"},
    };
    for (const auto& [bytes, text] : cases)
    {
        // A readable curve is drawn first, so an empty path afterwards can only come from the bad
        // bytes.
        SetCurve(FloatBytes(Ramp()));
        ASSERT_FALSE(view->GetCurvePath().isEmpty());
        SetCurve(bytes);
        EXPECT_TRUE(view->GetCurvePath().isEmpty()) << text;
        EXPECT_EQ(Logged(text), 1u) << text;
    }
}

TEST_F(CurveSmallViewTest, AViewWithoutTheCurveRoleDrawsNothing)
{
    auto view = Make({{kTracking, "Tracking"}});
    // The tracking value alone must not make the view draw anything, and it has no samples to age
    // here.
    mModel.WriteFromOutside(kTracking, 100.0f, true);
    EXPECT_TRUE(view->GetCurvePath().isEmpty());
    // With the ramp loaded, sample 24 would cross exactly this pixel, so full transparency here
    // means no curve was drawn.
    EXPECT_EQ(ArgbAt(PaintContent(*view), 240, 100), 0u);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
