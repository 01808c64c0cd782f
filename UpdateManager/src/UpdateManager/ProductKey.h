#pragma once

#include <string>
#include <utility>

namespace Quindel::UpdateManager
{
// A product's key: its identifier first, its resource kind second, ordered
// as a pair.
using ProductKey = std::pair<std::string, std::string>;
} // namespace Quindel::UpdateManager
