/*
 * Turns one resource object of the server's answer into a product description and stores its
 * release notes as a local HTML page. The object must first prove to be the requested product;
 * then the fields are copied, where a missing required key throws and ends in a logged false. The
 * notes are a side product: when they cannot be written, their address stays empty and the
 * description still succeeds.
 */
#include "UpdateManager/ProductDescriptionFactory.h"

#include "Log/CLog.h"
#include "Resources/Resources.h"
#include "UpdateManager/DecimalText.h"
#include "UpdateManager/UpdateManagerLog.h"
#include "core/PathHelpers.h"

#include <filesystem>
#include <fstream>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kProductDescriptionFactoryCategory = "description";
constexpr const char* kFunction = "Quindel::UpdateManager::ProductDescriptionFactory::Create";

// The size in bytes; 0 when the value is missing or no unsigned integer.
std::uint64_t ReadSize(const boost::property_tree::ptree& object)
{
    return ReadUnsignedDecimal(object.get<std::string>("size", "")).value_or(0);
}
} // namespace

bool ProductDescriptionFactory::Create(const std::string& identifier, const std::string& kind,
                                       const std::string& localVersion, const boost::property_tree::ptree& object,
                                       ProductDescription& description)
{
    try
    {
        // This key is required even when "product_id" is the one that matches, since get without a
        // default throws on a missing key.
        const std::string sku = object.get<std::string>("product_sku");
        const std::string productId = object.get<std::string>("product_id", "");
        if (sku != identifier && productId != identifier)
        {
            ManagerLog().LogError(kProductDescriptionFactoryCategory, "Failed to find sku", "\n", "[LOG] ## ", "sku",
                                  " = ", sku, "\n", "[LOG] ## ", "inSKU", " = ", identifier);
            return false;
        }
        // From here on the caller's object is filled field by field, so a required key missing
        // further down returns false with the earlier fields already replaced. A mismatch above
        // leaves it untouched.
        description.mIdentifier = identifier;
        description.mKind = kind;
        description.mLocalVersion = localVersion;
        description.mName = object.get<std::string>("name");
        description.mDownloadUrl = object.get<std::string>("permalink");
        description.mVersion = object.get<std::string>("version");
        description.mProductPage = object.get<std::string>("links.product_page.href", "");
        // The fallback is required only here: with a product page present, a missing
        // "resources_site_link" does no harm.
        if (description.mProductPage.empty())
            description.mProductPage = object.get<std::string>("resources_site_link");
        // The reads after this one have defaults, so the notes file is written only once the
        // required keys have been found.
        if (const std::string notes = object.get<std::string>("release_notes_html", ""); !notes.empty())
            description.mReleaseNotesUrl = WriteReleaseNotes(identifier, notes);
        description.mPlatformMinVersion = object.get<std::string>("platform_min_version", "");
        description.mPlatformMaxVersion = object.get<std::string>("platform_max_version", "");
        description.mPlatformDisplayVersion = object.get<std::string>("platform_display_version", "");
        description.mSize = ReadSize(object);
        description.mChecksum = object.get<std::string>("checksum", "");
        return true;
    }
    catch (const boost::property_tree::ptree_error& error)
    {
        ManagerLog().LogError(kProductDescriptionFactoryCategory, kFunction, error.what());
        return false;
    }
}

std::string ProductDescriptionFactory::WriteReleaseNotes(const std::string& identifier, const std::string& notes)
{
    const std::string folder = CSingleton<Resources>::GetInstance()->GetResourcesFolder() + "temp";
    try
    {
        // Only the "temp" level is meant to be created here; without its parent folder nothing is
        // written. "temp" is appended without a separator, so the resources folder's text has to
        // end with one.
        if (!std::filesystem::exists(GetParentFolder(folder)))
            return std::string();
        if (!std::filesystem::exists(folder))
            std::filesystem::create_directories(folder);
        const std::string file = folder + GetPathSeparator() + identifier + ".html";
        // Truncating replaces the page left by an earlier call for the same identifier.
        std::ofstream out(file, std::ios_base::out | std::ios_base::trunc);
        if (!out.is_open())
            return std::string();
        out << notes;
        return "file://" + std::filesystem::absolute(file).string();
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        ManagerLog().LogError(kProductDescriptionFactoryCategory, kFunction, error.what(), "\n", "[LOG] ## ",
                              "dest_dir", " = ", folder);
        return std::string();
    }
}
} // namespace Quindel::UpdateManager
