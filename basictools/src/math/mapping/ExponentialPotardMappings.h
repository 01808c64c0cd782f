#pragma once

#include "math/mapping/IPotardMapping.h"

namespace Quindel::MappingTools
{
// (exp(k x) - 1) / (exp(k) - 1): the tag "Exp".
class ExponentialPotardMapping : public IPotardMapping
{
public:
    ExponentialPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;

protected:
    float mOrder;
    float mScale; // c = 1 / (exp(k) - 1)
};

// The exponential curve mirrored on each side of the centre: the tag "BipolarExp".
class BipolarExpPotardMapping : public ExponentialPotardMapping
{
public:
    BipolarExpPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;
};
} // namespace Quindel::MappingTools
