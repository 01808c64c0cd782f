/*
 * Supplies the chorus/flanger's row table; EffectLineMapper does all setting, reading and naming
 * from it.
 */
#include "mapping/EffectChorusFlangerMapper.h"

namespace Quindel::Processor
{

EffectChorusFlangerMapper::EffectChorusFlangerMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model,
                                                     int part, int slot, int instance)
    : EffectLineMapper(mapping, model, part, slot, instance)
{
}

const EffectParameterRows& EffectChorusFlangerMapper::Rows() const
{
    using Text = EffectRowText;
    // Built on the first call and shared by all mappers of this type, since the base class asks
    // for the rows on each access. Row numbers are those of the first slot in part 1. A modulation
    // source row names the same module input as its amount row and ends with that row's number:
    // 260 uses input 2 and points to 50. If the two disagreed, choosing a source would reapply the
    // amount of a different input.
    static const EffectParameterRows rows =
        MakeEffectRows({ContinuousRow(48, "Chorus Flanger Dry/Wet", 17, Text::Percent),
                        ContinuousRow(49, "Chorus Flanger Delay", 8, Text::Delay),
                        ModulationAmountRow(50, "Chorus Flanger Delay Modulation Amount", 2),
                        ContinuousRow(51, "Chorus Flanger Feedback", 12, Text::Percent),
                        ModulationAmountRow(52, "Chorus Flanger Feedback Modulation Amount", 5),
                        ContinuousRow(53, "Chorus Flanger Rate", 9, Text::Rate),
                        ModulationAmountRow(54, "Chorus Flanger Rate Modulation Amount", 3),
                        ContinuousRow(55, "Chorus Flanger Amount", 10),
                        ModulationAmountRow(56, "Chorus Flanger Amount Modulation Amount", 4),
                        ContinuousRow(57, "Chorus Flanger Spread", 13), ContinuousRow(69, "Chorus Flanger Output", 18),
                        ModulationSourceRow(260, "Chorus Flanger Delay Modulation Source", 2, 50),
                        ModulationSourceRow(261, "Chorus Flanger Feedback  Modulation Source", 5, 52),
                        ModulationSourceRow(262, "Chorus Flanger Rate  Modulation Source", 3, 54),
                        ModulationSourceRow(263, "Chorus Flanger Amount  Modulation Source", 4, 56),
                        SwitchRow(329, "Chorus Flanger Bypass", 19), SwitchRow(330, "Chorus Flanger Sync", 16),
                        StepsRow(331, "Chorus Flanger Type", 7, 4, 0, true, Text::Stages)},
                       {49, 53, 69, 329, 330});
    return rows;
}

} // namespace Quindel::Processor
