#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// Replaces a placeholder at the very start of the path ("<pf86>", "<pf64>",
// "<data>", "<user>", exact case) by its known folder, which has no trailing
// separator. A path with another or no placeholder, or whose folder the
// system refuses, is given back as written.
std::string ExpandPathPlaceholders(const std::string& path);
} // namespace Quindel::UpdateManager
