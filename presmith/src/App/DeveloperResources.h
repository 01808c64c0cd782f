#pragma once

#include <string>

namespace Quindel
{
// root, "presmith", "data", "resources" (no trailing separator).
std::string BuildDeveloperResourcesFolder(const std::string& root);

// The developer resources folder under the source tree root, three levels
// above the program's folder. When that folder does not exist and the build
// recorded its source root (a build folder elsewhere, the test programs), the
// folder under the recorded root instead.
std::string GetDeveloperResourcesFolder();
} // namespace Quindel
