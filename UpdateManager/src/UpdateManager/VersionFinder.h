#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// One way of recognising an installed product.
class VersionFinder
{
public:
    virtual ~VersionFinder() = default;

    // True when a version was found; itemFound tells whether the file or
    // registry entry the rule names exists.
    virtual bool Find(std::string& version, bool& itemFound) = 0;
};
} // namespace Quindel::UpdateManager
