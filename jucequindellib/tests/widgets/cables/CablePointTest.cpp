// One cable point's passes on hand-made neighbours: springs, damping,
// gravity, the finger's push, fixed points and tiny masses.
#include "widgets/cables/CablePoint.h"

#include "widgets/cables/CableParameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr double kMass = 0.01;
constexpr double kClose = 1e-12;

// A point with a neighbour on each side, linked as a curve links them.
struct Chain
{
    Chain(double x, double y, double previousX, double previousY, double nextX, double nextY, double mass = kMass)
        : mPrevious(previousX, previousY, 0.0, kMass, nullptr), mPoint(x, y, 10.0, mass, nullptr),
          mNext(nextX, nextY, 0.0, kMass, nullptr)
    {
        mPoint.SetPrevious(&mPrevious);
        mPoint.SetNext(&mNext);
        mPrevious.SetNext(&mPoint);
        mNext.SetPrevious(&mPoint);
        mPrevious.SetMovable(false);
        mNext.SetMovable(false);
    }

    CablePoint mPrevious;
    CablePoint mPoint;
    CablePoint mNext;
};

CableParameters FingerOff()
{
    CableParameters parameters;
    parameters.SetFingerActive(false);
    return parameters;
}

TEST(CablePointPasses, OneVelocityPassOfTheRestingCase)
{
    // Previous neighbour on the point, next one a pixel to its right.
    Chain chain(10.0, 10.0, 10.0, 10.0, 11.0, 10.0);
    chain.mPoint.UpdateVelocity(FingerOff());
    EXPECT_NEAR(chain.mPoint.GetVelocityX(), 15.0, kClose);
    EXPECT_NEAR(chain.mPoint.GetVelocityY(), 5.0, kClose);
    EXPECT_NEAR(chain.mPoint.GetLastForceX(), 15.0, kClose);
    EXPECT_NEAR(chain.mPoint.GetLastForceY(), 5.0, kClose);
    // Velocity only: the position waits for its own pass.
    EXPECT_EQ(chain.mPoint.GetX(), 10.0);
    EXPECT_EQ(chain.mPoint.GetY(), 10.0);

    // The second pass damps with the new velocity: 15 - 0.04 * 15 more.
    chain.mPoint.UpdateVelocity(FingerOff());
    EXPECT_NEAR(chain.mPoint.GetVelocityX(), 15.0 + (15.0 - 0.04 * 15.0), 1e-9);

    chain.mPoint.UpdatePosition(FingerOff());
    EXPECT_NEAR(chain.mPoint.GetX(), 10.0 + chain.mPoint.GetVelocityX() * 0.01, kClose);
    EXPECT_NEAR(chain.mPoint.GetY(), 10.0 + chain.mPoint.GetVelocityY() * 0.01, kClose);
}

TEST(CablePointPasses, FixedPointsKeepStillAndReportNoForce)
{
    Chain chain(10.0, 10.0, 0.0, 0.0, 30.0, 40.0);
    chain.mPoint.UpdateVelocity(FingerOff());
    ASSERT_NE(chain.mPoint.GetLastForceX(), 0.0);
    const double velocityX = chain.mPoint.GetVelocityX();
    const double velocityY = chain.mPoint.GetVelocityY();

    chain.mPoint.SetMovable(false);
    for (int i = 0; i < 3; ++i)
    {
        chain.mPoint.UpdateVelocity(FingerOff());
        EXPECT_EQ(chain.mPoint.GetLastForceX(), 0.0);
        EXPECT_EQ(chain.mPoint.GetLastForceY(), 0.0);
        EXPECT_EQ(chain.mPoint.GetVelocityX(), velocityX);
        EXPECT_EQ(chain.mPoint.GetVelocityY(), velocityY);
    }
    // The ends of a chain never had a velocity: their position pass leaves them.
    chain.mNext.UpdateVelocity(FingerOff());
    chain.mNext.UpdatePosition(FingerOff());
    EXPECT_EQ(chain.mNext.GetX(), 30.0);
    EXPECT_EQ(chain.mNext.GetY(), 40.0);
    EXPECT_EQ(chain.mNext.GetVelocityX(), 0.0);
    chain.mNext.MoveBy(1.5, -2.0);
    EXPECT_EQ(chain.mNext.GetX(), 31.5);
    EXPECT_EQ(chain.mNext.GetY(), 38.0);
}

TEST(CablePointPasses, MassesTooSmallNeverAccelerate)
{
    struct Case
    {
        double mMass;
        double mInverse;
    };
    const Case kCases[] = {{1e-25, 0.0}, {0.0, 0.0}, {-0.01, 0.0}, {2e-25, 5e24}, {0.5, 2.0}};
    for (const Case& c : kCases)
    {
        Chain chain(10.0, 10.0, 0.0, 0.0, 30.0, 40.0, c.mMass);
        EXPECT_DOUBLE_EQ(chain.mPoint.GetInverseMass(), c.mInverse) << c.mMass;
        chain.mPoint.UpdateVelocity(FingerOff());
        if (c.mInverse == 0.0)
        {
            EXPECT_EQ(chain.mPoint.GetVelocityX(), 0.0) << c.mMass;
            EXPECT_EQ(chain.mPoint.GetVelocityY(), 0.0) << c.mMass;
            EXPECT_NE(chain.mPoint.GetLastForceX(), 0.0) << c.mMass;
        }
        else
        {
            EXPECT_GT(chain.mPoint.GetVelocityX(), 0.0) << c.mMass;
        }
    }
}

TEST(CablePointPasses, ResultsTooSmallForANormalDoubleBecomeZero)
{
    // A spring offset of 1e-300 gives a velocity change of 1.5e-299, which
    // the integration drops.
    CableParameters parameters = FingerOff();
    parameters.SetGravity(0.0);
    Chain chain(0.0, 0.0, 0.0, 0.0, 1e-300, 0.0);
    chain.mPoint.UpdateVelocity(parameters);
    EXPECT_GT(chain.mPoint.GetLastForceX(), 0.0);
    EXPECT_EQ(chain.mPoint.GetVelocityX(), 0.0);
}

TEST(CablePointPasses, BendingAddsNothingEvenWhereDirectionsVanish)
{
    // A sharp bend, and neighbours on the point itself.
    Chain bent(10.0, 10.0, 0.0, 0.0, 10.0, 0.0);
    Chain collapsed(5.0, 5.0, 5.0, 5.0, 5.00001, 5.0);
    for (Chain* chain : {&bent, &collapsed})
    {
        chain->mPrevious.AddBendingForces(FingerOff());
        chain->mPoint.AddBendingForces(FingerOff());
        chain->mNext.AddBendingForces(FingerOff());
        for (const CablePoint* point : {&chain->mPrevious, &chain->mPoint, &chain->mNext})
        {
            EXPECT_EQ(point->GetForceX(), 0.0);
            EXPECT_EQ(point->GetForceY(), 0.0);
        }
    }
}

// The point at (100, 100) between neighbours 2 px to either side: their
// Manhattan distance of 4 makes the push radius 20 x 2 = 40, and their
// springs cancel. Without gravity the velocity after one pass is the push.
struct PushCase
{
    double mFingerX;
    double mFingerY;
    bool mActive;
    double mPushX;
    double mPushY;
};

class CableFingerPush : public ::testing::TestWithParam<PushCase>
{
};

TEST_P(CableFingerPush, PushesAwayAndFadesToNothingAtTheRadius)
{
    const PushCase& c = GetParam();
    CableParameters parameters;
    parameters.SetGravity(0.0);
    parameters.SetFingerActive(c.mActive);
    parameters.SetFingerX(c.mFingerX);
    parameters.SetFingerY(c.mFingerY);
    Chain chain(100.0, 100.0, 98.0, 100.0, 102.0, 100.0);
    chain.mPoint.UpdateVelocity(parameters);
    EXPECT_NEAR(chain.mPoint.GetLastForceX(), c.mPushX, kClose);
    EXPECT_NEAR(chain.mPoint.GetLastForceY(), c.mPushY, kClose);
    // Inverse mass 100 times 0.01 s.
    EXPECT_NEAR(chain.mPoint.GetVelocityX(), c.mPushX, 1e-9);
    EXPECT_NEAR(chain.mPoint.GetVelocityY(), c.mPushY, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CableFingerPush,
    ::testing::Values(PushCase{130.0, 100.0, true, -12.5, 0.0},       // a quarter of the radius left: 50 x 0.25
                      PushCase{139.0, 100.0, true, -1.25, 0.0},       // just inside the radius
                      PushCase{140.0, 100.0, true, 0.0, 0.0},         // at the radius
                      PushCase{150.0, 100.0, true, 0.0, 0.0},         // beyond it
                      PushCase{100.0, 76.0, true, 0.0, 20.0},         // above: pushed down
                      PushCase{88.0, 84.0, true, 15.0, 20.0},         // diagonal at 20 px: 25 along (0.6, 0.8)
                      PushCase{76.0, 68.0, true, 0.0, 0.0},           // diagonal at 40 px
                      PushCase{100.0, 100.0, true, 0.0, 0.0},         // on the point: no direction
                      PushCase{100.0 + 1e-13, 100.0, true, 0.0, 0.0}, // closer than 1e-25 squared
                      PushCase{130.0, 100.0, false, 0.0, 0.0}));      // finger inactive

TEST(CablePointPasses, FingerDistanceIsToThePointItself)
{
    CableParameters parameters;
    parameters.SetFingerX(3.0);
    parameters.SetFingerY(-4.0);
    const CablePoint point(6.0, 0.0, 50.0, kMass, nullptr);
    EXPECT_DOUBLE_EQ(point.DistanceToFinger(parameters), 5.0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib
