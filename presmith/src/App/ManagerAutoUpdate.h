/*
 * Adapts UpdateManager::AutoUpdate to the IAutoUpdate interface, so that the start-up code depends
 * on the interface alone and can be given another check through its factory.
 */
#pragma once

#include "App/IAutoUpdate.h"
#include "UpdateManager/AutoUpdate.h"

namespace Quindel
{
// The start-up check through the update manager's own.
class ManagerAutoUpdate : public IAutoUpdate
{
public:
    ManagerAutoUpdate(const std::string& productName, const std::string& productId, const std::string& installFolder,
                      const std::string& currentVersion, const std::string& updateServer);

    bool IsUpdateAvailable() const override;
    bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;

private:
    // Held by value: it is built with the adapter and lives exactly as long.
    UpdateManager::AutoUpdate mUpdate;
};

AutoUpdateFactory MakeAutoUpdateFactory();
} // namespace Quindel
