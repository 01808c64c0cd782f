/*
 * Describes the reverb's parameters to the FxMapper base, which reaches them through the Rows()
 * override.
 */
#include "mapping/FxReverbMapper.h"

namespace Quindel::Processor
{

FxReverbMapper::FxReverbMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : FxMapper(mapping, model, slot)
{
}

const EffectParameterRows& FxReverbMapper::Rows() const
{
    // One table serves both slots, so indices stay in slot 1 form. Size and High Damping use pair
    // rows, which carry two numbers where the others carry one.
    static const EffectParameterRows rows = MakeEffectRows(
        {ContinuousRow(189, "Reverb Dry/Wet", 13, EffectRowText::Percent), ContinuousPairRow(190, "Reverb Size", 7, 8),
         ContinuousPairRow(191, "Reverb High Damping", 9, 10), ContinuousRow(192, "Reverb Pre-Delay", 12),
         ContinuousRow(193, "Reverb Low Damping", 11), ContinuousRow(199, "Reverb Output", 15),
         SwitchRow(994, "Reverb Bypass", 16)},
        {191, 192, 193, 199, 994});
    return rows;
}

} // namespace Quindel::Processor
