#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quindel
{
// What the start-up check needs of the update manager: whether the server
// announced a newer version, and the hand-over to the updater.
class IAutoUpdate
{
public:
    virtual ~IAutoUpdate() = default;

    virtual bool IsUpdateAvailable() const = 0;
    // Replaces the process with the updater, which restarts program; returns
    // false when the updater could not be prepared, true when the replacement failed.
    virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// Builds the check for a product; building it asks the server synchronously.
using AutoUpdateFactory = std::function<std::unique_ptr<IAutoUpdate>(
    const std::string& productName, const std::string& productId, const std::string& installFolder,
    const std::string& currentVersion, const std::string& updateServer)>;
} // namespace Quindel
