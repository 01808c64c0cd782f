#pragma once

#include <string>

namespace Quindel::UpdateManager
{
// The product table changed as a whole.
struct ProductListChangedEvent
{
};

// One product's status or data changed.
struct ProductChangedEvent
{
    std::string mIdentifier;
    std::string mKind;
};

// A download's progress: a fraction from 0 to 1 while it runs, 100.0 once it
// is verified.
struct DownloadProgressEvent
{
    std::string mIdentifier;
    std::string mKind;
    double mProgress = 0.0;
    bool mFinished = false;
};

// The install thread handed back a product's installer.
struct InstallFinishedEvent
{
    std::string mIdentifier;
    std::string mKind;
    bool mSuccess = false;
};
} // namespace Quindel::UpdateManager
