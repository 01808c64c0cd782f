#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The entries of a cable submenu's "display-order" ("idxVstX_idxVstY_..."),
// in order. Throws CException from place when the text has more than
// maxParts parts or an entry is negative or not below limit (negative ones
// would collide with the menus' fixed item ids), and the run-time's stoi
// exception for a part that is no number.
std::vector<int> ReadCableMenuOrder(const std::string& order, std::size_t maxParts, int limit,
                                    const std::string& componentName, const char* place);
} // namespace Quindel::JuceQuindelLib
