#include "UpdateManager/Versions.h"

#include "core/PathHelpers.h"
#include "core/RuntimeConversions.h"
#include "platform/OsVersion.h"

#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Quindel::UpdateManager
{
namespace
{
constexpr std::uint16_t kMissingUpperPart = 65535;
constexpr std::uint32_t kPartLimit = 65535;

// One part of a version text: an optional "+" or "-", then decimal digits
// whose value fits in 16 bits; "-" gives the negated value modulo 65536.
// Anything else does not convert.
std::optional<std::uint16_t> ReadVersionPart(const std::string& part)
{
    const bool negative = !part.empty() && part.front() == '-';
    const std::size_t first = !part.empty() && (part.front() == '+' || negative) ? 1 : 0;
    if (first == part.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t index = first; index < part.size(); ++index)
    {
        const char c = part[index];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > kPartLimit)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(negative ? (65536 - value) & 0xFFFF : value);
}

// The first three parts of a platform bound, each cut to 16 bits; a missing
// part gives missing. Throws the run-time's conversion errors.
std::vector<std::uint16_t> ReadBound(const std::string& bound, std::uint16_t missing)
{
    std::vector<std::string> parts;
    Split(bound, parts, ".", true);
    std::vector<std::uint16_t> numbers;
    for (std::size_t index = 0; index < 3; ++index)
        numbers.push_back(index < parts.size() ? static_cast<std::uint16_t>(ReadUInt32(parts[index])) : missing);
    return numbers;
}

bool IsWithinBounds(const ProductDescription& description)
{
    bool result = true;
    if (!description.mPlatformMinVersion.empty())
    {
        const auto low = ReadBound(description.mPlatformMinVersion, 0);
        result = IsOSVersionAtLeast(low[0], low[1], low[2]);
    }
    if (!description.mPlatformMaxVersion.empty() && result)
    {
        std::vector<std::string> parts;
        Split(description.mPlatformMaxVersion, parts, ".", true);
        const auto high = ReadBound(description.mPlatformMaxVersion, kMissingUpperPart);
        const std::uint16_t servicePack =
            parts.size() > 2 ? static_cast<std::uint16_t>(high[2] + 1) : kMissingUpperPart;
        result = !IsOSVersionAtLeast(high[0], high[1], servicePack);
    }
    return result;
}
} // namespace

std::uint64_t ParseVersion(const std::string& text)
{
    std::vector<std::string> parts;
    Split(text, parts, ".", true);
    if (parts.size() < 2)
        return 0;
    std::uint64_t result = 0;
    for (std::size_t index = 0; index < 4; ++index)
    {
        std::optional<std::uint16_t> part = std::uint16_t{0};
        if (index < parts.size())
            part = ReadVersionPart(parts[index]);
        if (!part)
            return 0;
        result = result << 16 | *part;
    }
    return result;
}

bool IsPlatformSupported(const ProductDescription& description)
{
    try
    {
        return IsWithinBounds(description);
    }
    catch (const std::invalid_argument&)
    {
        return false;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

bool IsOSVersionAtLeast(std::uint16_t major, std::uint16_t minor, std::uint16_t servicePack)
{
    const Platform::OsVersion running = Platform::GetOsVersion();
    return std::make_tuple(running.mMajor, running.mMinor, running.mServicePack) >=
           std::make_tuple(std::uint32_t{major}, std::uint32_t{minor}, std::uint32_t{servicePack});
}
} // namespace Quindel::UpdateManager
