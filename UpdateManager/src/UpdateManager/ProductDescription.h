#pragma once

#include <cstdint>
#include <string>

namespace Quindel::UpdateManager
{
// What the update manager knows about the latest release of a product.
struct ProductDescription
{
    std::string mLocalVersion;    // the installed version text given by the caller
    std::string mName;            // "name"
    std::string mIdentifier;      // the identifier the product was requested with
    std::string mKind;            // the resource kind it was requested with
    std::string mVersion;         // "version": the latest version text
    std::string mDownloadUrl;     // "permalink": the installer's address
    std::string mProductPage;     // "links.product_page.href", else "resources_site_link"
    std::string mReleaseNotesUrl; // "file://" address of the written release notes, or empty
    std::string mPlatformMinVersion;
    std::string mPlatformMaxVersion;
    std::string mPlatformDisplayVersion; // kept, not interpreted
    std::uint64_t mSize = 0;             // installer size in bytes
    std::string mChecksum;               // MD5 of the installer in hexadecimal
};
} // namespace Quindel::UpdateManager
