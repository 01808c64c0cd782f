/*
 * Reads boolean attributes strictly as "0" or "1", directly or through a named numeric constant.
 * Both readers first refuse a null attribute and end in StringToBool, so a constant must also come
 * out as 0 or 1.
 */
#include "Ground/BoolAttributes.h"

#include "core/CException.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// The place that the boolean readers' failures name.
constexpr const char* kBoolLocation = "basictools/xml_tools";

const Ground::XmlAttribute& RequirePresent(const Ground::XmlAttribute* attribute, const std::string& nodeName)
{
    if (attribute == nullptr)
        throw CException("Attribute empty for node " + nodeName, kBoolLocation, __LINE__);
    return *attribute;
}

// lround with a 32-bit long: what does not fit, and what is not a number,
// gives 0.
std::int32_t RoundTo32Bits(double value)
{
    // NaN would pass both range comparisons below, as each is false for it, and reach the cast.
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    // Tested after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and
    // gives 0.
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(rounded);
}
} // namespace

bool StringToBool(const std::string& value, const std::string& nodeName, const std::string& attributeName)
{
    if (value == "0")
        return false;
    if (value == "1")
        return true;
    // The match is exact, so "true", "01" and " 1" all end here.
    throw CException("Invalid argument for attribute " + attributeName + " in node " + nodeName + ": required 0 or 1",
                     kBoolLocation, __LINE__);
}

bool GetBoolAttribute(const Ground::XmlAttribute* attribute, const std::string& nodeName)
{
    const Ground::XmlAttribute& present = RequirePresent(attribute, nodeName);
    return StringToBool(Ground::ValueOf(present), nodeName, Ground::NameOf(present));
}

bool GetBoolAttributeOrConstant(const Ground::XmlAttribute* attribute, const std::string& nodeName,
                                const std::map<std::string, double>& numericConstants)
{
    const Ground::XmlAttribute& present = RequirePresent(attribute, nodeName);
    const std::string value = Ground::ValueOf(present);
    // The constants are searched before the literal is tried, so a constant named "1" would decide
    // the result.
    const auto constant = numericConstants.find(value);
    if (constant == numericConstants.end())
        return StringToBool(value, nodeName, Ground::NameOf(present));
    // A constant of 0.5 rounds to 1 and reads true, 0.4 reads false, 1.5 becomes "2" and throws,
    // and 1e10 falls to 0 and reads false.
    return StringToBool(std::to_string(RoundTo32Bits(constant->second)), nodeName, Ground::NameOf(present));
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
