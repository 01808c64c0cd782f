#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// A product's status in the update manager (a plain int).
struct ProductStatus
{
    enum Value : int
    {
        Unknown = 0,
        UpToDate = 1,
        UpdateNeeded = 2,
        DownloadInProgress = 3,
        DownloadPaused = 4,
        DownloadError = 5,
        InstallerAvailable = 6,
        InstallerStart = 7,
        InstallInProgress = 8,
        InstallComplete = 9,
        UnsupportedOs = 10,
        Error = 11
    };
};

// The status's text for log lines; "<error state unknown>" for a value
// outside the twelve.
std::string ProductStatusToString(int status);
} // namespace Quindel::UpdateManager
