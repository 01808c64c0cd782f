/*
 * Moves a slider in a straight line to its default with a timer that stops and re-arms itself at
 * each step. Start() records the position and the step count, from which timerCallback() computes
 * each point.
 */
#include "widgets/sliders/SliderTimerReset.h"

#include "widgets/sliders/Slider.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kStepMilliseconds = 10;
// One step per 10 ms, the product taken in single precision.
constexpr float kStepsPerMillisecond = 0.1f;
} // namespace

// Rounds up, so a started step counts in full: 25 ms gives 3 steps, 4 ms gives 1.
int TimerReset::StepCount() const
{
    return static_cast<int>(std::ceil(static_cast<float>(mResetDelay) * kStepsPerMillisecond));
}

void TimerReset::Start()
{
    if (mResetDelay <= 0 || mOwner == nullptr)
        return;
    stopTimer();
    mStepsLeft = StepCount();
    mStartPosition = mOwner->GetPosition();
    startTimer(std::min(mResetDelay, kStepMilliseconds));
}

void TimerReset::timerCallback()
{
    stopTimer();
    if (mOwner == nullptr)
        return;
    const int steps = StepCount();
    const float defaultValue = mOwner->GetParamDefaultValue(0);
    const float target = mOwner->IsReversed() ? 1.0f - defaultValue : defaultValue;
    // With 3 steps the remaining distance is 2/3, 1/3 and then 0, so the last step lands on the
    // target without rounding error.
    mOwner->SetValueFromPosition(target + (mStartPosition - target) * static_cast<float>(mStepsLeft - 1) /
                                              static_cast<float>(steps));
    if (mStepsLeft > 1)
    {
        // An interval below 1 ms fires at the next tick.
        startTimer(std::min(kStepMilliseconds, mResetDelay - kStepMilliseconds * mStepsLeft));
        --mStepsLeft;
    }
}
} // namespace Quindel::JuceQuindelLib
