#include "Converters/Folder/LegacyNumbers.h"

#include "core/RuntimeConversions.h"

#include <cerrno>
#include <cstdlib>

namespace Quindel
{
float ReadPlainValue(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(begin, &end, GetCLocale());
    if (end == begin || errno == ERANGE)
        return kNotSetValue;
    return static_cast<float>(value);
}
} // namespace Quindel
