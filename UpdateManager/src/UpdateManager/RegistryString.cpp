/*
 * Reads a string value from a full key path by splitting it into a root and a sub key for the
 * platform's registry call. The outcome of that call decides between handing over the text, a
 * warning and a silent false.
 */
#include "UpdateManager/RegistryString.h"

#include "Log/CLog.h"
#include "UpdateManager/AddressText.h"
#include "UpdateManager/UpdateManagerLog.h"
#include "platform/Registry.h"

#include <optional>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kRegistryStringCategory = "external";

std::optional<Platform::RegistryRoot> FindRoot(const std::string& keyPath)
{
    for (const Platform::RegistryRoot root : {Platform::RegistryRoot::CurrentUser, Platform::RegistryRoot::LocalMachine,
                                              Platform::RegistryRoot::ClassesRoot})
        if (BeginsWithoutCase(keyPath, Platform::GetRegistryRootName(root)))
            return root;
    return std::nullopt;
}
} // namespace

bool ReadRegistryString(const std::string& keyPath, const std::string& valueName, std::string& text)
{
    // For "HKEY_LOCAL_MACHINE\Software\X" this gives LocalMachine, and the sub key below becomes
    // "Software\X".
    const std::optional<Platform::RegistryRoot> root = FindRoot(keyPath);
    if (!root)
    {
        ManagerLog().LogError(kRegistryStringCategory,
                              "Reg Key is none of {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT}\n "
                              "The registrykey could not be resolved.");
        return false;
    }
    // Without a "\" the whole path is taken as the sub key, which names no key.
    const std::string subKey = keyPath.substr(keyPath.find('\\') + 1);
    // Read into a local first, so the caller's text changes only on success.
    std::string value;
    switch (Platform::ReadRegistryValue(*root, subKey, valueName, value))
    {
    // Stored strings can carry terminating nulls, which would otherwise end up inside a joined
    // path. Without a null, find gives npos and the whole value is kept.
    case Platform::RegistryRead::Ok: text = value.substr(0, value.find('\0')); return true;
    case Platform::RegistryRead::TooLarge:
        ManagerLog().LogWarning(kRegistryStringCategory, "Registry value ", keyPath, "/", valueName, " is larger than ",
                                Platform::kMaxRegistryValueBytes, " bytes");
        return false;
    case Platform::RegistryRead::NotAString:
        ManagerLog().LogWarning(kRegistryStringCategory, "Registry value ", keyPath, "/", valueName,
                                " is not a string value");
        return false;
    case Platform::RegistryRead::Unreadable:
        ManagerLog().LogWarning(kRegistryStringCategory, "Registry value ", keyPath, "/", valueName,
                                " could not be read");
        return false;
    // An absent key or value is an ordinary answer, for instance for a product that is not
    // installed, so it is not logged.
    case Platform::RegistryRead::NoKey:
    case Platform::RegistryRead::NoValue: return false;
    }
    // Each case above returns, so only a result outside the listed ones gets here.
    return false;
}
} // namespace Quindel::UpdateManager
