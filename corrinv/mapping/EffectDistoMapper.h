#pragma once

#include "mapping/EffectLineMapper.h"

namespace Quindel::Processor
{

// The distortion (Dist) of a line-effect slot.
class EffectDistoMapper : public EffectLineMapper
{
public:
    EffectDistoMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot, int instance);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
