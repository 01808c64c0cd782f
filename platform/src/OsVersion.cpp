/*
 * Takes three numbers from a release text, which comes from the override variable or, without one,
 * from uname.
 */
#include "platform/OsVersion.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <sys/utsname.h>

namespace Quindel::Platform
{
namespace
{
constexpr const char* kOverride = "QUINDEL_OS_VERSION";

// The number of the digits at position (held to 32 bits); position moves past
// the whole part and its ".".
std::uint32_t ReadPart(const std::string& text, std::size_t& position)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])) != 0)
    {
        // The value is at most 4294967295 before this step, so ten times it plus a digit fits in
        // 64 bits; a longer number stays at that limit.
        value = value * 10 + static_cast<std::uint64_t>(text[position++] - '0');
        if (value > kMax)
            value = kMax;
    }
    // Other text after the digits is dropped: "5.15rc2.7" gives 5, 15 and 7. Once position is at
    // the end, the remaining parts read as 0.
    while (position < text.size() && text[position] != '.')
        ++position;
    if (position < text.size())
        ++position;
    return static_cast<std::uint32_t>(value);
}
} // namespace

OsVersion ParseOsVersion(const std::string& release)
{
    std::size_t position = 0;
    OsVersion version;
    version.mMajor = ReadPart(release, position);
    version.mMinor = ReadPart(release, position);
    version.mServicePack = ReadPart(release, position);
    return version;
}

OsVersion GetOsVersion()
{
    // A variable set to an empty text counts as unset.
    if (const char* value = std::getenv(kOverride); value != nullptr && *value != '\0')
        return ParseOsVersion(value);
    struct utsname name
    {
    };
    if (::uname(&name) != 0)
        return {};
    return ParseOsVersion(name.release);
}
} // namespace Quindel::Platform
