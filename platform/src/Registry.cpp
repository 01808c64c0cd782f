/*
 * Reads string values from a registry kept as a folder tree: a root is a folder, sub-keys are
 * folders below it, and a value is a file whose bytes are its text. A read first turns root and
 * sub-key into a folder path, refusing names that could leave the tree, then checks the value's
 * name, kind and size before loading it. Each obstacle has its own result code.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Quindel::Platform
{
namespace
{
namespace fs = std::filesystem;

fs::path RegistryFolder()
{
    const char* root = std::getenv("QUINDEL_REGISTRY_ROOT");
    // A variable that is set but empty counts as unset.
    if (root != nullptr && *root != '\0')
        return root;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".config" / "quindel" / "registry";
}

// A key or value name that the folder tree can hold as one entry.
bool IsEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The key's folder, or nothing when the path cannot name a key.
bool KeyFolder(RegistryRoot root, const std::string& subKey, fs::path& folder)
{
    folder = RegistryFolder() / GetRegistryRootName(root);
    if (subKey.empty())
        return true;
    std::size_t start = 0;
    // The bound includes the size so that a trailing backslash is seen: "Key\" gives "Key", then
    // start is 4, equal to the size, and the empty name is refused.
    while (start <= subKey.size())
    {
        // Without a further backslash find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(subKey.find('\\', start), subKey.size());
        const std::string name = subKey.substr(start, end - start);
        if (!IsEntryName(name))
            return false;
        folder /= name;
        start = end + 1;
    }
    return true;
}
} // namespace

const char* GetRegistryRootName(RegistryRoot root)
{
    switch (root)
    {
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    }
    return "";
}

RegistryRead ReadRegistryValue(RegistryRoot root, const std::string& subKey, const std::string& valueName,
                               std::string& text)
{
    fs::path folder;
    std::error_code error;
    if (!KeyFolder(root, subKey, folder) || !fs::is_directory(folder, error))
        return RegistryRead::NoKey;
    // Checked after the key, so a missing key is reported as NoKey even when the value name is bad
    // as well.
    if (!IsEntryName(valueName))
        return RegistryRead::NoValue;
    const fs::path value = folder / valueName;
    const fs::file_status status = fs::status(value, error);
    if (!fs::exists(status))
        return RegistryRead::NoValue;
    // A folder here is a sub-key, not a value.
    if (!fs::is_regular_file(status))
        return RegistryRead::NotAString;
    const std::uintmax_t size = fs::file_size(value, error);
    if (error)
        return RegistryRead::Unreadable;
    // Refuses a large file before any of it is loaded.
    if (size > kMaxRegistryValueBytes)
        return RegistryRead::TooLarge;
    std::ifstream file(value, std::ios_base::in | std::ios_base::binary);
    if (!file.is_open())
        return RegistryRead::Unreadable;
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size is checked again because the file may have grown since it was measured.
    if (file.bad() || content.size() > kMaxRegistryValueBytes)
        return content.size() > kMaxRegistryValueBytes ? RegistryRead::TooLarge : RegistryRead::Unreadable;
    // The caller's text changes only here, so a refused read leaves it as it was.
    text = std::move(content);
    return RegistryRead::Ok;
}
} // namespace Quindel::Platform
