#pragma once

#include "UpdateManager/DownloaderBackgrounder.h"
#include "UpdateManager/Installer.h"
#include "UpdateManager/ProductDescription.h"
#include "UpdateManager/ProductKey.h"

#include <memory>

namespace Quindel::UpdateManager
{
// What the update manager keeps per product. A copy has its own description
// and installer and shares the download state.
struct ProductInfo
{
    // An empty description, a new installer and a new download state labelled
    // kind + "/" + identifier, whose worker thread starts idle.
    explicit ProductInfo(const ProductKey& key);

    ProductDescription mDescription;
    Installer mInstaller;
    std::shared_ptr<DownloaderBackgrounder> mDownloadState;
};
} // namespace Quindel::UpdateManager
