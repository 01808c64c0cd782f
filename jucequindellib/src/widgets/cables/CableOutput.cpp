/*
 * Builds a cable's starting socket from its XML element in two readings: one confined to the
 * element's own attributes for the required target, one without that limit for the optional
 * colour.
 */
#include "widgets/cables/CableOutput.h"

#include "DeclarativeUI/Reading/AttributeReader.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr const char* kOutputPlace = "Quindel::JuceQuindelLib::CableOutput::Create";
constexpr const char* kOutTargetAttribute = "out-target";
constexpr const char* kCableColourAttribute = "cable-color";
} // namespace

CableOutput::CableOutput(const std::string& name, const std::string& outTarget)
    : SmartComponent(name), mOutTarget(outTarget)
{
}

std::unique_ptr<CableOutput> CableOutput::Create(const Ground::XmlNode& node, const std::string& name,
                                                 const DeclarativeUI::UIBuildContext& context)
{
    // The target is the element's own; only the colour may come from its style.
    const DeclarativeUI::AttributeReader own(node, context, name, DeclarativeUI::AttributeReader::OwnAttributesOnly{});
    // Checked before the text is read, so a missing target is reported with this place and not by
    // the read below.
    own.Require(kOutTargetAttribute, kOutputPlace, __LINE__);
    auto output = std::make_unique<CableOutput>(name, own.ReplacedText(kOutTargetAttribute));
    const DeclarativeUI::AttributeReader reader(node, context, name);
    // Without the attribute the colour keeps its default, and SetCableColour can still give one
    // later.
    if (reader.Has(kCableColourAttribute))
        output->mCableColour = reader.Colour(kCableColourAttribute);
    return output;
}
} // namespace Quindel::JuceQuindelLib
