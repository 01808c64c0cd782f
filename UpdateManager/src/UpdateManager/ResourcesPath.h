#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// The server path of a product's releases: "/api/resources/" + kind + "/" +
// identifier + "/" + platform + "/" + release selector, joined as they are.
std::string ResourcesPath(const std::string& identifier, const std::string& kind, const std::string& platform,
                          const std::string& release);
} // namespace Quindel::UpdateManager
