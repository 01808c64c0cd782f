#pragma once

#include "UpdateManager/ProductKey.h"
#include "UpdateManager/VersionFinderSet.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <map>
#include <string>

namespace Quindel::UpdateManager
{
// One product's installed version as the scanner found it.
struct ScannedProduct
{
    std::string mIdentifier;
    std::string mKind;
    std::string mVersion;
};

// The scanner definition: per product identifier the rules that recognise
// the installed product. Reads its JSON file once; bad input ends in log
// lines and in the versions "unknown" or "not_installed", never a throw.
class ProductScanner
{
public:
    // An empty path touches no file and gives a definition without products.
    explicit ProductScanner(const std::string& definitionPath);

    bool LoadDefinition(const std::string& path);
    void AddRules(const std::string& identifier, const boost::property_tree::ptree& rules);
    ScannedProduct Search(const std::string& identifier);
    std::map<ProductKey, std::string> CompleteScan();
    bool HasProduct(const std::string& identifier) const;
    bool IsLoaded() const { return mLoaded; }

private:
    std::map<std::string, VersionFinderSet> mProducts;
    bool mLoaded = false;
};
} // namespace Quindel::UpdateManager
