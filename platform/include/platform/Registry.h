#pragma once

#include <cstddef>
#include <string>

namespace Quindel::Platform
{
// The registry's roots that values are read from.
enum class RegistryRoot
{
    CurrentUser,
    LocalMachine,
    ClassesRoot
};

// The root's folder name: "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or
// "HKEY_CLASSES_ROOT".
const char* GetRegistryRootName(RegistryRoot root);

// Largest value, in bytes, that a read accepts.
inline constexpr std::size_t kMaxRegistryValueBytes = 4096;

// How a read ended.
enum class RegistryRead
{
    Ok,
    NoKey,      // the key does not exist or its path cannot name one
    NoValue,    // the key has no such value
    NotAString, // the value is no string value (a sub-key stands there)
    TooLarge,   // the value holds more than kMaxRegistryValueBytes
    Unreadable  // the value exists but could not be read
};

// Reads a string value, read only. The registry is a folder tree under
// QUINDEL_REGISTRY_ROOT (default ~/.config/quindel/registry): one folder per
// root, named as GetRegistryRootName says, each key of subKey ("\"-separated,
// empty for the root itself) a sub-folder, a string value a file holding its
// text. Names are compared as the file system does.
RegistryRead ReadRegistryValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                               std::string& text);
} // namespace Quindel::Platform
