#pragma once

#include "math/mapping/IPotardMapping.h"

namespace Quindel::MappingTools
{
// pow(x, k): the tags "linear" (k = 1) and "X".
class PolynomialPotardMapping : public IPotardMapping
{
public:
    PolynomialPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;

private:
    float mOrder;
};

// 1 - pow(1 - x, k): the tag "InvX".
class InvPolynomialPotardMapping : public IPotardMapping
{
public:
    InvPolynomialPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;

private:
    float mOrder;
};

// pow(2x - 1, k) folded around (0.5, 0.5): the tag "BipolarX".
class BipolarPolynomialPotardMapping : public IPotardMapping
{
public:
    BipolarPolynomialPotardMapping(const std::string& tag, float order);
    float Map(float x) const override;
    float Unmap(float y) const override;

private:
    float mOrder;
};
} // namespace Quindel::MappingTools
