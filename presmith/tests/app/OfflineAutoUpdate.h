#pragma once

#include "App/IAutoUpdate.h"

namespace Quindel::Testing
{
// An update check that asks no server and never finds an update.
class OfflineAutoUpdate : public IAutoUpdate
{
public:
    bool IsUpdateAvailable() const override { return false; }
    bool Launch(const std::string&, const std::vector<std::string>&) override { return false; }
};

inline AutoUpdateFactory MakeOfflineAutoUpdateFactory()
{
    return [](const std::string&, const std::string&, const std::string&, const std::string&, const std::string&)
    { return std::make_unique<OfflineAutoUpdate>(); };
}
} // namespace Quindel::Testing
