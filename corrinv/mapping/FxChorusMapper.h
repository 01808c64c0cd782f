#pragma once

#include "mapping/FxMapper.h"

namespace Quindel::Processor
{

// The chorus/flanger (Chor) hosted in a master-effect slot.
class FxChorusMapper : public FxMapper
{
public:
    FxChorusMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
