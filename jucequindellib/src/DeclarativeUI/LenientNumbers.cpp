#include "DeclarativeUI/LenientNumbers.h"

#include "core/RuntimeConversions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
std::int32_t ReadLeadingInt32(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

double ReadLeadingNumber(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, GetCLocale());
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
