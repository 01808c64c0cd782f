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

std::size_t AddressTextAuthorityEnd(const std::string& address, std::size_t start)
{
    return std::min(address.find_first_of("/?#", start), address.size());
}

// Where the user part of the authority from start to end ends; npos when it
// has none.
std::size_t AddressTextUserPartEnd(const std::string& address, std::size_t start, std::size_t end)
{
    // Only the authority is searched, so that the rounds stay linear.
    for (std::size_t at = end; at > start; --at)
        if (address[at - 1] == '@')
            return at - 1;
    return IsHostAndPort(address.substr(start, end - start)) ? std::string::npos : LastAtBeforeHost(address, end);
}

// Whether the run from "from" to end, the first "/", "?" or "#", stands
// before "//" as a scheme does: ending in ":", or as a bare word of scheme
// characters without "." (a parser that took "x@http:" for user and host
// writes "http://x@http://u:p@host" out as "http://http//u:p@host").
bool AddressTextBeginsLikeAScheme(const std::string& address, std::size_t from, std::size_t end)
{
    if (end == from || address.compare(end, 2, "//") != 0)
        return false;
    if (address[end - 1] == ':')
        return true;
    return std::all_of(address.begin() + static_cast<std::ptrdiff_t>(from),
                       address.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char c) { return IsSchemeCharacter(c) && c != '.'; });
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
    // The result is the text up to the authority and the rest from keep on:
    // each round drops one more user part, so that no "x@" before a scheme
    // leaves the user part after it.
    const std::size_t start = AuthorityStart(address);
    std::size_t keep = start;
    while (true)
    {
        const std::size_t end = AddressTextAuthorityEnd(address, keep);
        // "x@http://u:p@host": what follows "://" is an address of its own,
        // whose user part goes with everything before it; that address may
        // begin so again ("x@http://http//u:p@host").
        std::size_t at = std::string::npos;
        for (std::size_t from = keep, runEnd = end;
             at == std::string::npos && AddressTextBeginsLikeAScheme(address, from, runEnd);)
        {
            from = runEnd + 2;
            runEnd = AddressTextAuthorityEnd(address, from);
            at = AddressTextUserPartEnd(address, from, runEnd);
        }
        if (at != std::string::npos)
        {
            keep = at + 1;
            continue;
        }
        // After the first round only such an address of its own goes on.
        if (keep != start)
            break;
        at = AddressTextUserPartEnd(address, keep, end);
        if (at == std::string::npos)
            break;
        keep = at + 1;
    }
    return address.substr(0, start) + address.substr(keep);
}
} // namespace Quindel::UpdateManager
