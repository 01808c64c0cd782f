#include "Converters/Folder/LegacyNumbers.h"

#include "core/RuntimeConversions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Quindel
{
float ReadPlainValue(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(begin, &end, GetCLocale());
    const auto plain = static_cast<float>(value);
    // "nan", "inf" and numbers beyond the float range give no value either.
    if (end == begin || errno == ERANGE || !std::isfinite(plain))
        return kNotSetValue;
    return plain;
}
} // namespace Quindel
