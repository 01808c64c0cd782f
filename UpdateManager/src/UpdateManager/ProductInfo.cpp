/*
 * Builds the download state's label, so key {"abc", "software"} gives "software/abc".
 */
#include "UpdateManager/ProductInfo.h"

namespace Quindel::UpdateManager
{
ProductInfo::ProductInfo(const ProductKey& key)
    : mDownloadState(std::make_shared<DownloaderBackgrounder>(key.second + "/" + key.first))
{
}
} // namespace Quindel::UpdateManager
