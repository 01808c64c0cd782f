/*
 * Fades a button out with a timer that is stopped and started again for each step. StartReset
 * fixes the number of steps and the starting opacity, and timerCallback lowers the opacity, arms
 * the next step and switches the owner off. StartReset and Cancel both stop the timer first, so
 * two fades never overlap.
 */
#include "widgets/buttons/ButtonTimerReset.h"

#include "widgets/buttons/Button.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kStepMilliseconds = 10;
constexpr float kSwitchOffAlpha = 0.5f;
} // namespace

int ButtonTimerReset::StepCount() const
{
    return static_cast<int>(std::ceil(mResetTime * 0.1));
}

void ButtonTimerReset::StartReset()
{
    if (mOwner == nullptr)
        return;
    stopTimer();
    mStepsLeft = StepCount();
    mStartAlpha = mOwner->GetToggleState() ? 1.0f : 0.0f;
    if (mResetTime <= 0)
    {
        // The qualified call skips the owner's override of SetToggleState, so whatever a derived
        // button adds there does not run.
        mOwner->Button::SetToggleState(false);
        return;
    }
    mOwner->setAlpha(1.0f);
    startTimer(std::min(mResetTime, kStepMilliseconds));
}

void ButtonTimerReset::Cancel()
{
    stopTimer();
    if (mOwner != nullptr)
        mOwner->setAlpha(1.0f);
}

void ButtonTimerReset::timerCallback()
{
    if (mOwner == nullptr)
        return;
    stopTimer();
    // With 100 ms there are 10 steps, and from full opacity the callbacks set 0.9, 0.8 and so on.
    // The fifth gives exactly 0.5, which is not below the limit, so the sixth with 0.4 switches
    // off.
    const float alpha = static_cast<float>(mStepsLeft - 1) * mStartAlpha / static_cast<float>(StepCount());
    mOwner->setAlpha(alpha);
    if (mStepsLeft > 1)
    {
        // The step after the first follows at once, the others 10 ms apart.
        startTimer(std::min(mResetTime - kStepMilliseconds * mStepsLeft, kStepMilliseconds));
        --mStepsLeft;
    }
    if (alpha < kSwitchOffAlpha)
    {
        mOwner->Button::SetToggleState(false);
        mOwner->setAlpha(1.0f);
    }
}
} // namespace Quindel::JuceQuindelLib
