/*
 * Gives a master-effect slot an empty row table, so writes are ignored and reads give no value.
 */
#include "mapping/FxBypassMapper.h"

namespace Quindel::Processor
{

FxBypassMapper::FxBypassMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : FxMapper(mapping, model, slot)
{
}

const EffectParameterRows& FxBypassMapper::Rows() const
{
    static const EffectParameterRows none;
    return none;
}

} // namespace Quindel::Processor
