/*
 * Serves the chorus indices of a master-effect slot from one row table, which Rows() builds once
 * and all instances share.
 */
#include "mapping/FxChorusMapper.h"

namespace Quindel::Processor
{

FxChorusMapper::FxChorusMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : FxMapper(mapping, model, slot)
{
}

const EffectParameterRows& FxChorusMapper::Rows() const
{
    // Indices 195 to 198 have no row, so they read as no value. Dry/Wet, Depth, Feedback and
    // Spread are not in the last list and answer as custom.
    static const EffectParameterRows rows =
        MakeEffectRows({ContinuousRow(189, "Chorus Dry/Wet", 17, EffectRowText::Percent),
                        ContinuousRow(190, "Chorus Depth", 10), ContinuousRow(191, "Chorus Rate", 9),
                        ContinuousRow(192, "Chorus Delay Time", 8), ContinuousRow(193, "Chorus Feedback", 12),
                        ContinuousRow(194, "Chorus Spread", 13), ContinuousRow(199, "Chorus Output", 18),
                        SwitchRow(987, "Chorus Bypass", 19), SwitchRow(988, "Chorus Midi Sync", 16)},
                       {191, 192, 199, 987, 988});
    return rows;
}

} // namespace Quindel::Processor
