/*
 * Translates between table indices and slot-relative indices of the line effects, and builds id
 * suffixes from the latter. A slot has two blocks, 48..69 and 249..343, so the second slot lies 22
 * or 95 indices further on, and the second part is offset again on top of that. The two index
 * functions undo each other's steps in reverse order.
 */
#include "mapping/LineEffectIndex.h"

#include "mapping/IndexRange.h"
#include "mapping/ParameterVocabulary.h"

#include <array>

namespace Quindel::Processor
{
namespace
{

// Groups of numbered modulation-source ids, from slot-relative 250 on.
struct SourceGroup
{
    const char* name;
    int count;
};
// The counts add up to 78, which takes the groups from 250 to 327, right up to kFirstSwitch.
// Changing a count or the order renames every id after it.
constexpr std::array<SourceGroup, 8> kSourceGroups{{{"BitCrusherModSource", 10},
                                                    {"ChorusFlangerModSource", 10},
                                                    {"DelayModSource", 10},
                                                    {"DistortionModSource", 10},
                                                    {"FxReverbModSource", 10},
                                                    {"ParamEqModSource", 10},
                                                    {"PhaserModSource", 10},
                                                    {"RingModModSource", 8}}};

// The switches after the source groups, from slot-relative 328 on.
constexpr std::array<const char*, 16> kSwitchIds{
    "BitCrusherBypass", "ChorusFlangerByPass", "ChorusFlangerSync", "ChorusFlangerType",
    "DistortionByPass", "FxReverbByPass",      "ParamEqByPass",     "ParamEqFilter1On",
    "ParamEqFilter2On", "ParamEqFilter3On",    "ParamEqFilter4On",  "PhaserByPass",
    "PhaserLfoShape",   "PhaserStages",        "PhaserSync",        "RingModByPass"};

constexpr int kFirstSwitch = 328;

// Expects r within 250..343, which LineEffectIdSuffix checks first; the switch lookup has no
// bounds check of its own.
juce::String SpecificIdSuffix(int r)
{
    int first = kLineEffectType + 1;
    for (const SourceGroup& group : kSourceGroups)
    {
        // For r = 265 the first group ends at 259, so first becomes 260 and the result is
        // "ChorusFlangerModSource6".
        if (r < first + group.count)
            return juce::String(group.name) + juce::String(r - first + 1);
        first += group.count;
    }
    return kSwitchIds[static_cast<size_t>(r - kFirstSwitch)];
}

} // namespace

int LineEffectSlotIndex(int index)
{
    // The part offset comes off first, because the slot ranges below are in part 1 numbering.
    // Index 705 becomes 344 here and 249 below. Part 2 indices outside the effect slots are
    // reduced too: 92 gives 0.
    int r = index;
    if (InRange(r, 92, 183))
        r -= 92;
    else if (InRange(r, 222, 232))
        r -= 11;
    else if (InRange(r, 610, 970))
        r -= 361;
    if (InRange(r, 70, 91))
        r -= 22;
    else if (InRange(r, 344, 438))
        r -= 95;
    return r;
}

int LineEffectTableIndex(int r, int slot, int part)
{
    // Adds the slot offset first and leaves the part to PartParameterIndex, which needs a part 1
    // index. With slot 1, r = 250 becomes 345 before the part is applied.
    int slotIndex = r;
    if (InRange(r, 48, 91))
        slotIndex = r + 22 * slot;
    else if (InRange(r, 249, 438))
        slotIndex = r + 95 * slot;
    return PartParameterIndex(slotIndex, part);
}

juce::String LineEffectIdSuffix(int r)
{
    if (r == kLineEffectFirstGeneric)
        return "DW";
    if (r == kLineEffectLastGeneric)
        return "Out";
    if (InRange(r, kLineEffectFirstGeneric + 1, kLineEffectLastGeneric - 1))
    {
        // Odd and even neighbours share a number: 49 gives "Pr1", 50 gives "Md1" and 68 gives
        // "Md10".
        const int k = (r - kLineEffectFirstGeneric + 1) / 2;
        return juce::String(r % 2 == 1 ? "Pr" : "Md") + juce::String(k);
    }
    if (r == kLineEffectType)
        return "Typ";
    if (InRange(r, kLineEffectType + 1, kLineEffectLastSpecific))
        return SpecificIdSuffix(r);
    return {};
}

} // namespace Quindel::Processor
