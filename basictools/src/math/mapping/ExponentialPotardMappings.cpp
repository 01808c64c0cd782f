/*
 * Bends positions along an exponential whose factor mScale, computed once in the constructor,
 * makes 0 map to 0 and 1 to 1. Map multiplies by it and Unmap divides by it before taking the
 * logarithm, so the order must not be 0.
 */
#include "math/mapping/ExponentialPotardMappings.h"

#include <cmath>

namespace Quindel::MappingTools
{
ExponentialPotardMapping::ExponentialPotardMapping(const std::string& tag, float order)
    : IPotardMapping(tag), mOrder(order), mScale(1.0f / (std::exp(order) - 1.0f))
{
}

float ExponentialPotardMapping::Map(float x) const
{
    return (std::exp(mOrder * x) - 1.0f) * mScale;
}

float ExponentialPotardMapping::Unmap(float y) const
{
    return std::log(y / mScale + 1.0f) / mOrder;
}

BipolarExpPotardMapping::BipolarExpPotardMapping(const std::string& tag, float order)
    : ExponentialPotardMapping(tag, order)
{
}

float BipolarExpPotardMapping::Map(float x) const
{
    // With order 3, x = 0.25 gives about 0.409 and x = 0.75 about 0.591, mirror images around 0.5,
    // where both branches meet.
    if (x <= 0.5f)
        return (1.0f - (std::exp((1.0f - 2.0f * x) * mOrder) - 1.0f) * mScale) * 0.5f;
    return (std::exp((2.0f * x - 1.0f) * mOrder) - 1.0f) * mScale * 0.5f + 0.5f;
}

float BipolarExpPotardMapping::Unmap(float y) const
{
    if (y <= 0.5f)
        return (1.0f - std::log((1.0f - 2.0f * y) / mScale + 1.0f) / mOrder) * 0.5f;
    return std::log((2.0f * y - 1.0f) / mScale + 1.0f) / mOrder * 0.5f + 0.5f;
}
} // namespace Quindel::MappingTools
