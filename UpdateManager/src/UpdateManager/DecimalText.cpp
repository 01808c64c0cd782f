#include "UpdateManager/DecimalText.h"

#include <limits>

namespace Quindel::UpdateManager
{
std::optional<std::uint64_t> ReadUnsignedDecimal(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (kMax - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}
} // namespace Quindel::UpdateManager
