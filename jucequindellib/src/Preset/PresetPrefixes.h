#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Parameter keys of a multi carry the prefix of their slot, those of an
// instrument with parts the prefix of their part; both count from 1.

// "" for 0, else "_Slot" + n + "_".
std::string GetSlotPrefix(unsigned n);

// Instrument 13 "Voice", 4 "Patch", 7 "PROG", 1 "_Slot", then n and "_";
// "" for the instruments without parts.
std::string GetPartPrefix(unsigned n, std::int32_t instrumentId);

// "Multi" or "Single".
std::string GetSingleOrMultiText(bool isMulti);
} // namespace Quindel::JuceQuindelLib
