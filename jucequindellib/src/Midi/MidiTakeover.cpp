#include "Midi/MidiTakeover.h"

#include "Midi/MidiAssignment.h"
#include "Preferences/MidiValueConversions.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A controller this close to the parameter takes it over at once.
constexpr float kHookWindow = 1.0f / 128.0f;
constexpr float kMinScaleStep = 0.015625f;
constexpr float kScaleFactor = 0.8f;
constexpr int kLegacyCentre = 64;
constexpr int kLegacyMaxStep = 127;

// The controller moved across the parameter's value since its previous value.
bool HasCrossed(const TakeoverState& state, float incoming, float current)
{
    return state.mLastIncoming >= 0.0f && (state.mLastIncoming - current) * (incoming - current) <= 0.0f;
}

// Moves the parameter towards the controller in proportion to the room both
// have left in the direction of motion, so that they meet at the end.
float ScaledValue(const TakeoverState& state, float incoming, float current)
{
    const float delta = incoming - state.mLastIncoming;
    const bool up = delta > 0.0f;
    const float parameterRoom = up ? 1.0f - current : current;
    const float controllerRoom = up ? 1.0f - incoming : incoming;
    float step = 0.0f;
    if (parameterRoom > controllerRoom)
    {
        const float size = std::max(std::fabs(delta) * parameterRoom / controllerRoom, kMinScaleStep);
        step = delta >= 0.0f ? size : -size;
    }
    else
    {
        step = (parameterRoom / controllerRoom) * (delta * kScaleFactor);
    }
    const float moved = std::clamp(current + step, 0.0f, 1.0f);
    return std::isnan(moved) ? 0.0f : moved;
}

// Steps after the shared ones: whether the mode writes, and what.
bool ApplyModeStep(TakeoverState& state, int mode, float incoming, float current, float& value)
{
    if (mode == kTakeoverHook)
    {
        if (!HasCrossed(state, incoming, current))
            return false;
        state.mHooked = 1;
        value = incoming;
        return true;
    }
    if (mode == kTakeoverScale)
    {
        if (state.mLastIncoming < 0.0f)
            return false;
        value = ScaledValue(state, incoming, current);
        if ((incoming - value) * (incoming - current) <= 0.0f)
        {
            state.mHooked = 1;
            value = incoming;
        }
        return true;
    }
    return false;
}

// The shared steps of every mode with a state; false when the mode decides.
bool ApplySharedStep(TakeoverState& state, float incoming, float current, float& value)
{
    if (state.mHooked == 1 && current != state.mLastWritten)
        state.mHooked = 0;
    if (state.mHooked != 1 && std::fabs(incoming - current) <= kHookWindow)
        state.mHooked = 1;
    if (state.mHooked != 1)
        return false;
    value = incoming;
    return true;
}
} // namespace

float LegacyRelativeValue(float incoming)
{
    // Compared in float first: a value outside 0..1 (or NaN) cannot reach an
    // undefined conversion.
    const float scaled = std::trunc(incoming * 128.0f);
    const int step = scaled >= static_cast<float>(kLegacyMaxStep) ? kLegacyMaxStep
                     : scaled > 0.0f                              ? static_cast<int>(scaled)
                                                                  : 0;
    if (step < kLegacyCentre)
        return MidiValueToNormalized(static_cast<std::uint8_t>(step + kLegacyCentre));
    if (step == kLegacyCentre)
        return static_cast<float>(kLegacyCentre) / 127.0f;
    return static_cast<float>(128 - step) / 127.0f;
}

bool ApplyPickUpTakeover(TakeoverState& state, int mode, float incoming, float& value)
{
    const float current = value;
    // A repeated controller value changes nothing unless the shared step hooks.
    const bool written = ApplySharedStep(state, incoming, current, value) ||
                         (incoming != state.mLastIncoming && ApplyModeStep(state, mode, incoming, current, value));
    state.mLastIncoming = incoming;
    state.mLastWritten = value;
    return written;
}
} // namespace Quindel::JuceQuindelLib
