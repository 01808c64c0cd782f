/*
 * Builds the key prefixes by which parameters are assigned to a slot or a part.
 */
#include "Preset/PresetPrefixes.h"

#include "Preset/PresetProducts.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
const char* PartWord(std::int32_t instrumentId)
{
    switch (instrumentId)
    {
    case 13: return "Voice";
    case 4: return "Patch";
    case 7: return "PROG";
    case 1: return "_Slot";
    default: return nullptr;
    }
}
} // namespace

std::string GetSlotPrefix(unsigned n)
{
    return n == 0 ? std::string() : "_Slot" + UIntToString(n) + "_";
}

// Only the instrument decides whether the result is empty: n = 0 with instrument 13 gives
// "Voice0_", so callers can use 0 to test for parts.
std::string GetPartPrefix(unsigned n, std::int32_t instrumentId)
{
    const char* word = PartWord(instrumentId);
    return word == nullptr ? std::string() : word + UIntToString(n) + "_";
}

std::string GetSingleOrMultiText(bool isMulti)
{
    return isMulti ? "Multi" : "Single";
}
} // namespace Quindel::JuceQuindelLib
