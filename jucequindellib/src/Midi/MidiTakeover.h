#pragma once

#include <cstdint>

namespace Quindel::JuceQuindelLib
{
// The pick-up state of one controller, kept between its values.
struct TakeoverState
{
    // The controller's previous normalised value; negative before the first.
    float mLastIncoming = -1.0f;
    // The parameter value the previous value left.
    float mLastWritten = -1.0f;
    // 1 while the parameter follows the controller directly.
    std::int32_t mHooked = 0;

    void Reset() { *this = TakeoverState(); }
};

// The parameter value that a relative controller of the older kind asks for:
// below 64 counts up from the centre, 64 is the centre, above 64 counts down.
float LegacyRelativeValue(float incoming);

// One controller value under the hook or scale mode, with the controller's
// state: value holds the parameter's value and receives the new one; true
// when value was written. Any other mode only hooks when the controller
// reaches the parameter.
bool ApplyPickUpTakeover(TakeoverState& state, int mode, float incoming, float& value);
} // namespace Quindel::JuceQuindelLib
