#pragma once

#include <cstdint>

namespace juce
{
class Component;
}

namespace Quindel::JuceQuindelLib
{
// One running slide of a layout item from a start to a target position (in
// its parent's coordinates), linear over the layout's duration.
struct LayoutAnimationEntry
{
    std::int32_t mStartX = 0;
    std::int32_t mStartY = 0;
    std::int32_t mTargetX = 0;
    std::int32_t mTargetY = 0;
    // -1 marks a finished entry.
    std::int32_t mStepCounter = 0;
    std::int32_t mItemIndex = 0;
    // 100-nanosecond ticks; 0 = not started.
    std::int64_t mLastTick = 0;
    double mElapsedMs = 0.0;

    bool IsFinished() const { return mStepCounter == -1; }
    void Finish();
    // Moves the component to where the slide is at that time; true when the
    // slide has reached its end with this step (the entry is then finished).
    // A duration of 0 or less reaches the target at once.
    bool Step(std::int64_t now, std::int32_t durationMs, juce::Component* component);
};
} // namespace Quindel::JuceQuindelLib
