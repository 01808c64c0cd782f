/*
 * Simulates a cable as a chain of linked mass points whose two ends stay where they are put. Reset
 * builds the chain, and Step fades the cable, runs the physics passes and lays the chain out again
 * if the numbers have run away. UpdateShape then hands the points to the style, which also answers
 * for bounds and hits. The move methods shift points directly, between steps. The tuning is read
 * from the shared record on each step, so changes to it act on existing cables.
 */
#include "widgets/cables/CableCurve.h"

#include "Ground/LibraryLog.h"
#include "Log/CLog.h"
#include "widgets/cables/CableParameters.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr double kDepth = 50.0;
constexpr double kStepsPerMillisecond = 0.1;
constexpr double kMostSteps = 100.0;
// The hover fade.
constexpr double kHoverDelay = 300.0;
constexpr double kPlugDistance = 20.0;
constexpr float kFadeStep = 0.1f;
constexpr float kFadedAlpha = 0.2f;
constexpr float kShownAlpha = 0.8f;
constexpr float kFarAway = 2147483648.0f;

// Taken in doubles: exact for any wall-clock time, and no difference of two
// times can overflow.
double Elapsed(std::int64_t from, std::int64_t to)
{
    return static_cast<double>(to) - static_cast<double>(from);
}

bool IsDrawable(double coordinate)
{
    // A comparison with NaN is false, so NaN fails this test just as infinity and oversized values
    // do.
    return std::abs(coordinate) <= CableStyle::kCoordinateLimit;
}
} // namespace

CableCurve::CableCurve(const std::string& name, double x0, double y0, double x1, double y1,
                       const CableParameters* parameters)
    : mStyle(name, kThickness, kPointCount), mParameters(parameters)
{
    // Reset already reads the mass through mParameters and gives each point the address of this
    // curve, so the record must not be null here.
    Reset(x0, y0, x1, y1);
}

void CableCurve::Reset(double x0, double y0, double x1, double y1)
{
    const int n = mPointCount;
    // Sized before anything is linked: the links are addresses into it.
    mPoints.clear();
    mPoints.reserve(static_cast<std::size_t>(n));
    const double half = (n - 1) / 2.0;
    for (int i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / (n - 1);
        // Runs from 1 at the start to -1 at the end, so the square root traces a half circle of
        // depth. With 40 points the ends get 0 and point 19 gets about 49.98, and the root's
        // argument never drops below 0.
        const double l = (half - i) / half;
        mPoints.emplace_back(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, kDepth * std::sqrt(1.0 - l * l),
                             mParameters->GetMass(), this);
    }
    for (int i = 0; i < n; ++i)
    {
        CablePoint& point = mPoints[static_cast<std::size_t>(i)];
        if (i > 0)
            point.SetPrevious(&mPoints[static_cast<std::size_t>(i - 1)]);
        if (i < n - 1)
            point.SetNext(&mPoints[static_cast<std::size_t>(i + 1)]);
    }
    // Pinned against the simulation only: MoveStartTo and MoveEndTo still place the ends.
    mPoints.front().SetMovable(false);
    mPoints.back().SetMovable(false);
}

int CableCurve::Step(std::int64_t now)
{
    // Limited before it becomes an integer: an interval may be huge or negative.
    const double steps = std::trunc(Elapsed(mLastStepTime, now) * kStepsPerMillisecond);
    // An interval of 35 ms gives 3 steps and one of 4 ms is raised to 1. The cap of 100 keeps a
    // long pause from stalling the caller. The rest of a division, such as the 5 ms here, is not
    // carried over.
    const int count = static_cast<int>(std::clamp(steps, 1.0, kMostSteps));
    mLastStepTime = now;
    if (!mParameters->IsFingerActive() && !mDragged)
        Fade(now);
    const CableParameters& parameters = *mParameters;
    for (int step = 0; step < count; ++step)
    {
        // Each pass covers the whole chain before the next begins, and positions come last, so no
        // point is moved while velocities in the chain are still being updated.
        for (CablePoint& point : mPoints)
            point.AddBendingForces(parameters);
        for (CablePoint& point : mPoints)
            point.UpdateVelocity(parameters);
        for (CablePoint& point : mPoints)
            point.UpdateVelocity(parameters);
        for (CablePoint& point : mPoints)
            point.UpdatePosition(parameters);
    }
    // Checked once after all steps, before the points can reach the style through UpdateShape.
    if (HasRunAway())
        LayOutAgainAfterRunaway();
    return count;
}

void CableCurve::Fade(std::int64_t now)
{
    // The distance to the closest point is compared with the finger strength, which thus acts as
    // the reach of the hover.
    float nearest = kFarAway;
    for (const CablePoint& point : mPoints)
        nearest = std::min(nearest, static_cast<float>(point.DistanceToFinger(*mParameters)));
    const double startDistance = mPoints.front().DistanceToFinger(*mParameters);
    const double endDistance = mPoints.back().DistanceToFinger(*mParameters);
    // A finger near a plug is about to take it: the cable stays shown.
    if (mParameters->GetFingerStrength() > nearest && startDistance > kPlugDistance && endDistance > kPlugDistance)
    {
        // The alpha drops by 0.1 per call of Step, not per physics step, so going from 0.8 to 0.2
        // takes about six calls.
        if (Elapsed(mHoverStartTime, now) > kHoverDelay)
            mStyle.setAlpha(std::max(mStyle.getAlpha() - kFadeStep, kFadedAlpha));
        return;
    }
    // Renewed on each call that finds no hover, so the delay counts from the last such call.
    mHoverStartTime = now;
    mStyle.setAlpha(std::min(mStyle.getAlpha() + kFadeStep, kShownAlpha));
}

bool CableCurve::HasRunAway() const
{
    for (const CablePoint& point : mPoints)
        if (!IsDrawable(point.GetX()) || !IsDrawable(point.GetY()))
            return true;
    return false;
}

void CableCurve::LayOutAgainAfterRunaway()
{
    // The ends never move by themselves, so they still hold where the cable
    // belongs; the tuning that made it run away stays, so it is told once.
    if (!mRunawayLogged)
    {
        CSingleton<CLog>::GetInstance()->LogError(
            Ground::kGuiLog, mStyle.getName().toStdString(),
            ": the cable ran away under its tuning (spring, mass, damping or time step) and is laid out again "
            "between its ends");
        mRunawayLogged = true;
    }
    // Ends that were given as no number at all fall back to the origin.
    const auto drawable = [](double coordinate) { return IsDrawable(coordinate) ? coordinate : 0.0; };
    const CablePoint& start = mPoints.front();
    const CablePoint& end = mPoints.back();
    // Reset clears the vector that start and end refer to. This works because the coordinates are
    // passed by value and are read before Reset begins.
    Reset(drawable(start.GetX()), drawable(start.GetY()), drawable(end.GetX()), drawable(end.GetY()));
}

void CableCurve::SetColour(juce::Colour colour)
{
    mStyle.SetColour(colour);
}

void CableCurve::MoveEndTo(int x, int y)
{
    CablePoint& end = mPoints.back();
    // Measured before the end itself moves. Fractions are dropped, so a shift of 0.6 moves the end
    // but no inner point. With 40 points and dx = 39, point 1 moves by 1 and point 38 by 38.
    const double dx = std::trunc(x - end.GetX());
    const double dy = std::trunc(y - end.GetY());
    const int n = mPointCount;
    for (int i = 1; i <= n - 2; ++i)
    {
        CablePoint& point = mPoints[static_cast<std::size_t>(i)];
        point.SetPosition(point.GetX() + i * dx / (n - 1), point.GetY() + i * dy / (n - 1));
    }
    end.SetPosition(x, y);
}

void CableCurve::MoveStartTo(int x, int y)
{
    // The inner points stay put here and are left to follow in later steps.
    mPoints.front().SetPosition(x, y);
}

void CableCurve::Nudge(double dx, double dy)
{
    const int n = mPointCount;
    for (int i = 1; i <= n - 2; ++i)
    {
        // With 40 points, n / 2 is 20, where the share is a full 1. Point 1 has c = -19 / 39.5 and
        // a share of about 0.77, so even the outermost inner points follow most of the nudge.
        const double c = (i - n / 2) / (n - 0.5);
        const double share = 1.0 - c * c;
        mPoints[static_cast<std::size_t>(i)].MoveBy(share * dx, share * dy);
    }
}

void CableCurve::UpdateShape()
{
    if (mStyle.NeedsUpdate(mPoints))
        mStyle.Update(mPoints);
}

void CableCurve::GetBounds(juce::Rectangle<int>& bounds) const
{
    mStyle.GetBounds(bounds);
}

bool CableCurve::Intersects(juce::Rectangle<int> area) const
{
    return mStyle.Intersects(area);
}
} // namespace Quindel::JuceQuindelLib
