#pragma once

#include "mapping/EffectLineMapper.h"

namespace Quindel::Processor
{

// The phaser (APhs) of a line-effect slot.
class EffectPhaserMapper : public EffectLineMapper
{
public:
    EffectPhaserMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                       int instance);

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
