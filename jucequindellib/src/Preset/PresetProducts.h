#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Display name of an instrument of the product table; empty outside 0..19.
std::string GetInstrumentDisplayName(std::int32_t instrumentId);

// The instrument id whose display name is exactly this one; 0 when none is.
std::int32_t GetInstrumentIdFromDisplayName(const std::string& displayName);

// Major version of the current product of an instrument; 0 for 20 or more.
unsigned GetProductMajorVersion(unsigned instrumentId);

// Whole seconds since 1970-01-01 00:00 UTC.
std::int64_t GetCurrentTimeSeconds();
} // namespace Quindel::JuceQuindelLib
