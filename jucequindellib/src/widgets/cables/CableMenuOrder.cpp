/*
 * Turns the underscore-separated order text into a list of integers, refusing a text with too many
 * parts before any number is read and an entry outside 0 to limit - 1 as soon as it is met.
 */
#include "widgets/cables/CableMenuOrder.h"

#include "core/CException.h"
#include "core/PathHelpers.h"
#include "core/RuntimeConversions.h"

namespace Quindel::JuceQuindelLib
{
std::vector<int> ReadCableMenuOrder(const std::string& order, std::size_t maxParts, int limit,
                                    const std::string& componentName, const char* place)
{
    std::vector<std::string> parts;
    Split(order, parts, "_", false);
    const std::string prefix = "display-order " + order + " attribute on component " + componentName;
    if (parts.size() > maxParts)
        throw CException(prefix + " not well formed (idxVstX_idxVstY_...)", place, __LINE__);
    std::vector<int> entries;
    entries.reserve(parts.size());
    for (const std::string& part : parts)
    {
        // With limit 4, "2_0_3" gives {2, 0, 3}, while "2_4" throws at its second entry. An entry
        // named twice is accepted.
        const int entry = ReadInt32(part);
        if (entry < 0 || entry >= limit)
            throw CException(prefix + " out of order for indexParam " + std::to_string(entry), place, __LINE__);
        entries.push_back(entry);
    }
    return entries;
}
} // namespace Quindel::JuceQuindelLib
