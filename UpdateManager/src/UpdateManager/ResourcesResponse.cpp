/*
 * Checks the server's answer during construction and keeps a failure inside the object: a missing
 * or non-numeric total, or a missing list, throws in Parse, is logged there and then, and leaves
 * IsValid false.
 */
#include "UpdateManager/ResourcesResponse.h"

#include "Log/CLog.h"
#include "UpdateManager/UpdateManagerLog.h"

#include <exception>

namespace Quindel::UpdateManager
{
ResourcesResponse::ResourcesResponse(const boost::property_tree::ptree& answer)
{
    try
    {
        Parse(answer);
    }
    catch (const std::exception& error)
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Error in resource parsing: ", error.what());
    }
    catch (...)
    {
        ManagerLog().LogError(kUpdateManagerCategory, "Unknown error in resource parsing");
    }
}

void ResourcesResponse::Parse(const boost::property_tree::ptree& answer)
{
    const int total = answer.get<int>("total");
    const boost::property_tree::ptree& resources = answer.get_child("resources");
    const std::size_t count = resources.size();
    if (count == 0)
    {
        ManagerLog().LogWarning(kUpdateManagerCategory, "Resource is empty");
        return;
    }
    // The sign is tested first, because a total of -1 cast to size_t would become a huge number.
    // With a total of 2 and one element the object stays invalid.
    if (total >= 0 && count == static_cast<std::size_t>(total))
    {
        mResource = resources.front().second;
        mValid = true;
        return;
    }
    ManagerLog().LogError(kUpdateManagerCategory, "Invalid resources: ", "got ", count, " while ", "total indicates ",
                          total);
}
} // namespace Quindel::UpdateManager
