#pragma once

#include "mapping/FxMapper.h"

namespace Quindel::Processor
{

// The phaser (ADPh) hosted in a master-effect slot.
class FxPhaserMapper : public FxMapper
{
public:
    FxPhaserMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
