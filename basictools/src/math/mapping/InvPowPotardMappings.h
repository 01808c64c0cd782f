#pragma once

#include "math/mapping/IPotardMapping.h"

namespace Quindel::MappingTools
{
// 1 - pow(1 - x, k), inverted through exp and log; no tag makes it alone.
class InvPowPotardMapping : public IPotardMapping
{
public:
    InvPowPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;

protected:
    float mOrder;
};

// The inverse-power curve on each side of a movable centre a, which maps to
// itself: the tag "BipolarVariableCenterInvPow".
class BipolarVariableCenterInvPowPotardMapping : public InvPowPotardMapping
{
public:
    BipolarVariableCenterInvPowPotardMapping(const std::string& tag, float order, float center);
    float Map(float x) const override;
    float Unmap(float y) const override;

private:
    float mCenter;
};
} // namespace Quindel::MappingTools
