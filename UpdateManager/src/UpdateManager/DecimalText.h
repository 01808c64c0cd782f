#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quindel::UpdateManager
{
// The value of a text made only of decimal digits that fits in 64 bits;
// nothing for an empty text, a sign, blanks or any other character.
std::optional<std::uint64_t> ReadUnsignedDecimal(const std::string& text);
} // namespace Quindel::UpdateManager
