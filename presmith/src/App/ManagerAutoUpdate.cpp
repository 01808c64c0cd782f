/*
 * Passes the start-up check on to the update manager's own object. The factory builds a
 * ManagerAutoUpdate from the five texts, whose constructor hands them to mUpdate, and both queries
 * then go straight to that member.
 */
#include "App/ManagerAutoUpdate.h"

namespace Quindel
{
ManagerAutoUpdate::ManagerAutoUpdate(const std::string& productName, const std::string& productId,
                                     const std::string& installFolder, const std::string& currentVersion,
                                     const std::string& updateServer)
    : mUpdate(productName, productId, installFolder, currentVersion, updateServer)
{
}

bool ManagerAutoUpdate::IsUpdateAvailable() const
{
    return mUpdate.IsUpdateAvailable();
}

bool ManagerAutoUpdate::Launch(const std::string& program, const std::vector<std::string>& arguments)
{
    return mUpdate.Launch(program, arguments);
}

AutoUpdateFactory MakeAutoUpdateFactory()
{
    // The lambda captures nothing, so the factory can be copied and called at any time; each call
    // builds a separate check, which the caller owns.
    return [](const std::string& productName, const std::string& productId, const std::string& installFolder,
              const std::string& currentVersion, const std::string& updateServer) {
        return std::make_unique<ManagerAutoUpdate>(productName, productId, installFolder, currentVersion, updateServer);
    };
}
} // namespace Quindel
