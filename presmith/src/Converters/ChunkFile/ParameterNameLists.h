#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace Quindel
{
// Appends prefix + n + suffix for n = first..last.
void AppendNumbered(std::vector<std::string>& names, const std::string& prefix, int first, int last,
                    const std::string& suffix = std::string());

// Appends prefix + a + middle + b + suffix for a = 1..outer, b = 1..inner,
// the first range outermost.
void AppendNumberedPairs(std::vector<std::string>& names, const std::string& prefix, int outer,
                         const std::string& middle, int inner);

void AppendNames(std::vector<std::string>& names, std::initializer_list<const char*> list);
} // namespace Quindel
