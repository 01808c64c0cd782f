/*
 * Cuts a trailing number off a name: "Bass_12" gives "Bass", while "Bass" and a bare "12" come
 * back unchanged. An exception from ReadInt32 is what marks the suffix as not numeric.
 */
#include "Preset/PresetNames.h"

#include "core/RuntimeConversions.h"

#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
std::string StripNumericSuffix(const std::string& text)
{
    const std::size_t underscore = text.rfind('_');
    const std::string suffix = underscore == std::string::npos ? text : text.substr(underscore + 1);
    try
    {
        ReadInt32(suffix);
    }
    catch (const std::invalid_argument&)
    {
        return text;
    }
    catch (const std::out_of_range&)
    {
        return text;
    }
    return underscore == std::string::npos ? text : text.substr(0, underscore);
}
} // namespace Quindel::JuceQuindelLib
