#pragma once

#include <boost/property_tree/ptree.hpp>

namespace Quindel::UpdateManager
{
// The update server's answer for one product: valid when its "resources"
// array is not empty and holds as many elements as its "total" says; the
// resource is then a copy of the first element.
class ResourcesResponse
{
public:
    explicit ResourcesResponse(const boost::property_tree::ptree& answer);

    bool IsValid() const { return mValid; }
    const boost::property_tree::ptree& GetResource() const { return mResource; }

private:
    void Parse(const boost::property_tree::ptree& answer);

    bool mValid = false;
    boost::property_tree::ptree mResource;
};
} // namespace Quindel::UpdateManager
