#pragma once

#include "mapping/EffectLineMapper.h"

namespace Quindel::Processor
{

// The ring modulator (RMod) of a line-effect slot. While it is the current effect its
// trigger input is fed from the voice's key trigger.
class EffectRingModMapper : public EffectLineMapper
{
public:
    EffectRingModMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                        int instance);

    void OnSelect() override;
    void OnDeselect() override;

protected:
    const EffectParameterRows& Rows() const override;
};

} // namespace Quindel::Processor
