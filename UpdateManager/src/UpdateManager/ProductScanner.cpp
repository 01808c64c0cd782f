/*
 * Finds installed product versions by rules read from a JSON definition. Loading turns each usable
 * rule into a finder and collects the finders in one set per product identifier. Search asks the
 * set of one product, and CompleteScan asks the sets of all known products; both run the finders
 * anew on each call. Rules have to be loaded or added before a search can find anything.
 */
#include "UpdateManager/ProductScanner.h"

#include "Log/CLog.h"
#include "Log/CTiming.h"
#include "UpdateManager/FileVersionFinder.h"
#include "UpdateManager/JsonReader.h"
#include "UpdateManager/RegKeyVersionFinder.h"
#include "UpdateManager/UpdateManagerConstants.h"
#include "UpdateManager/UpdateManagerLog.h"

#include <boost/property_tree/json_parser.hpp>

#include <filesystem>
#include <vector>

namespace Quindel::UpdateManager
{
namespace
{

// The finder of one rule's first member, or null (with its lines) when the
// rule makes none.
std::unique_ptr<VersionFinder> MakeFinder(const std::string& kind, const boost::property_tree::ptree& member)
{
    if (kind == "file")
        return std::make_unique<FileVersionFinder>(member.get_value<std::string>());
    if (kind == "regkey")
    {
        // The rule's strings count by position: registry path, file name, then an optional sub
        // path, which becomes empty when only two are given.
        std::vector<std::string> strings;
        for (const auto& child : member)
            strings.push_back(child.second.get_value<std::string>());
        if (strings.size() == 2 || strings.size() == 3)
            return std::make_unique<RegKeyVersionFinder>(strings[0], strings[1],
                                                         strings.size() == 3 ? strings[2] : std::string());
        ManagerLog().LogWarning(kUpdateManagerCategory, "Missing a string in RegkeyVersionFinder definition in json '",
                                kind, "'");
    }
    ManagerLog().LogWarning(kUpdateManagerCategory, "Could not add Unknown Rule '", kind, "'");
    return nullptr;
}
} // namespace

ProductScanner::ProductScanner(const std::string& definitionPath)
{
    // The loaded flag is set only here; a later direct call of LoadDefinition reports its result
    // just through its return value and adds to the rules already held.
    if (!definitionPath.empty())
        mLoaded = LoadDefinition(definitionPath);
}

bool ProductScanner::LoadDefinition(const std::string& path)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // A failed query, such as a refused access, ends here without a line; a file that is merely
    // absent gives no error code and gets the warning below.
    if (error)
        return false;
    if (!exists)
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, "Could not find scanner definition file: ", path);
        return false;
    }
    boost::property_tree::ptree definition;
    try
    {
        ReadJsonFile(path, definition);
    }
    catch (const boost::property_tree::ptree_error& parseError)
    {
        ManagerLog().LogError(kUpdateManagerCategory, " Caught exception while parsing json file ", path, ": ",
                              parseError.what());
        return false;
    }
    const boost::property_tree::ptree* entries = nullptr;
    try
    {
        entries = &definition.get_child("scanner");
    }
    catch (const boost::property_tree::ptree_error& missing)
    {
        ManagerLog().LogError(kUpdateManagerCategory,
                              "'scanner' node not found in scanner definition file: ", missing.what());
        // A definition without the "scanner" node still counts as loaded; it just adds no
        // products.
        return true;
    }
    for (const auto& entry : *entries)
    {
        // Declared outside the try so that the warning can name the product; it is still empty
        // when "name" itself is the missing key. The try stands inside the loop, so one bad entry
        // does not stop those after it.
        std::string name;
        try
        {
            name = entry.second.get<std::string>("name");
            const std::string identifier = entry.second.get<std::string>("sku");
            AddRules(identifier, entry.second.get_child("rules"));
        }
        catch (const boost::property_tree::ptree_error& bad)
        {
            ManagerLog().LogWarning(kUpdateManagerCategory, "Bad scanner definition for product '", name,
                                    "': ", bad.what());
        }
    }
    return true;
}

void ProductScanner::AddRules(const std::string& identifier, const boost::property_tree::ptree& rules)
{
    for (const auto& rule : rules)
    {
        // Guards the dereference of begin() below, which an empty rule would make invalid.
        if (rule.second.empty())
            continue;
        // Only the first member decides: {"file": "a", "regkey": [...]} is a file rule, and its
        // second member is ignored.
        const auto& [kind, member] = *rule.second.begin();
        // Rules for an identifier that was seen before join its existing set, in the order they
        // are read.
        if (std::unique_ptr<VersionFinder> finder = MakeFinder(kind, member))
            mProducts[identifier].Add(std::move(finder));
    }
    // The lookup creates the product's set if no rule was usable, so such a product is logged with
    // 0 rules, yet HasProduct finds it and CompleteScan lists it.
    ManagerLog().LogInfo(kUpdateManagerCategory, mProducts[identifier].Size(), " scan rules to find ", identifier);
}

ScannedProduct ProductScanner::Search(const std::string& identifier)
{
    ManagerLog().LogInfo(kUpdateManagerCategory, "Searching for ", identifier);
    // An identifier without an entry keeps this initial version and is not treated as an error.
    ScannedProduct result{identifier, kSoftwareKind, kNotInstalledVersion};
    const auto found = mProducts.find(identifier);
    if (found != mProducts.end())
    {
        bool itemFound = false;
        // The version text alone carries the result; the flag is needed by the call but not read
        // afterwards.
        found->second.Find(result.mVersion, itemFound);
    }
    ManagerLog().LogInfo(kUpdateManagerCategory, "Searching for ", "Found ", identifier, "/", result.mVersion);
    return result;
}

std::map<ProductKey, std::string> ProductScanner::CompleteScan()
{
    const CTiming timing("Complete Scan", true);
    ManagerLog().LogInfo(kUpdateManagerCategory, "Complete Scan");
    std::map<ProductKey, std::string> versions;
    for (auto& [identifier, finders] : mProducts)
    {
        std::string version;
        bool itemFound = false;
        finders.Find(version, itemFound);
        // Each identifier is entered under the software kind, the same kind that Search reports,
        // so keys from both agree.
        versions[{identifier, kSoftwareKind}] = version;
    }
    return versions;
}

bool ProductScanner::HasProduct(const std::string& identifier) const
{
    return mProducts.count(identifier) != 0;
}
} // namespace Quindel::UpdateManager
