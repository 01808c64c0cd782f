/*
 * Parses with strtod_l and an explicit locale, so the process's current locale cannot change the
 * decimal separator.
 */
#include "DeclarativeUI/LenientNumbers.h"

#include "core/RuntimeConversions.h"

#include <cstdlib>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
double ReadLeadingNumber(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, GetCLocale());
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
