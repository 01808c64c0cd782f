/*
 * Describes the phaser's parameters to the FxMapper base as a table; the base does the rest
 * through the Rows() override.
 */
#include "mapping/FxPhaserMapper.h"

namespace Quindel::Processor
{

FxPhaserMapper::FxPhaserMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int slot)
    : FxMapper(mapping, model, slot)
{
}

const EffectParameterRows& FxPhaserMapper::Rows() const
{
    // Built on the first call and returned by reference afterwards, so the phaser mappers of both
    // slots share it. It must therefore hold nothing that depends on slot or model. Indices are in
    // slot 1 form, for example 989 for the id suffix "Pbp".
    static const EffectParameterRows rows =
        MakeEffectRows({ContinuousRow(189, "Phaser Dry/Wet", 25, EffectRowText::Percent),
                        ContinuousRow(190, "Phaser Rate 1", 12), ContinuousRow(191, "Phaser Depth 1", 10),
                        ContinuousRow(192, "Phaser Feedback 1", 8), ContinuousRow(193, "Phaser Rate 2", 17),
                        ContinuousRow(194, "Phaser Depth 2", 15), ContinuousRow(195, "Phaser Feedback 2", 13),
                        ContinuousRow(199, "Phaser Output", 28), SwitchRow(989, "Phaser ", 29),
                        StepsRow(990, "Phaser ", 11, 4, 0, false), StepsRow(991, "Phaser ", 16, 4, 0, false),
                        SwitchRow(992, "Phaser Link", 22), SwitchRow(993, "Phaser Midi Sync", 20)},
                       {190, 193, 199, 989, 990, 991, 992, 993});
    return rows;
}

} // namespace Quindel::Processor
