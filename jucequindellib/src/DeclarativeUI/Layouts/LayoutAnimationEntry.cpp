/*
 * Moves a component along a straight line by elapsed time rather than by step count, so uneven
 * timer calls do not change the speed. Step adds the time since the last tick, places the
 * component and calls Finish once the duration is exceeded.
 */
#include "DeclarativeUI/Layouts/LayoutAnimationEntry.h"

#include "DeclarativeUI/Layouts/AnimationClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Where a coordinate is at that fraction of the way, never beyond the target.
std::int32_t Interpolate(std::int32_t start, std::int32_t target, double fraction)
{
    // From 10 to 50 at 0.25 gives 20. A late step at 1.2 gives 58, which the next line limits to
    // 50.
    const auto position = static_cast<std::int32_t>(start + (target - start) * fraction);
    return target >= start ? std::min(position, target) : std::max(position, target);
}
} // namespace

void LayoutAnimationEntry::Finish()
{
    mStartX = mStartY = mTargetX = mTargetY = -1;
    mStepCounter = -1;
    mItemIndex = -1;
    mLastTick = -1;
    mElapsedMs = 0.0;
}

bool LayoutAnimationEntry::Step(std::int64_t now, std::int32_t durationMs, juce::Component* component)
{
    // A finished entry has -1 in all four coordinates, so it also ends up here and does not report
    // its end twice.
    if (mStartX == mTargetX && mStartY == mTargetY)
    {
        Finish();
        return false;
    }
    // mLastTick must hold the start time before the first step, or the whole clock reading would
    // count as elapsed.
    mElapsedMs += static_cast<double>((now - mLastTick) / kTicksPerMillisecond);
    mLastTick = now;
    const bool atOnce = durationMs <= 0;
    // Testing for a duration of 0 or less first avoids dividing by zero. At 50 of 200 ms the
    // fraction is 0.25.
    const double fraction = atOnce ? 1.0 : (1.0 / durationMs) * mElapsedMs;
    if (component != nullptr)
    {
        component->setTopLeftPosition(Interpolate(mStartX, mTargetX, fraction),
                                      Interpolate(mStartY, mTargetY, fraction));
        component->repaint();
    }
    // Reaching the duration exactly still counts as running; the next step with more time finishes
    // the entry.
    if (!atOnce && mElapsedMs <= durationMs)
    {
        ++mStepCounter;
        return false;
    }
    Finish();
    return true;
}
} // namespace Quindel::JuceQuindelLib
