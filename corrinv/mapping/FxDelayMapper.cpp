/*
 * Serves the delay indices of a master-effect slot from one shared row table, built on the first
 * Rows() call.
 */
#include "mapping/FxDelayMapper.h"

namespace Quindel::Processor
{

FxDelayMapper::FxDelayMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : FxMapper(mapping, model, slot)
{
}

const EffectParameterRows& FxDelayMapper::Rows() const
{
    using Text = EffectRowText;
    // A time value of 0.25 shows as 1000 ms; the text kind changes the display and not the stored
    // word. Index 197 has only a name: writes to it are dropped and reads give no value.
    static const EffectParameterRows rows = MakeEffectRows(
        {ContinuousRow(189, "Delay Dry/Wet", 17, Text::Percent), ContinuousRow(190, "Delay Time 1", 7, Text::EchoTime),
         ContinuousRow(191, "Delay Feedback 1", 9), ContinuousRow(192, "Delay Cross Feedback 1", 11),
         ContinuousRow(193, "Delay Time 2", 8, Text::EchoTime), ContinuousRow(194, "Delay Feedback 2", 10),
         ContinuousRow(195, "Delay Cross Feedback 2", 12), ContinuousRow(196, "Delay Damping", 14),
         NameOnlyRow(197, "Delay ?? "), ContinuousRow(199, "Delay Output", 19), SwitchRow(981, "Delay Bypass", 20),
         SwitchRow(984, "Delay Sync", 18),
         // The link reads no value back: the table's cached value answers.
         SwitchWithoutValueRow(985, "", 16)},
        {196, 199, 981, 984});
    return rows;
}

} // namespace Quindel::Processor
