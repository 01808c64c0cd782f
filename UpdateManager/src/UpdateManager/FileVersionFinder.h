#pragma once

#include "UpdateManager/VersionFinder.h"

#include <filesystem>

namespace Quindel::UpdateManager
{
// A rule {"file": path}: the version record of that file.
class FileVersionFinder : public VersionFinder
{
public:
    // Placeholders at the path's start are replaced here, once.
    explicit FileVersionFinder(const std::string& path);

    bool Find(std::string& version, bool& itemFound) override;

private:
    std::filesystem::path mPath;
};
} // namespace Quindel::UpdateManager
