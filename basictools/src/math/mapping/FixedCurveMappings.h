#pragma once

#include "math/mapping/IPotardMapping.h"

namespace Quindel::MappingTools
{
// Curves with built-in shapes, made from their type name alone. None has an
// inverse: Unmap answers 0.

// A fifth-degree polynomial through (0, 0), (0.5, 0.1) and (1, 1): the tag "PotA".
class PotAMapping : public IPotardMapping
{
public:
    explicit PotAMapping(const std::string& tag);
    float Map(float x) const override;
    float Unmap(float y) const override;
};

// Envelope times from 11 to 40000, interpolated in a table of 21 values: the tag "EnveloppeTime".
class EnveloppeTimeMapping : public IPotardMapping
{
public:
    explicit EnveloppeTimeMapping(const std::string& tag);
    float Map(float x) const override;
    float Unmap(float y) const override;
};

// Mixer times from 0 to 40525, interpolated in a table of 10 values: the tag "MixerTime".
class MixerTimeMapping : public IPotardMapping
{
public:
    explicit MixerTimeMapping(const std::string& tag);
    float Map(float x) const override;
    float Unmap(float y) const override;
};
} // namespace Quindel::MappingTools
