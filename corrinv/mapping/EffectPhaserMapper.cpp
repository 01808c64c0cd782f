/*
 * Serves the phaser's slot indices from one row table, built on the first Rows() call and shared
 * by every instance of the class. Four parameters have an amount row and a source row that name
 * the same module input.
 */
#include "mapping/EffectPhaserMapper.h"

namespace Quindel::Processor
{

EffectPhaserMapper::EffectPhaserMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part,
                                       int slot, int instance)
    : EffectLineMapper(mapping, model, part, slot, instance)
{
}

const EffectParameterRows& EffectPhaserMapper::Rows() const
{
    // Each source row ends with the index of its amount row: source 313 and amount 56 both use
    // input 2. Stages Number stores words 2 to 6, and another stored word reads as no value; LFO
    // Shape stores 0 to 3 and is not checked. Indices left out of the last list, such as 48,
    // answer as custom.
    static const EffectParameterRows rows = MakeEffectRows(
        {ContinuousRow(48, "Phaser Dry/Wet", 13, EffectRowText::Percent), ContinuousRow(49, "Phaser Sweep Start", 9),
         ModulationAmountRow(50, "Phaser Sweep Start Modulation Amount", 3), ContinuousRow(51, "Phaser Feedback", 8),
         ModulationAmountRow(52, "Phaser Feedback Modulation Amount", 4), ContinuousRow(53, "Phaser Sweep Amount", 10),
         ModulationAmountRow(54, "Phaser Sweep Amount Modulation Amount", 5),
         ContinuousRow(55, "Phaser Sweep Rate", 11), ModulationAmountRow(56, "Phaser Sweep Rate Modulation Amount", 2),
         ContinuousRow(69, "Phaser Output", 18),
         ModulationSourceRow(310, "Phaser Sweep Start Modulation Source", 3, 50),
         ModulationSourceRow(311, "Phaser Feedback Modulation Source", 4, 52),
         ModulationSourceRow(312, "Phaser Sweep Amount Modulation Source", 5, 54),
         ModulationSourceRow(313, "Phaser Sweep Rate Modulation Source", 2, 56), SwitchRow(339, "Phaser Bypass", 19),
         StepsRow(340, "Phaser LFO Shape", 14, 4, 0, false), StepsRow(341, "Phaser Stages Number", 7, 5, 2, true),
         SwitchRow(342, "Phaser Sync", 17)},
        {49, 55, 69, 339, 340, 341, 342});
    return rows;
}

} // namespace Quindel::Processor
