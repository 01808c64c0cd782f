#pragma once

#include "UpdateManager/VersionFinder.h"

namespace Quindel::UpdateManager
{
// A rule {"regkey": [registry path, file name, sub path]}: a registry string
// value names a folder; the version is that of folder + sub path + file name,
// joined as plain text.
class RegKeyVersionFinder : public VersionFinder
{
public:
    // The registry path's text after its last "/" or "\" is the value name.
    RegKeyVersionFinder(const std::string& registryPath, const std::string& fileName, const std::string& subPath);

    bool Find(std::string& version, bool& itemFound) override;

private:
    std::string mKeyPath;
    std::string mValueName;
    std::string mFileName;
    std::string mSubPath;
};
} // namespace Quindel::UpdateManager
