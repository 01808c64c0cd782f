#include "UpdateManager/AddressText.h"

#include "UpdateManager/UpdateManagerConstants.h"

#include <algorithm>
#include <cctype>

namespace Quindel::UpdateManager
{
bool BeginsWithoutCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char a, char b) {
                                                          return std::tolower(static_cast<unsigned char>(a)) ==
                                                                 std::tolower(static_cast<unsigned char>(b));
                                                      });
}

std::string WithHttpScheme(const std::string& address)
{
    const std::string scheme = std::string(kDefaultScheme) + ":/";
    return BeginsWithoutCase(address, scheme) ? address : scheme + "/" + address;
}

std::string WithoutUserInfo(const std::string& address)
{
    const std::size_t schemeEnd = address.find("://");
    const std::size_t authority = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::size_t at = address.rfind('@');
    if (at == std::string::npos || at < authority)
        return address;
    return address.substr(0, authority) + address.substr(at + 1);
}
} // namespace Quindel::UpdateManager
