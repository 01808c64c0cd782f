#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The two-axis controls take their horizontal parameter first and their
// vertical one second. Throws CException "<kind> <name> needs two
// parameters, got <count>", located at place and line, for fewer.
void RequireTwoParameters(const std::vector<std::int32_t>& paramIds, const std::string& kind, const std::string& name,
                          const char* place, int line);
} // namespace Quindel::JuceQuindelLib
