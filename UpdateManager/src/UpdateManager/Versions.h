#pragma once

#include "UpdateManager/ProductDescription.h"

#include <cstdint>
#include <string>

namespace Quindel::UpdateManager
{
// A version text of two to four "."-separated 16-bit parts as one comparable
// number, major in the top 16 bits; 0 for a text that does not convert.
std::uint64_t ParseVersion(const std::string& text);

// Whether the running system lies within the description's platform range.
// A bound with a part that is no number, or beyond 32 bits, is not supported.
bool IsPlatformSupported(const ProductDescription& description);

// Whether the running system's version is at least the given triple,
// compared major first, then minor, then service pack.
bool IsOSVersionAtLeast(std::uint16_t major, std::uint16_t minor, std::uint16_t servicePack);
} // namespace Quindel::UpdateManager
