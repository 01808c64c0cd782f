#include "widgets/sliders/MappingAttributes.h"

#include "DeclarativeUI/LenientNumbers.h"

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
    if (!reader.Has(kMappingAttributesCurve) && !reader.Has(kMappingAttributesMin) &&
        !reader.Has(kMappingAttributesMax))
        return std::nullopt;
    const std::string tag =
        reader.Has(kMappingAttributesCurve) ? reader.Text(kMappingAttributesCurve) : kMappingAttributesLinear;
    reader.Require(kMappingAttributesMin, place, __LINE__);
    reader.Require(kMappingAttributesMax, place, __LINE__);
    const auto min = static_cast<float>(DeclarativeUI::ReadLeadingNumber(reader.Text(kMappingAttributesMin)));
    const auto max = static_cast<float>(DeclarativeUI::ReadLeadingNumber(reader.Text(kMappingAttributesMax)));
    return MappingTools::Mapping(min, max, tag, -1);
}
} // namespace Quindel::JuceQuindelLib
