#pragma once

#include "math/mapping/IPotardMapping.h"

#include <string>

namespace Quindel::MappingTools
{
// Where the factory's errors say they were raised.
inline constexpr const char* kPotardMappingUtilsPlace = __FILE__;

// The shared curve of a tag "Type(Order,Center)", made on first use and kept
// until process exit; callers never delete it. Throws CException for an
// unknown type or unreadable parameters (and then caches nothing).
IPotardMapping* GetPotardMapping(const std::string& tag);

// Order and centre of a tag: 1 and 0.5 without parentheses, the centre 0.5
// without a comma. Throws CException when a number cannot be read.
void ReadMappingParameters(const std::string& tag, float& order, float& center);

// The part of the tag before its last '(', or the whole tag.
void GetMappingTypeName(const std::string& tag, std::string& out);
} // namespace Quindel::MappingTools
