#pragma once

#include <cstdint>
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

// The name list of a chunk type (0 plug-in, 1 user interface, 2 processor);
// an unknown type is reported and answers the plug-in list.
const std::vector<std::string>& SelectChunkNames(std::int32_t chunkType, const std::vector<std::string>& vst,
                                                 const std::vector<std::string>& ui,
                                                 const std::vector<std::string>& processor);

// Whether the chunk type is one of the three; an unknown one is reported.
bool IsKnownChunkType(std::int32_t chunkType);
} // namespace Quindel
