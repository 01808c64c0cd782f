/*
 * Builds a release's server path, such as "/api/resources/software/abc/win/latest" for identifier
 * "abc" and kind "software".
 */
#include "UpdateManager/ResourcesPath.h"

namespace Quindel::UpdateManager
{
std::string ResourcesPath(const std::string& identifier, const std::string& kind, const std::string& platform,
                          const std::string& release)
{
    return "/api/resources/" + kind + "/" + identifier + "/" + platform + "/" + release;
}
} // namespace Quindel::UpdateManager
