/*
 * Converts between table indices and slot 1 indices of the master effects, and names the latter. A
 * slot has 11 generic and 15 specific indices, which are the offsets between the two slots.
 */
#include "mapping/MasterEffectIndex.h"

#include "mapping/IndexRange.h"
#include <array>

namespace Quindel::Processor
{
namespace
{

// Ordered by index from kMasterEffectType on, one entry for each of 980..994; 989 gives "Pbp".
constexpr std::array<const char*, 15> kSpecificIds{"Typ",   "Dbp", "Don1",  "Don2",  "Dsync", "Dlink", "Ddisp", "Fbp",
                                                   "Fsync", "Pbp", "Pshp1", "Pshp2", "Plink", "Psync", "Rbp"};

} // namespace

int MasterEffectSlotIndex(int index)
{
    if (InRange(index, 200, 210))
        return index - 11;
    if (InRange(index, 995, 1009))
        return index - 15;
    return index;
}

int MasterEffectTableIndex(int r, int slot)
{
    // Expects a slot-relative r. An index already in slot 2 form would be shifted again: 200 with
    // slot 1 gives 211.
    if (InRange(r, 189, 210))
        return r + 11 * slot;
    if (InRange(r, 980, 1009))
        return r + 15 * slot;
    return r;
}

juce::String MasterEffectIdSuffix(int r)
{
    if (r == kMasterEffectFirstGeneric)
        return "DW";
    if (r == kMasterEffectLastGeneric)
        return "Out";
    if (InRange(r, kMasterEffectFirstGeneric + 1, kMasterEffectLastGeneric - 1))
        return "P" + juce::String(r - kMasterEffectFirstGeneric);
    if (InRange(r, kMasterEffectType, kMasterEffectLastSpecific))
        return kSpecificIds[static_cast<size_t>(r - kMasterEffectType)];
    return {};
}

} // namespace Quindel::Processor
