#pragma once

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// A line-effect slot's table index reduced to the same parameter of part 1, slot 1
// (48..69 and 249..343); other indices come back unchanged.
int LineEffectSlotIndex(int index);

// The table index of slot-relative index r in slot (0, 1) of part (0, 1).
int LineEffectTableIndex(int r, int slot, int part);

// The id of slot-relative index r without the "PROG1_Ef1" head ("DW", "Pr3", "Typ",
// "PhaserStages", ...); empty for an index no slot holds.
juce::String LineEffectIdSuffix(int r);

// The slot-relative indices of a slot in the order its type change reports them.
constexpr int kLineEffectFirstGeneric = 48;
constexpr int kLineEffectLastGeneric = 69;
constexpr int kLineEffectType = 249;
constexpr int kLineEffectLastSpecific = 343;

} // namespace Quindel::Processor
