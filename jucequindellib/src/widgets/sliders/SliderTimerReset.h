#pragma once

#include <juce_events/juce_events.h>

namespace Quindel::JuceQuindelLib
{
class Slider;

// Walks a released slider back to its parameter's default in steps of about
// 10 ms, one step per 10 ms of the delay, ending exactly on the default. A
// release while it runs starts the walk again from where the slider is; a
// press does not stop it.
class TimerReset : public juce::Timer
{
public:
    ~TimerReset() override { stopTimer(); }

    void SetOwner(Slider* owner) { mOwner = owner; }
    // 0: no walk.
    void SetResetDelay(int milliseconds) { mResetDelay = milliseconds; }
    int GetResetDelay() const { return mResetDelay; }
    int GetStepsLeft() const { return mStepsLeft; }

    void Start();
    void timerCallback() override;

private:
    int StepCount() const;

    Slider* mOwner = nullptr;
    int mResetDelay = 0;
    int mStepsLeft = 0;
    float mStartPosition = 0.0f;
};
} // namespace Quindel::JuceQuindelLib
