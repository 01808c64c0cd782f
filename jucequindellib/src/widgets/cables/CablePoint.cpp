/*
 * Moves one mass point of a cable by summing forces into a velocity and then the velocity into a
 * position. Bending forces are written into the neighbours' accumulators, so that pass has to
 * finish for the whole curve before velocities are updated. Velocity passes read the neighbours'
 * positions but change none, so the order of the points within such a pass does not matter. The
 * position pass ends the step by emptying the accumulator for the next one.
 */
#include "widgets/cables/CablePoint.h"

#include "widgets/cables/CableParameters.h"

#include <cmath>
#include <initializer_list>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr double kSmallestMass = 1e-25;
constexpr double kSmallestSquaredDistance = 1e-25;
constexpr double kShortestDirection = 0.0001;
// Added and taken away again around each integration so that results too
// small for a normal double come out as exactly 0.
constexpr double kFlush = 1e-50;

struct Vector
{
    double mX;
    double mY;
};

Vector Unit(double x, double y)
{
    const double length = std::sqrt(x * x + y * y);
    // Points that coincide have no direction. The zero vector avoids a division by zero and makes
    // the bending force zero as well.
    if (length < kShortestDirection)
        return {0.0, 0.0};
    return {x / length, y / length};
}

// The curvature force that a point bent between `from` and `to` hands to the
// neighbour at `to`: (v x u) x v written out for vectors in the plane.
Vector BendingForce(double bending, Vector from, Vector at, Vector to)
{
    // For the corner (0,0), (1,0), (1,1), u is (1,0), v is (0,1) and side is -1, so the force is
    // (bending, 0): it pushes the far point towards the straight continuation. On a straight run
    // side is 0.
    const Vector u = Unit(at.mX - from.mX, at.mY - from.mY);
    const Vector v = Unit(to.mX - at.mX, to.mY - at.mY);
    const double side = v.mX * u.mY - v.mY * u.mX;
    return {bending * side * -v.mY, bending * side * v.mX};
}

double Integrate(double change, double value)
{
    // Beside ordinary pixel values 1e-50 is lost in rounding and the result is plain change +
    // value. The grouping must stay: cancelling the two constants would let the tiny results
    // through.
    return (change + kFlush + value) - kFlush;
}
} // namespace

CablePoint::CablePoint(double x, double y, double depth, double mass, CableCurve* owner)
    : mX(x), mY(y), mDepth(depth), mMass(mass), mInverseMass(mass > kSmallestMass ? 1.0 / mass : 0.0), mOwner(owner)
{
}

void CablePoint::SetPosition(double x, double y)
{
    mX = x;
    mY = y;
}

void CablePoint::MoveBy(double dx, double dy)
{
    mX += dx;
    mY += dy;
}

double CablePoint::ProjectedX(const CableParameters& parameters) const
{
    // The offset from the centre grows by depth times factor: x 110, centre 100, depth 2 and
    // factor 0.1 give 110 + 10 * 2 * 0.1 = 112.
    return mX + (mX - parameters.GetPerspectiveCentreX()) * mDepth * parameters.GetPerspectiveFactor();
}

double CablePoint::ProjectedY(const CableParameters& parameters) const
{
    return mY + (mY - parameters.GetPerspectiveCentreY()) * mDepth * parameters.GetPerspectiveFactor();
}

double CablePoint::DistanceToFinger(const CableParameters& parameters) const
{
    const double dx = parameters.GetFingerX() - ProjectedX(parameters);
    const double dy = parameters.GetFingerY() - ProjectedY(parameters);
    return std::sqrt(dx * dx + dy * dy);
}

void CablePoint::AddForce(double fx, double fy)
{
    mForceX += fx;
    mForceY += fy;
}

void CablePoint::AddBendingForces(const CableParameters&)
{
    // A missing neighbour stands one pixel below; its share is dropped.
    const Vector at{mX, mY};
    const Vector below{mX, mY + 1.0};
    const Vector previous = mPrevious != nullptr ? Vector{mPrevious->mX, mPrevious->mY} : below;
    const Vector next = mNext != nullptr ? Vector{mNext->mX, mNext->mY} : below;
    if (mNext != nullptr)
    {
        const Vector force = BendingForce(mBendingFactor, previous, at, next);
        mNext->AddForce(force.mX, force.mY);
    }
    if (mPrevious != nullptr)
    {
        // The same bend seen from the other side, with the neighbours' roles exchanged.
        const Vector force = BendingForce(mBendingFactor, next, at, previous);
        mPrevious->AddForce(force.mX, force.mY);
    }
}

void CablePoint::AddFingerPush(const CableParameters& parameters, double& fx, double& fy) const
{
    // The radius follows the stretch of the cable here: the square root of
    // the neighbours' Manhattan distance.
    if (mPrevious == nullptr || mNext == nullptr)
        return;
    const double px = ProjectedX(parameters);
    const double py = ProjectedY(parameters);
    const double dx = px - parameters.GetFingerX();
    const double dy = py - parameters.GetFingerY();
    const double squared = dx * dx + dy * dy;
    // With finger size 20 and neighbours 3 pixels apart across and 1 down, the radius is 20 * 2 =
    // 40.
    const double radius = parameters.GetFingerSize() *
                          std::sqrt(std::abs(mPrevious->mX - mNext->mX) + std::abs(mPrevious->mY - mNext->mY));
    // Also refuses a finger exactly on the point, which gives no direction and would divide by
    // zero below.
    if (!(radius * radius > squared && squared > kSmallestSquaredDistance))
        return;
    const double distance = std::sqrt(squared);
    // Falls linearly to 0 at the radius; the last division makes (dx, dy) a unit direction.
    // Strength 50, radius 40 and distance 10 give 3.75 per pixel of offset, a force of 37.5.
    const double push = parameters.GetFingerStrength() * (1.0 - distance / radius) / distance;
    fx += push * dx;
    fy += push * dy;
}

void CablePoint::UpdateVelocity(const CableParameters& parameters)
{
    mLastForceX = 0.0;
    mLastForceY = 0.0;
    if (!mMovable)
        return;
    // Works on copies, so the accumulated bending forces are still there for the second velocity
    // pass.
    double fx = mForceX;
    double fy = mForceY;
    // Springs without rest length: each pulls with the whole offset.
    for (const CablePoint* neighbour : {mPrevious, mNext})
    {
        if (neighbour == nullptr)
            continue;
        fx += parameters.GetSpringStrength() * (neighbour->mX - mX);
        fy += parameters.GetSpringStrength() * (neighbour->mY - mY);
    }
    fx -= parameters.GetAirDamping() * mVelocityX;
    fy -= parameters.GetAirDamping() * mVelocityY;
    // Scaled by the mass because the inverse mass is applied below: gravity 500, mass 0.01 and a
    // step of 0.01 add 5 pixels per second in each pass, whatever the mass.
    fy += mGravityFactor * parameters.GetGravity() * mMass;
    if (parameters.IsFingerActive())
        AddFingerPush(parameters, fx, fy);
    mLastForceX = fx;
    mLastForceY = fy;
    const double dt = parameters.GetDeltaTime();
    mVelocityX = Integrate(fx * mInverseMass * dt, mVelocityX);
    mVelocityY = Integrate(fy * mInverseMass * dt, mVelocityY);
}

void CablePoint::UpdatePosition(const CableParameters& parameters)
{
    const double dt = parameters.GetDeltaTime();
    mX = Integrate(mVelocityX * dt, mX);
    mY = Integrate(mVelocityY * dt, mY);
    mForceX = 0.0;
    mForceY = 0.0;
}
} // namespace Quindel::JuceQuindelLib
