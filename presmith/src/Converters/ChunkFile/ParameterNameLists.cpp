#include "Converters/ChunkFile/ParameterNameLists.h"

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
} // namespace Quindel
