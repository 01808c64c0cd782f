#include "Converters/ChunkFile/ParameterNameLists.h"

#include <iostream>

namespace Quindel
{
void AppendNumbered(std::vector<std::string>& names, const std::string& prefix, int first, int last,
                    const std::string& suffix)
{
    for (int n = first; n <= last; ++n)
        names.push_back(prefix + std::to_string(n) + suffix);
}

void AppendNumberedPairs(std::vector<std::string>& names, const std::string& prefix, int outer,
                         const std::string& middle, int inner)
{
    for (int a = 1; a <= outer; ++a)
        AppendNumbered(names, prefix + std::to_string(a) + middle, 1, inner);
}

void AppendNames(std::vector<std::string>& names, std::initializer_list<const char*> list)
{
    names.insert(names.end(), list.begin(), list.end());
}

bool IsKnownChunkType(std::int32_t chunkType)
{
    if (chunkType >= 0 && chunkType <= 2)
        return true;
    std::cout << "Error: Bad ChunkType" << std::endl;
    return false;
}

const std::vector<std::string>& SelectChunkNames(std::int32_t chunkType, const std::vector<std::string>& vst,
                                                 const std::vector<std::string>& ui,
                                                 const std::vector<std::string>& processor)
{
    if (!IsKnownChunkType(chunkType))
        return vst;
    return chunkType == 1 ? ui : chunkType == 2 ? processor : vst;
}
} // namespace Quindel
