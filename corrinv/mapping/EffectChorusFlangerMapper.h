#pragma once

#include "mapping/EffectLineMapper.h"

namespace Quindel::Processor
{

// The chorus/flanger (Chor) of a line-effect slot.
class EffectChorusFlangerMapper : public EffectLineMapper
{
public:
    EffectChorusFlangerMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                              int instance);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
