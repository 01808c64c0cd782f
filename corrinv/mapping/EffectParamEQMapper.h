#pragma once

#include "mapping/EffectLineMapper.h"

namespace Quindel::Processor
{

// The parametric equaliser (PrEQ) of a line-effect slot.
class EffectParamEQMapper : public EffectLineMapper
{
public:
    EffectParamEQMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                        int instance);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
