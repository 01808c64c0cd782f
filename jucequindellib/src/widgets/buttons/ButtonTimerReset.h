#pragma once

#include <juce_events/juce_events.h>

namespace Quindel::JuceQuindelLib
{
class Button;

// Delays a button's switch to off: the button fades in steps of about 10 ms
// toward half transparency and switches off once it is less than half
// opaque; the remaining steps run on with the button off and opaque.
class ButtonTimerReset : public juce::Timer
{
public:
    explicit ButtonTimerReset(Button* owner) : mOwner(owner) {}
    ~ButtonTimerReset() override { stopTimer(); }

    void SetResetTime(int milliseconds) { mResetTime = milliseconds; }
    int GetResetTime() const { return mResetTime; }

    // Switches the owner off now without a reset time, else starts the fade
    // over (a running one is dropped).
    void StartReset();
    // Drops a running fade and makes the owner opaque again.
    void Cancel();

    void timerCallback() override;

private:
    int StepCount() const;

    Button* mOwner;
    int mResetTime = 0;
    int mStepsLeft = 0;
    float mStartAlpha = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ButtonTimerReset)
};
} // namespace Quindel::JuceQuindelLib
