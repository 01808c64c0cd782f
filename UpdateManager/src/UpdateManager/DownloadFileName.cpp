#include "UpdateManager/DownloadFileName.h"

#include "Log/CLog.h"
#include "UpdateManager/AddressText.h"

#include <Poco/URI.h>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kDownloadFileNameCategory = "download";

// The encoded last segment of the path, after the host and before any query
// or fragment; empty when the address has no path.
std::string LastPathSegment(const std::string& address)
{
    const std::size_t pathStart = address.find_first_of("/?#", AuthorityStart(address));
    if (pathStart == std::string::npos || address[pathStart] != '/')
        return std::string();
    const std::string path = address.substr(pathStart, address.find_first_of("?#", pathStart) - pathStart);
    return path.substr(path.rfind('/') + 1);
}

bool IsSafeName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}
} // namespace

std::optional<std::string> GetDownloadFileName(const std::string& address)
{
    std::string name;
    try
    {
        Poco::URI::decode(LastPathSegment(address), name);
    }
    catch (const std::exception&)
    {
        name.clear();
    }
    if (IsSafeName(name))
        return name;
    CSingleton<CLog>::GetInstance()->LogError(kDownloadFileNameCategory, "Refused installer file name from ",
                                              WithoutUserInfo(address));
    return std::nullopt;
}
} // namespace Quindel::UpdateManager
