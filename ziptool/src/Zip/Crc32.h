#pragma once

#include <cstdint>
#include <string>

namespace Quindel::zip
{
// The zip standard's CRC-32: reflected polynomial 0xEDB88320, initial value
// all ones, result complemented.
std::uint32_t ComputeCrc32(const std::string& bytes);
} // namespace Quindel::zip
