/*
 * Supplies the distortion's row table, through which EffectLineMapper reaches the module's
 * parameters and modulation inputs.
 */
#include "mapping/EffectDistoMapper.h"

namespace Quindel::Processor
{

EffectDistoMapper::EffectDistoMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part, int slot,
                                     int instance)
    : EffectLineMapper(mapping, model, part, slot, instance)
{
}

const EffectParameterRows& EffectDistoMapper::Rows() const
{
    // A static table, so the returned reference stays valid between calls. The source rows 280 and
    // 281 must keep the inputs of their amount rows: 2 for row 50, 3 for row 52.
    static const EffectParameterRows rows = MakeEffectRows(
        {ContinuousRow(48, "Distortion Dry/Wet", 14, EffectRowText::Percent), ContinuousRow(49, "Distortion Drive", 8),
         ModulationAmountRow(50, "Distortion Drive Modulation Amount", 2), ContinuousRow(51, "Distortion Feedback", 7),
         ModulationAmountRow(52, "Distortion Feedback Modulation Amount", 3),
         ContinuousRow(53, "Distortion Symetry", 15), SwitchRow(67, "Distortion Quality", 12),
         ContinuousRow(69, "Distortion Output", 17),
         ModulationSourceRow(280, "Distortion Drive Modulation Source", 2, 50),
         ModulationSourceRow(281, "Distortion Feedback Modulation Source", 3, 52),
         SwitchRow(332, "Distortion Bypass", 18)},
        {69, 332});
    return rows;
}

} // namespace Quindel::Processor
