#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// A string value of the registry: the key path begins with one of the roots
// "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT" (any case),
// the sub key follows its first "\". The text ends at the value's first null
// character. False, with an "external" line for a path of no known root or a
// value that cannot be a folder's text, when nothing was read.
bool ReadRegistryString(const std::string& keyPath, const std::string& valueName, std::string& text);
} // namespace Quindel::UpdateManager
