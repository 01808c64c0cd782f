#include "UpdateManager/AddressText.h"

#include "UpdateManager/UpdateManagerConstants.h"

#include <algorithm>
#include <cctype>

namespace Quindel::UpdateManager
{
namespace
{
constexpr const char* kSchemeEnd = "://";

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// An empty text is no port: "user:" before a "/" of the password is a user part.
bool IsPort(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the text can stand as host[:port]: a host is not empty, and the
// port, after the last ":" that follows any "]" of an IPv6 literal, is one
// digit or more.
bool IsHostAndPort(const std::string& text)
{
    if (text.empty())
        return false;
    const std::size_t bracket = text.rfind(']');
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
        return true;
    return IsPort(text.substr(colon + 1));
}

// Where the user part of an address ends whose authority, up to from, cannot
// be a host: the first "@" after it begins the host, unless the password held
// an "@" too; the host then runs to the next "/", "?" or "#", and the last "@"
// before that ends the user part. An "@" of the path stays.
std::size_t LastAtBeforeHost(const std::string& address, std::size_t from)
{
    const std::size_t first = address.find('@', from);
    if (first == std::string::npos)
        return first;
    const std::size_t hostEnd = std::min(address.find_first_of("/?#", first), address.size());
    return address.rfind('@', hostEnd - 1);
}
} // namespace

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

std::string SchemeOf(const std::string& address)
{
    if (address.empty() || std::isalpha(static_cast<unsigned char>(address.front())) == 0)
        return std::string();
    const auto end = std::find_if_not(address.begin(), address.end(), IsSchemeCharacter);
    const std::size_t length = static_cast<std::size_t>(end - address.begin());
    return address.compare(length, 3, kSchemeEnd) == 0 ? address.substr(0, length) : std::string();
}

std::size_t AuthorityStart(const std::string& address)
{
    const std::string scheme = SchemeOf(address);
    return scheme.empty() ? 0 : scheme.size() + 3;
}

std::string WithoutUserInfo(const std::string& address)
{
    const std::size_t start = AuthorityStart(address);
    const std::size_t end = std::min(address.find_first_of("/?#", start), address.size());
    const std::string authority = address.substr(start, end - start);
    std::size_t at = authority.rfind('@');
    if (at != std::string::npos)
        at += start;
    else if (!IsHostAndPort(authority))
        at = LastAtBeforeHost(address, end);
    if (at == std::string::npos)
        return address;
    return address.substr(0, start) + address.substr(at + 1);
}
} // namespace Quindel::UpdateManager
