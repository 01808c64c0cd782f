// A cable curve over a tuning record of its own: layout, the step count
// across clock boundaries, the motion under gravity, the hover fade, end
// moves, nudges, and tunings that make the integration run away.
#include "widgets/cables/CableCurve.h"

#include "TestSupport/LogCapture.h"
#include "widgets/cables/CableParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kCount = CableCurve::kPointCount;
constexpr std::int64_t kWallClock = 1'765'000'000'000; // a date in 2025, in ms
constexpr std::int64_t k2To31 = std::int64_t{1} << 31;
constexpr std::int64_t k2To32 = std::int64_t{1} << 32;
// A change of 0.1 is 25.5 of these steps, so it lands between two of them and the rounding may go
// either way. The fade tests use one step as their tolerance for that reason.
constexpr float kAlphaStep = 1.0f / 255.0f;

// Returns a reference into the curve's own array, so addresses can be compared with the points'
// links. There is no bounds check: i must be within 0 to kCount - 1.
const CablePoint& At(const CableCurve& curve, int i)
{
    return curve.GetPoints()[static_cast<std::size_t>(i)];
}

double KineticEnergy(const CableCurve& curve)
{
    double energy = 0.0;
    for (const CablePoint& point : curve.GetPoints())
        energy += 0.5 * point.GetMass() *
                  (point.GetVelocityX() * point.GetVelocityX() + point.GetVelocityY() * point.GetVelocityY());
    return energy;
}

TEST(CableCurveLayout, FortyPointsOnTheLineDeeperTowardTheMiddle)
{
    CableParameters parameters;
    // Set before the curve is built, because the points take their mass when they are laid out.
    parameters.SetMass(0.25);
    CableCurve curve("Cable Input 1", 100.0, 200.0, 490.0, 590.0, &parameters);
    ASSERT_EQ(curve.GetPoints().size(), 40u);
    EXPECT_EQ(curve.GetStyle().getName(), "Cable Input 1");
    EXPECT_EQ(curve.GetStyle().GetThickness(), 5);
    for (int i = 0; i < kCount; ++i)
    {
        const CablePoint& point = At(curve, i);
        EXPECT_DOUBLE_EQ(point.GetX(), 100.0 + 10.0 * i) << i;
        EXPECT_DOUBLE_EQ(point.GetY(), 200.0 + 10.0 * i) << i;
        // l runs from 1 at point 0 to -1 at point 39, so the depth follows a half ellipse.
        // Mirrored points differ only in the sign of l, which the square removes; their depths can
        // be compared exactly.
        const double l = (19.5 - i) / 19.5;
        EXPECT_DOUBLE_EQ(point.GetDepth(), 50.0 * std::sqrt(1.0 - l * l)) << i;
        EXPECT_EQ(point.GetDepth(), At(curve, kCount - 1 - i).GetDepth()) << i;
        EXPECT_EQ(point.GetVelocityX(), 0.0);
        EXPECT_EQ(point.GetMass(), 0.25);
        EXPECT_EQ(point.GetOwner(), &curve);
        EXPECT_EQ(point.IsMovable(), i != 0 && i != kCount - 1) << i;
        EXPECT_EQ(point.GetPrevious(), i == 0 ? nullptr : &At(curve, i - 1)) << i;
        EXPECT_EQ(point.GetNext(), i == kCount - 1 ? nullptr : &At(curve, i + 1)) << i;
    }
    EXPECT_EQ(At(curve, 0).GetDepth(), 0.0);
    // With 40 points none lies exactly in the middle. For point 19, l is 0.5 / 19.5, about 0.026,
    // and the depth about 49.98.
    EXPECT_GT(At(curve, 19).GetDepth(), 49.9);
    EXPECT_LT(At(curve, 19).GetDepth(), 50.0);
}

TEST(CableCurveLayout, ResetReusesTheArrayAndTakesTheMassOfItsTime)
{
    CableParameters parameters;
    CableCurve curve("c", 0.0, 0.0, 39.0, 0.0, &parameters);
    const CablePoint* before = curve.GetPoints().data();
    parameters.SetMass(3.0);
    // A new mass in the record does not reach points already laid out; they keep the default 0.01
    // until the next Reset.
    EXPECT_EQ(At(curve, 5).GetMass(), 0.01);

    // Both ends on one spot: a cable of no length still gets its 40 linked points.
    curve.Reset(7.0, 8.0, 7.0, 8.0);
    EXPECT_EQ(curve.GetPoints().data(), before);
    ASSERT_EQ(curve.GetPoints().size(), 40u);
    for (int i = 0; i < kCount; ++i)
    {
        const CablePoint& point = At(curve, i);
        EXPECT_EQ(point.GetX(), 7.0);
        EXPECT_EQ(point.GetY(), 8.0);
        EXPECT_EQ(point.GetMass(), 3.0);
        if (point.GetNext() != nullptr)
        {
            EXPECT_EQ(point.GetNext()->GetPrevious(), &point) << i;
        }
    }
    EXPECT_EQ(At(curve, 0).GetDepth(), 0.0);
    EXPECT_EQ(At(curve, kCount - 1).GetDepth(), 0.0);
}

// The count is the elapsed milliseconds divided by 10, cut to a whole number and held within 1 to
// 100: 25 ms give 2 steps, 9 ms give 1, 990 ms give 99 and 2000 ms give 100. No time passed, or a
// clock that went back, still gives 1.
TEST(CableCurveStep, StepsFollowTheTimeBetweenCalls)
{
    struct Call
    {
        std::int64_t mNow;
        int mSteps;
    };
    // The first call sees a last time of 0.
    const Call kCalls[] = {{kWallClock, 100},        {kWallClock, 1},          {kWallClock - 500, 1},
                           {kWallClock + 1500, 100}, {kWallClock + 3500, 100}, {kWallClock + 3525, 2},
                           {kWallClock + 3534, 1},   {kWallClock + 3554, 2},   {kWallClock + 4544, 99},
                           {kWallClock + 4554, 1}};
    CableParameters parameters;
    CableCurve curve("c", 10.0, 10.0, 300.0, 10.0, &parameters);
    for (const Call& call : kCalls)
        EXPECT_EQ(curve.Step(call.mNow), call.mSteps) << call.mNow;
}

TEST(CableCurveStep, ClockBoundariesChangeNothing)
{
    // Where a 32-bit count would change sign and where it would wrap.
    for (const std::int64_t boundary : {k2To31, k2To32})
    {
        CableParameters parameters;
        CableCurve curve("c", 10.0, 10.0, 300.0, 10.0, &parameters);
        EXPECT_EQ(curve.Step(boundary - 10), 100) << boundary;
        EXPECT_EQ(curve.Step(boundary + 15), 2) << boundary;
        // Another 25 ms give 2 steps, not 3: the 5 ms left over from the call before are not
        // carried along.
        EXPECT_EQ(curve.Step(boundary + 40), 2) << boundary;
    }
}

TEST(CableCurvePhysics, AStepIsTwoVelocityPassesThenThePositions)
{
    // On a straight, evenly spaced line the springs cancel: gravity gives
    // 5 px/s in the first pass, 5 - 0.04 x 5 more in the second.
    CableParameters parameters;
    CableCurve curve("c", 0.0, 100.0, 390.0, 100.0, &parameters);
    // The last time starts at 0, so a call at 0 sees no time pass and runs the minimum of one
    // step.
    ASSERT_EQ(curve.Step(0), 1);
    for (int i = 1; i < kCount - 1; ++i)
    {
        // Both passes together give 5 + 4.8 = 9.8 px/s, and a step of 0.01 s turns that into 0.098
        // px.
        EXPECT_NEAR(At(curve, i).GetVelocityY(), 9.8, 1e-9) << i;
        EXPECT_NEAR(At(curve, i).GetY(), 100.098, 1e-9) << i;
        // The last force is what the second pass alone added, not the sum of the two.
        EXPECT_NEAR(At(curve, i).GetLastForceY(), 4.8, 1e-9) << i;
    }
    EXPECT_EQ(At(curve, 0).GetY(), 100.0);
}

TEST(CableCurvePhysics, HangsSymmetricallyFromStillEndsAndSettles)
{
    CableParameters parameters;
    CableCurve curve("c", 100.0, 100.0, 490.0, 100.0, &parameters);
    std::int64_t now = kWallClock;
    double firstEnergy = 0.0;
    // The first tick runs 100 steps because the last time is 0, the other 399 run 2 each: 898
    // steps in which the cable has to settle.
    for (int tick = 0; tick < 400; ++tick, now += 25)
    {
        curve.Step(now);
        if (tick == 0)
            firstEnergy = KineticEnergy(curve);
        for (const int end : {0, kCount - 1})
        {
            EXPECT_EQ(At(curve, end).GetX(), end == 0 ? 100.0 : 490.0);
            EXPECT_EQ(At(curve, end).GetY(), 100.0);
            EXPECT_EQ(At(curve, end).GetLastForceX(), 0.0);
            EXPECT_EQ(At(curve, end).GetLastForceY(), 0.0);
        }
    }
    // Shows that the cable did move at first; without this, one that never started would pass the
    // check for rest.
    ASSERT_GT(firstEnergy, 1.0);
    EXPECT_LT(KineticEnergy(curve), 1e-6);

    double lowest = 0.0;
    for (int i = 0; i < kCount; ++i)
    {
        const CablePoint& point = At(curve, i);
        const CablePoint& mirror = At(curve, kCount - 1 - i);
        EXPECT_NEAR(point.GetY(), mirror.GetY(), 1e-6) << i;
        EXPECT_NEAR(point.GetX() - 100.0, 490.0 - mirror.GetX(), 1e-6) << i;
        if (i > 0 && i < kCount - 1)
        {
            EXPECT_GT(point.GetY(), 100.0) << i;
        }
        lowest = std::max(lowest, point.GetY());
    }
    // y grows downward, so the largest y is the lowest point. No point is exactly in the middle,
    // so it may be 19 or 20.
    EXPECT_EQ(lowest, std::max(At(curve, 19).GetY(), At(curve, 20).GetY()));
    // Each half falls toward the middle.
    for (int i = 1; i < 20; ++i)
        EXPECT_GT(At(curve, i).GetY(), At(curve, i - 1).GetY()) << i;
}

// The hover fade on a straight, weightless cable from (100, 100) to
// (500, 100); the finger is inactive, so its strength of 50 is the hover
// distance. Each case starts at a base time, to show that neither the 300 ms
// rule nor the rise depends on where the clock stands.
enum class Change
{
    Down,
    Up,
    Same
};

struct FadeCall
{
    std::int64_t mOffset;
    double mFingerX;
    double mFingerY;
    Change mChange;
};

// A component's opacity as JUCE keeps it, in steps of 1/255.
float Stored(float alpha)
{
    return static_cast<float>(juce::roundToInt(alpha * 255.0)) / 255.0f;
}

// The test parameter is the base time that the offsets are added to, so the same cases run far
// from the 32-bit clock boundaries and across them.
class CableCurveFade : public ::testing::TestWithParam<std::int64_t>
{
protected:
    CableCurveFade() : mCurve("c", 100.0, 100.0, 500.0, 100.0, &mParameters)
    {
        mParameters.SetFingerActive(false);
        mParameters.SetGravity(0.0);
    }

    // Each call steps at base + offset with the finger there; the opacity
    // goes 0.1 down to 0.2, 0.1 up to 0.8, or stays.
    void ExpectFades(const std::vector<FadeCall>& calls)
    {
        // Starts from the opacity the cable has now, so several runs can follow one another on the
        // same curve.
        float expected = mCurve.GetStyle().getAlpha();
        for (const FadeCall& call : calls)
        {
            mParameters.SetFingerX(call.mFingerX);
            mParameters.SetFingerY(call.mFingerY);
            mCurve.Step(GetParam() + call.mOffset);
            // The limits also act on a new cable: Up from 1.0 gives min(1.1, 0.8), so its first
            // rise takes it down to 0.8.
            if (call.mChange == Change::Down)
                expected = Stored(std::max(expected - 0.1f, 0.2f));
            else if (call.mChange == Change::Up)
                expected = Stored(std::min(expected + 0.1f, 0.8f));
            EXPECT_NEAR(mCurve.GetStyle().getAlpha(), expected, kAlphaStep) << "at +" << call.mOffset;
        }
    }

    // Declared before mCurve because members are built in this order, and mCurve is given this
    // record's address and lays out its points from it in its constructor.
    CableParameters mParameters;
    CableCurve mCurve;
};

// The first call sets 0.8, which holds while the finger has lingered for 300 ms or less. From +301
// the opacity drops by 0.1 a call to 0.2, where the seventh call changes nothing. With the finger
// 60 px away it climbs back the same way, the seventh call being held at 0.8.
TEST_P(CableCurveFade, FadesUnderALingeringFingerAndComesBack)
{
    EXPECT_FLOAT_EQ(mCurve.GetStyle().getAlpha(), 1.0f);
    // Away, 10 px over the middle, then 60 px below it.
    ExpectFades({{0, -40.0, -40.0, Change::Up},
                 {25, 300.0, 110.0, Change::Same},
                 {300, 300.0, 110.0, Change::Same},
                 {301, 300.0, 110.0, Change::Down},
                 {326, 300.0, 110.0, Change::Down},
                 {351, 300.0, 110.0, Change::Down},
                 {376, 300.0, 110.0, Change::Down},
                 {401, 300.0, 110.0, Change::Down},
                 {426, 300.0, 110.0, Change::Down},
                 {451, 300.0, 110.0, Change::Down},
                 {476, 300.0, 160.0, Change::Up},
                 {501, 300.0, 160.0, Change::Up},
                 {526, 300.0, 160.0, Change::Up},
                 {551, 300.0, 160.0, Change::Up},
                 {576, 300.0, 160.0, Change::Up},
                 {601, 300.0, 160.0, Change::Up},
                 {626, 300.0, 160.0, Change::Up}});
    EXPECT_NEAR(mCurve.GetStyle().getAlpha(), 0.8f, kAlphaStep);
}

TEST_P(CableCurveFade, AFingerNearAPlugCountsAsAway)
{
    // The hover clock starts at 0, so a finger there from the first call
    // fades at once.
    std::vector<FadeCall> calls;
    for (std::int64_t offset = 0; offset < 200; offset += 25)
        calls.push_back({offset, 300.0, 100.0, Change::Down});
    // Over the cable, but within 20 px of one plug, then of the other.
    calls.push_back({225, 115.0, 100.0, Change::Up});
    // The last call that counts as away, so the wait runs from +250: +550 is exactly 300 ms later
    // and not yet enough, +551 is.
    calls.push_back({250, 485.0, 100.0, Change::Up});
    // Back over the middle: the 300 ms start again.
    calls.push_back({275, 300.0, 100.0, Change::Same});
    calls.push_back({550, 300.0, 100.0, Change::Same});
    calls.push_back({551, 300.0, 100.0, Change::Down});
    ExpectFades(calls);
    // Eight calls down to 0.2, two up to 0.4 and one down leave 0.3. The roundings add up along
    // the way, so two steps are allowed.
    EXPECT_NEAR(mCurve.GetStyle().getAlpha(), 0.3f, 2.0f * kAlphaStep);
}

TEST_P(CableCurveFade, DraggedCablesAndAnActiveFingerNeverFade)
{
    std::vector<FadeCall> calls;
    // The finger is over the cable for the first 500 ms and off it afterwards, so both the fall
    // and the rise are shown to be held back.
    for (std::int64_t offset = 0; offset < 1000; offset += 25)
        calls.push_back({offset, offset < 500 ? 300.0 : -40.0, 100.0, Change::Same});
    mCurve.SetDragged(true);
    ExpectFades(calls);
    mCurve.SetDragged(false);
    mParameters.SetFingerActive(true);
    for (FadeCall& call : calls)
        call.mOffset += 1000;
    ExpectFades(calls);
    EXPECT_FLOAT_EQ(mCurve.GetStyle().getAlpha(), 1.0f);
}

// A base 340 ms before a boundary puts the crossing between +326 and +351, during the first test's
// fall, and into the 300 ms wait of the second. A base 1010 ms before puts it between +1000 and
// +1025, in the active-finger part of the third.
INSTANTIATE_TEST_SUITE_P(ClockPositions, CableCurveFade,
                         ::testing::Values(kWallClock, k2To31 - 340, k2To32 - 340, k2To31 - 1010, k2To32 - 1010));

TEST(CableCurveMoves, TheEndTakesTheInnerPointsAlongByWholePixels)
{
    CableParameters parameters;
    CableCurve curve("c", 0.0, 0.0, 390.7, 0.4, &parameters);
    std::vector<CablePoint> before = curve.GetPoints();

    // 0.3 and 0.6 px: only the end moves.
    curve.MoveEndTo(391, 1);
    for (int i = 0; i < kCount - 1; ++i)
    {
        EXPECT_EQ(At(curve, i).GetX(), before[static_cast<std::size_t>(i)].GetX()) << i;
        EXPECT_EQ(At(curve, i).GetY(), before[static_cast<std::size_t>(i)].GetY()) << i;
    }
    EXPECT_EQ(At(curve, kCount - 1).GetX(), 391.0);
    EXPECT_EQ(At(curve, kCount - 1).GetY(), 1.0);

    // 10 px right and 20 down: each inner point takes i / 39 of it.
    before = curve.GetPoints();
    // Point 13, for example, goes 13 / 39 of the way: 3.33 px right and 6.67 px down.
    curve.MoveEndTo(401, 21);
    for (int i = 0; i < kCount - 1; ++i)
    {
        const CablePoint& was = before[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(At(curve, i).GetX(), was.GetX() + i * 10.0 / 39.0) << i;
        EXPECT_DOUBLE_EQ(At(curve, i).GetY(), was.GetY() + i * 20.0 / 39.0) << i;
        EXPECT_EQ(At(curve, i).GetVelocityX(), was.GetVelocityX());
    }
    EXPECT_EQ(At(curve, kCount - 1).GetX(), 401.0);

    // Truncated toward zero leftward too: -1.9 becomes -1.
    curve.Reset(0.0, 0.0, 390.9, 0.0);
    before = curve.GetPoints();
    // Rounding down would turn the -1.9 into -2 and move point 38 by 76 / 39 px instead of 38 /
    // 39.
    curve.MoveEndTo(389, 0);
    EXPECT_DOUBLE_EQ(At(curve, 39 - 1).GetX(), before[38].GetX() - 38.0 / 39.0);

    curve.MoveStartTo(-5, 6);
    EXPECT_EQ(At(curve, 0).GetX(), -5.0);
    EXPECT_EQ(At(curve, 0).GetY(), 6.0);
    // The copy in before is older than the MoveEndTo above, so the 1 / 39 px is that call's share
    // for point 1. Moving the start adds nothing to it.
    EXPECT_DOUBLE_EQ(At(curve, 1).GetX(), before[1].GetX() - 1.0 / 39.0);
}

// The ends stay put by a rule of their own; the formula would give point 0 a share of 0.74. The
// peak is at point 20, beside the true middle of 19.5, so point 1 gets 0.769 and point 38 gets
// 0.792.
TEST(CableCurveMoves, NudgeIsABellOverTheInnerPoints)
{
    CableParameters parameters;
    CableCurve curve("c", 0.0, 0.0, 390.0, 0.0, &parameters);
    const std::vector<CablePoint> before = curve.GetPoints();
    curve.Nudge(10.0, -4.0);
    struct Share
    {
        int mIndex;
        double mShare;
    };
    // 1 - ((i - 20) / 39.5)^2
    const Share kShares[] = {{0, 0.0},  {1, 0.7686268226245794},  {10, 0.9359077070982215},
                             {20, 1.0}, {38, 0.7923409709982374}, {39, 0.0}};
    for (const Share& share : kShares)
    {
        const CablePoint& was = before[static_cast<std::size_t>(share.mIndex)];
        EXPECT_NEAR(At(curve, share.mIndex).GetX() - was.GetX(), 10.0 * share.mShare, 1e-12) << share.mIndex;
        EXPECT_NEAR(At(curve, share.mIndex).GetY() - was.GetY(), -4.0 * share.mShare, 1e-12) << share.mIndex;
    }
}

TEST(CableCurveRunaway, WildTuningsNeverReachTheDrawing)
{
    struct Tuning
    {
        const char* mName;
        double mSpringStrength;
        double mMass;
        bool mLaidOutAgain;
    };
    const Tuning kTunings[] = {{"huge spring", 1e9, 0.01, true}, {"negative mass", 15.0, -0.01, false}};
    for (const Tuning& tuning : kTunings)
    {
        Quindel::Testing::LogCapture log;
        CableParameters parameters;
        parameters.SetSpringStrength(tuning.mSpringStrength);
        parameters.SetMass(tuning.mMass);
        CableCurve curve("Cable Input 3", 50.0, 60.0, 250.0, 80.0, &parameters);
        std::int64_t now = kWallClock;
        for (int tick = 0; tick < 20; ++tick, now += 25)
        {
            curve.Step(now);
            // Checked after each Step and ahead of UpdateShape, because a single bad frame would
            // be enough to reach the drawing.
            for (const CablePoint& point : curve.GetPoints())
            {
                ASSERT_TRUE(std::isfinite(point.GetX()) && std::isfinite(point.GetY())) << tuning.mName;
                ASSERT_LE(std::abs(point.GetX()), CableStyle::kCoordinateLimit) << tuning.mName;
                ASSERT_LE(std::abs(point.GetY()), CableStyle::kCoordinateLimit) << tuning.mName;
            }
            EXPECT_EQ(At(curve, 0).GetX(), 50.0);
            EXPECT_EQ(At(curve, kCount - 1).GetY(), 80.0);
            curve.UpdateShape();
        }
        const auto lines = log.Matching({"| gui ", "| error ", "Cable Input 3", "laid out again"});
        // The huge spring reports one new layout over all 20 ticks. The negative mass also stays
        // within the limit, but without a report.
        EXPECT_EQ(lines.size(), tuning.mLaidOutAgain ? 1u : 0u) << tuning.mName;
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib
