/*
 * Turns the three optional mapping attributes of a node into a Mapping, checking that both bounds
 * are there and fit a float before it is built.
 */
#include "widgets/sliders/MappingAttributes.h"

#include "core/CException.h"

#include <cmath>
#include <limits>
#include <string>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kMappingAttributesCurve = "mapping";
constexpr const char* kMappingAttributesMin = "mapping-min";
constexpr const char* kMappingAttributesMax = "mapping-max";
constexpr const char* kMappingAttributesLinear = "linear";
} // namespace

std::optional<MappingTools::Mapping> ReadMappingAttributes(const DeclarativeUI::AttributeReader& reader,
                                                           const char* place)
{
    // One attribute alone is enough to ask for a mapping; from here on both bounds are required.
    if (!reader.Has(kMappingAttributesCurve) && !reader.Has(kMappingAttributesMin) &&
        !reader.Has(kMappingAttributesMax))
        return std::nullopt;
    const std::string tag =
        reader.Has(kMappingAttributesCurve) ? reader.Text(kMappingAttributesCurve) : kMappingAttributesLinear;
    reader.Require(kMappingAttributesMin, place, __LINE__);
    reader.Require(kMappingAttributesMax, place, __LINE__);
    // A bound that no float holds maps every position to a value that is not a number.
    auto bound = [&reader, place](const char* attribute)
    {
        const double value = reader.LeadingNumber(attribute, 0.0);
        // Checked as a double, before narrowing: 1e39 is finite there but exceeds the largest
        // float, about 3.4e38. The negated comparison also catches NaN, for which every ordered
        // comparison is false; a plain "greater than" test would let it through.
        if (!(std::abs(value) <= std::numeric_limits<float>::max()))
            throw CException(std::string("Attribute ") + attribute + " is not a finite number: \"" +
                                 reader.Text(attribute) + "\"",
                             place, __LINE__);
        return static_cast<float>(value);
    };
    const float min = bound(kMappingAttributesMin);
    const float max = bound(kMappingAttributesMax);
    // The -1 stands for no display precision.
    return MappingTools::Mapping(min, max, tag, -1);
}
} // namespace Quindel::JuceQuindelLib
