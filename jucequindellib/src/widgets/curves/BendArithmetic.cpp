/*
 * Converts between an exponential segment's tension, the share of the way it has covered at its
 * middle, and the handle placed there.
 */
#include "widgets/curves/BendArithmetic.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib::BendArithmetic
{
const float kMaxTension = 2.0f * std::log(99.0f);

float ShareOfTension(float tension)
{
    return 1.0f / (std::exp(tension / 2.0f) + 1.0f);
}

float TensionOfShare(float share)
{
    // Keeps the logarithm below finite, which it would not be at share 0 or 1.
    const float clamped = std::clamp(share, kMinShare, kMaxShare);
    return 2.0f * std::log(1.0f / clamped - 1.0f);
}

float ShareOfLevel(float y, float leftLevel, float rightLevel)
{
    return 1.0f - std::abs((y - rightLevel) / (leftLevel - rightLevel));
}

int HandleTop(int y0, int y1, float tension, int handleHeight)
{
    if (tension == 0.0f)
        return (y0 + y1) / 2 - handleHeight / 2;
    // Levels 100 and 200 with tension 2 ln 3 give share 0.25: centre at 125, top near 120 for
    // height 10.
    return static_cast<int>(static_cast<float>(y0) + static_cast<float>(y1 - y0) * ShareOfTension(tension) -
                            static_cast<float>(handleHeight) * 0.5f);
}

double BentLevel(double y0, double y1, double tension, double u)
{
    // Zero tension would make the quotient below 0/0.
    if (tension == 0.0)
        return y0 + (y1 - y0) * u;
    return y0 + (y1 - y0) * std::expm1(tension * u) / std::expm1(tension);
}
} // namespace Quindel::JuceQuindelLib::BendArithmetic
