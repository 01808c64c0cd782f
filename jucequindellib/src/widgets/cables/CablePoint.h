#pragma once

namespace Quindel::JuceQuindelLib
{
class CableCurve;
class CableParameters;

// One mass point of a patch cable, joined to its two neighbours by springs.
// A curve keeps its points by value in one array and links them by address,
// so a linked array must never move. Each physics step runs, over all points
// of a curve: the bending pass, the velocity pass twice, the position pass.
// Positions are pixels (y downward), velocities pixels per second.
class CablePoint
{
public:
    // Inverse mass 0 for a mass of at most 1e-25: such a point never accelerates.
    CablePoint(double x, double y, double depth, double mass, CableCurve* owner);

    void SetPosition(double x, double y);
    void MoveBy(double dx, double dy);
    void SetMovable(bool movable) { mMovable = movable; }
    void SetPrevious(CablePoint* previous) { mPrevious = previous; }
    void SetNext(CablePoint* next) { mNext = next; }

    double GetX() const { return mX; }
    double GetY() const { return mY; }
    double GetDepth() const { return mDepth; }
    double GetVelocityX() const { return mVelocityX; }
    double GetVelocityY() const { return mVelocityY; }
    double GetForceX() const { return mForceX; }
    double GetForceY() const { return mForceY; }
    double GetLastForceX() const { return mLastForceX; }
    double GetLastForceY() const { return mLastForceY; }
    double GetGravityFactor() const { return mGravityFactor; }
    double GetBendingFactor() const { return mBendingFactor; }
    double GetMass() const { return mMass; }
    double GetInverseMass() const { return mInverseMass; }
    bool IsMovable() const { return mMovable; }
    CablePoint* GetPrevious() const { return mPrevious; }
    CablePoint* GetNext() const { return mNext; }
    CableCurve* GetOwner() const { return mOwner; }

    // From the finger to the point as the depth projection shows it.
    double DistanceToFinger(const CableParameters& parameters) const;
    // Hands the curvature forces to the neighbours' accumulators.
    void AddBendingForces(const CableParameters& parameters);
    // Springs, air damping, gravity and the finger's push into the velocity;
    // a fixed point only clears its last force.
    void UpdateVelocity(const CableParameters& parameters);
    // The velocity into the position; clears the force accumulator.
    void UpdatePosition(const CableParameters& parameters);

private:
    void AddForce(double fx, double fy);
    double ProjectedX(const CableParameters& parameters) const;
    double ProjectedY(const CableParameters& parameters) const;
    // The finger's push on the point, added to (fx, fy).
    void AddFingerPush(const CableParameters& parameters, double& fx, double& fy) const;

    double mForceX = 0.0;
    double mForceY = 0.0;
    double mLastForceX = 0.0;
    double mLastForceY = 0.0;
    double mGravityFactor = 1.0;
    double mBendingFactor = 0.0;
    double mX;
    double mY;
    double mDepth;
    double mVelocityX = 0.0;
    double mVelocityY = 0.0;
    double mMass;
    double mInverseMass;
    bool mMovable = true;
    CablePoint* mPrevious = nullptr;
    CablePoint* mNext = nullptr;
    CableCurve* mOwner;
};
} // namespace Quindel::JuceQuindelLib
