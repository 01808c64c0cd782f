#pragma once

#include "mapping/FxMapper.h"

namespace Quindel::Processor
{

// A master-effect slot hosting no effect: no index is served.
class FxBypassMapper : public FxMapper
{
public:
    FxBypassMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
