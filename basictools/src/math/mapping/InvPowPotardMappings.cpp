/*
 * Bends positions with an inverse-power curve, and builds a two-sided version by rescaling each
 * side of a centre to 0..1, applying the base curve and scaling back.
 */
#include "math/mapping/InvPowPotardMappings.h"

#include <cmath>

namespace Quindel::MappingTools
{
InvPowPotardMapping::InvPowPotardMapping(const std::string& tag, float order) : IPotardMapping(tag), mOrder(order) {}

float InvPowPotardMapping::Map(float x) const
{
    return 1.0f - std::pow(1.0f - x, mOrder);
}

float InvPowPotardMapping::Unmap(float y) const
{
    return 1.0f - std::exp(std::log(1.0f - y) / mOrder);
}

BipolarVariableCenterInvPowPotardMapping::BipolarVariableCenterInvPowPotardMapping(const std::string& tag, float order,
                                                                                   float center)
    : InvPowPotardMapping(tag, order), mCenter(center)
{
}

// Below the centre the base curve runs mirrored, above it upright.
float BipolarVariableCenterInvPowPotardMapping::Map(float x) const
{
    // With centre 0.25 and order 2, x = 0.125 becomes 0.5, the base curve gives 0.75, and the
    // result is 0.0625. The base calls are qualified because a plain Map would call this override
    // again. A centre strictly between 0 and 1 keeps both divisors non-zero.
    const float a = mCenter;
    if (x <= a)
        return (1.0f - InvPowPotardMapping::Map(1.0f - x / a)) * a;
    return InvPowPotardMapping::Map((x - a) / (1.0f - a)) * (1.0f - a) + a;
}

float BipolarVariableCenterInvPowPotardMapping::Unmap(float y) const
{
    const float a = mCenter;
    if (y <= a)
        return (1.0f - InvPowPotardMapping::Unmap(1.0f - y / a)) * a;
    return InvPowPotardMapping::Unmap((y - a) / (1.0f - a)) * (1.0f - a) + a;
}
} // namespace Quindel::MappingTools
