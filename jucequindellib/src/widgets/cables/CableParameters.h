#pragma once

#include <string>

namespace Quindel::JuceQuindelLib
{
// The tuning values of the patch-cable simulation, shared by every cable of
// one cable manager. Positions are pixels of the manager's component; the
// delta time is the seconds one physics step simulates. Setters store what
// they are given: nothing is checked or limited.
class CableParameters
{
public:
    // A number of the manager's element: parsed as a 32-bit float, as the
    // element has always been read, then widened ("0.01" becomes the double
    // nearest 0.01f). Throws std::invalid_argument or std::out_of_range.
    static double ReadNumber(const std::string& text);

    double GetGravity() const { return mGravity; }
    double GetSpringDamping() const { return mSpringDamping; }
    double GetAirDamping() const { return mAirDamping; }
    double GetSpringStrength() const { return mSpringStrength; }
    double GetDeltaTime() const { return mDeltaTime; }
    double GetMass() const { return mMass; }
    bool IsFingerActive() const { return mFingerActive; }
    double GetFingerX() const { return mFingerX; }
    double GetFingerY() const { return mFingerY; }
    double GetFingerStrength() const { return mFingerStrength; }
    double GetFingerSize() const { return mFingerSize; }
    double GetCableTension() const { return mCableTension; }
    double GetPerspectiveFactor() const { return mPerspectiveFactor; }
    double GetPerspectiveCentreX() const { return mPerspectiveCentreX; }
    double GetPerspectiveCentreY() const { return mPerspectiveCentreY; }

    void SetGravity(double gravity) { mGravity = gravity; }
    // Kept for the element's sake; no force reads it.
    void SetSpringDamping(double damping) { mSpringDamping = damping; }
    void SetAirDamping(double damping) { mAirDamping = damping; }
    void SetSpringStrength(double strength) { mSpringStrength = strength; }
    void SetDeltaTime(double seconds) { mDeltaTime = seconds; }
    // Reaches only the points laid out afterwards.
    void SetMass(double mass) { mMass = mass; }
    void SetFingerActive(bool active) { mFingerActive = active; }
    void SetFingerX(double x) { mFingerX = x; }
    void SetFingerY(double y) { mFingerY = y; }
    void SetFingerStrength(double strength) { mFingerStrength = strength; }
    void SetFingerSize(double size) { mFingerSize = size; }
    // Kept for the element's sake; neither the motion nor the drawing reads it.
    void SetCableTension(double tension) { mCableTension = tension; }

private:
    double mGravity = 500.0;
    double mSpringDamping = 2.0;
    double mAirDamping = 0.04;
    double mSpringStrength = 15.0;
    double mDeltaTime = 0.01;
    double mMass = 0.01;
    bool mFingerActive = true;
    // Outside the component until the manager first reports the mouse.
    double mFingerX = -40.0;
    double mFingerY = -40.0;
    // With the finger inactive: the hover distance below which a cable fades.
    double mFingerStrength = 50.0;
    double mFingerSize = 20.0;
    double mCableTension = 1.3;
    // Nothing sets these, so the depth projection is the identity.
    double mPerspectiveFactor = 0.0;
    double mPerspectiveCentreX = 0.0;
    double mPerspectiveCentreY = 0.0;
};
} // namespace Quindel::JuceQuindelLib
