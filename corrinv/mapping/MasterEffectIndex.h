#pragma once

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// A master-effect slot's table index reduced to slot 1 (189..199 and 980..994); other indices
// come back unchanged.
int MasterEffectSlotIndex(int index);

// The table index of slot-relative index r in slot (0, 1).
int MasterEffectTableIndex(int r, int slot);

// The id of slot-relative index r without the "FX1" head ("DW", "P4", "Typ", "Rbp", ...); empty
// for an index no slot holds.
juce::String MasterEffectIdSuffix(int r);

constexpr int kMasterEffectFirstGeneric = 189;
constexpr int kMasterEffectLastGeneric = 199;
constexpr int kMasterEffectType = 980;
constexpr int kMasterEffectLastSpecific = 994;

} // namespace Quindel::Processor
