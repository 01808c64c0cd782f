#pragma once

#include "mapping/FxMapper.h"

namespace Quindel::Processor
{

// The stereo delay (Dlay) hosted in a master-effect slot.
class FxDelayMapper : public FxMapper
{
public:
    FxDelayMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
