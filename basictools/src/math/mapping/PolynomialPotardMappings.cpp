/*
 * Bends positions with powers: plain, mirrored through both axes, or folded around the centre.
 * Each Unmap takes the matching root, as a power of 1 / mOrder.
 */
#include "math/mapping/PolynomialPotardMappings.h"

#include <cmath>

namespace Quindel::MappingTools
{
namespace
{
float SignOf(float value)
{
    return std::signbit(value) ? -1.0f : 1.0f;
}
} // namespace

PolynomialPotardMapping::PolynomialPotardMapping(const std::string& tag, float order)
    : IPotardMapping(tag), mOrder(order)
{
}

float PolynomialPotardMapping::Map(float x) const
{
    return std::pow(x, mOrder);
}

float PolynomialPotardMapping::Unmap(float y) const
{
    return std::pow(y, 1.0f / mOrder);
}

InvPolynomialPotardMapping::InvPolynomialPotardMapping(const std::string& tag, float order)
    : IPotardMapping(tag), mOrder(order)
{
}

float InvPolynomialPotardMapping::Map(float x) const
{
    return 1.0f - std::pow(1.0f - x, mOrder);
}

float InvPolynomialPotardMapping::Unmap(float y) const
{
    return 1.0f - std::pow(1.0f - y, 1.0f / mOrder);
}

BipolarPolynomialPotardMapping::BipolarPolynomialPotardMapping(const std::string& tag, float order)
    : IPotardMapping(tag), mOrder(order)
{
}

float BipolarPolynomialPotardMapping::Map(float x) const
{
    const float t = 2.0f * x - 1.0f;
    // An even power loses the sign of t, an odd one keeps it.
    const bool even = std::fmod(std::trunc(mOrder), 2.0f) == 0.0f;
    // For x = 0.25, t is -0.5. Order 2 gives 0.25, which needs the sign put back to reach 0.375;
    // order 3 gives -0.125 and 0.4375 by itself.
    const float sign = even ? SignOf(t) : 1.0f;
    return std::pow(t, mOrder) * 0.5f * sign + 0.5f;
}

float BipolarPolynomialPotardMapping::Unmap(float y) const
{
    const float u = 2.0f * y - 1.0f;
    // pow gives NaN for a negative base with a fractional exponent, so the root is taken of the
    // magnitude and the sign restored afterwards.
    return 0.5f + 0.5f * SignOf(u) * std::pow(std::fabs(u), 1.0f / mOrder);
}
} // namespace Quindel::MappingTools
