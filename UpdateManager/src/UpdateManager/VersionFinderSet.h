#pragma once

#include "UpdateManager/VersionFinder.h"

#include <memory>
#include <vector>

namespace Quindel::UpdateManager
{
// A product's rules, tried in order until one finds a version.
class VersionFinderSet : public VersionFinder
{
public:
    void Add(std::unique_ptr<VersionFinder> finder);
    std::size_t Size() const { return mFinders.size(); }

    // Without a success the version is "not_installed" when no rule found its
    // item, else "unknown" (or what a rule left in it).
    bool Find(std::string& version, bool& itemFound) override;

private:
    std::vector<std::unique_ptr<VersionFinder>> mFinders;
};
} // namespace Quindel::UpdateManager
