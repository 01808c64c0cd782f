#pragma once

#include "UpdateManager/ProductDescription.h"

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Quindel::UpdateManager
{
// Builds a product description from the first element of the update server's
// resources answer. Holds no state.
class ProductDescriptionFactory
{
public:
    virtual ~ProductDescriptionFactory() = default;

    // False with a "description" line when the object names another product or
    // lacks a required key; the release notes are written best effort.
    virtual bool Create(const std::string& identifier, const std::string& kind, const std::string& localVersion,
                        const boost::property_tree::ptree& object, ProductDescription& description);

private:
    // Writes the notes to <resources folder>temp/<identifier>.html and gives
    // their "file://" address, or an empty text when nothing was written.
    static std::string WriteReleaseNotes(const std::string& identifier, const std::string& notes);
};
} // namespace Quindel::UpdateManager
