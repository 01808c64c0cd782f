#pragma once

#include <cstdint>

namespace corrinv
{

// Header word of a module object: bits 3-8 type id, bits 11-16 voice number.
using ModuleHeader = uint32_t;

constexpr ModuleHeader MakeModuleHeader(int type, int voice = 0)
{
    return (static_cast<uint32_t>(type & 0x3F) << 3) | (static_cast<uint32_t>(voice & 0x3F) << 11);
}
constexpr int ModuleHeaderType(ModuleHeader header)
{
    return static_cast<int>((header >> 3) & 0x3F);
}
constexpr int ModuleHeaderVoice(ModuleHeader header)
{
    return static_cast<int>((header >> 11) & 0x3F);
}
constexpr ModuleHeader WithModuleHeaderVoice(ModuleHeader header, int voice)
{
    return (header & ~(0x3Fu << 11)) | (static_cast<uint32_t>(voice & 0x3F) << 11);
}

} // namespace corrinv
