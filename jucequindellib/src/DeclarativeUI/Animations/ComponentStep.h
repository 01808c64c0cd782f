#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// One step of one component of a multiple-step animator: the rectangles are
// fractions of the root's width (x, width) and height (y, height).
struct ComponentStep
{
    float mInitialX = 0.0f;
    float mInitialY = 0.0f;
    float mInitialWidth = 0.0f;
    float mInitialHeight = 0.0f;
    float mFinalX = 0.0f;
    float mFinalY = 0.0f;
    float mFinalWidth = 0.0f;
    float mFinalHeight = 0.0f;
    // Milliseconds.
    float mTime = 0.0f;
    std::int32_t mEasing = 0;
    bool mDrawAsImage = true;
    bool mToFront = false;
};

// The running state of one component, in pixels; -1 rectangles once done.
struct ComponentStepState
{
    std::int32_t mStepIndex = 0;
    // 1 forwards, 0 backwards.
    std::int32_t mDirection = 0;
    float mFromX = -1.0f;
    float mFromY = -1.0f;
    float mFromWidth = -1.0f;
    float mFromHeight = -1.0f;
    float mToX = -1.0f;
    float mToY = -1.0f;
    float mToWidth = -1.0f;
    float mToHeight = -1.0f;
    float mTime = 0.0f;
    std::int32_t mEasing = 0;
    bool mDrawAsImage = true;
    bool mToFront = false;
    // In AnimationClock units; 0 until the first tick.
    std::int64_t mLastTick = 0;
    double mElapsed = 0.0;
    bool mRunning = false;
};
} // namespace Quindel::JuceQuindelLib
