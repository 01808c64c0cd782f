#pragma once

#include <cstddef>

namespace Quindel
{
inline constexpr const char* kDefaultPack = "Zelmo4 to Zelmo5";
inline constexpr const char* kDefaultComment = "Converted from Zelmo4";
// Name of a temporary working entry.
inline constexpr const char* kTempEntryName = "PresetConvTemp";
// The blank is listed four times; that changes nothing.
inline constexpr const char* kFileNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._ - (){}[] & '";
inline constexpr const char* kSeparatorCharacters = ":/\\";

inline constexpr std::size_t kMaxNameLength = 21;
inline constexpr std::size_t kMaxSoundDesignerLength = 21;
inline constexpr std::size_t kMaxTypeLength = 16;
inline constexpr std::size_t kMaxPackLength = 16;
} // namespace Quindel
