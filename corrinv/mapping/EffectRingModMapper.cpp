/*
 * Serves the ring modulator's slot indices from a row table and manages the connection that feeds
 * its trigger. The selector calls OnSelect once this effect is current and OnDeselect just before
 * it switches to another.
 */
#include "mapping/EffectRingModMapper.h"

#include "mapping/ParameterVocabulary.h"

#include "engine/program/CorrinKernelProgram.h"

namespace Quindel::Processor
{
namespace
{

// The voice's key trigger (instance 0, output 0) feeds the ring modulator's input 0.
constexpr int kTriggerInstance = 0;
constexpr int kTriggerOutput = 0;
constexpr int kTriggerInput = 0;

} // namespace

EffectRingModMapper::EffectRingModMapper(ParameterMapping* mapping, corrinv::CorrinKernelProgram* model, int part,
                                         int slot, int instance)
    : EffectLineMapper(mapping, model, part, slot, instance)
{
}

const EffectParameterRows& EffectRingModMapper::Rows() const
{
    // Attack and Decay have no modulation rows, so indices 54 and 56 find no row. Index 343 is a
    // switch on word 17 with an empty name.
    static const EffectParameterRows rows = MakeEffectRows(
        {ContinuousRow(48, "RingMod Dry/Wet", 15, EffectRowText::Percent), ContinuousRow(49, "Ring Mod freq", 7),
         ModulationAmountRow(50, "Ring Mod Mod freq Modulation Amount", 3), ContinuousRow(51, "Ring Mod amount", 8),
         ModulationAmountRow(52, "Ring Mod Mod amount Modulation Amount", 4), ContinuousRow(53, "Ring Mod Attack", 10),
         ContinuousRow(55, "Ring Mod Decay", 12), ContinuousRow(69, "Ring Mod Output", 16),
         ModulationSourceRow(320, "Ring Mod Mod freq Modulation Source", 3, 50),
         ModulationSourceRow(321, "Ring Mod Mod amount Modulation Source", 4, 52), SwitchRow(343, "", 17)},
        {49, 69, 343});
    return rows;
}

void EffectRingModMapper::OnSelect()
{
    Model()->AddConnection(Program(), kTriggerInstance, kTriggerOutput, 0, Instance(), kTriggerInput, kWordOne, 0, 0);
}

void EffectRingModMapper::OnDeselect()
{
    // The removal must name the same program, source and input as OnSelect, or the trigger
    // connection would stay behind after the change of effect.
    Model()->RemoveConnection(Program(), kTriggerInstance, kTriggerOutput, 0, Instance(), kTriggerInput);
}

} // namespace Quindel::Processor
