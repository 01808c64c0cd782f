#pragma once

#include "mapping/FxMapper.h"

namespace Quindel::Processor
{

// The reverb (FRev) hosted in a master-effect slot.
class FxReverbMapper : public FxMapper
{
public:
    FxReverbMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
