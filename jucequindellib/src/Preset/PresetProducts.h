#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Presets name their instrument by an index 0..19 into one product table.
// Lookups outside the table answer the empty text or 0.

// The instrument id of multi presets, whose parts are presets of their own.
inline constexpr std::int32_t kMultiInstrument = 1;

// Identifier of an instrument ("tonarium2", "corrinv", ...).
std::string GetInstrumentIdentifier(std::int32_t instrumentId);

// Display name of an instrument.
std::string GetInstrumentDisplayName(std::int32_t instrumentId);

// The instrument id whose display name is exactly this one; 0 when none is.
std::int32_t GetInstrumentIdFromDisplayName(const std::string& displayName);

// Major version of the current product of an instrument; 0 for 20 or more.
unsigned GetProductMajorVersion(unsigned instrumentId);

// The folder of an instrument's presets: the display name, " V" for every
// instrument but 1 and 19, then the major version when it is at least 2.
std::string GetProductFolderName(std::int32_t instrumentId);

// The first id 0..19 whose product folder name is exactly this one; 0 when
// none is (the empty text is id 0's).
std::int32_t GetInstrumentIdFromFolderName(const std::string& folderName);

// The number of slots of a multi of this instrument: 12 for 13, 2 for 1, else 0.
unsigned GetMultiSlotCount(std::int32_t instrumentId);

// False for the ids that stand for no playable product: 0, 1, 10 and 19.
bool IsInstrumentProduct(std::int32_t instrumentId);

// The instrument of the running product, for the browser's queries.
std::int32_t GetCurrentInstrumentId();

// Whole seconds since 1970-01-01 00:00 UTC.
std::int64_t GetCurrentTimeSeconds();

// n in decimal.
std::string UIntToString(unsigned n);
} // namespace Quindel::JuceQuindelLib
