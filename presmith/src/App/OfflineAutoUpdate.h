#pragma once

#include "App/IAutoUpdate.h"

namespace Quindel
{
// The update check until the update manager is built: no server is asked
// and no update is ever available.
class OfflineAutoUpdate : public IAutoUpdate
{
public:
    bool IsUpdateAvailable() const override { return false; }
    bool Launch(const std::string&, const std::vector<std::string>&) override { return false; }
};

AutoUpdateFactory MakeOfflineAutoUpdateFactory();
} // namespace Quindel
