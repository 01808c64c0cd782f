/*
 * Reads one boolean attribute from the description element and hands it to a new bubble, which
 * keeps it unchanged for its lifetime.
 */
#include "widgets/messages/ParamTooltip.h"

#include "DeclarativeUI/Reading/AttributeReader.h"

namespace Quindel::JuceQuindelLib
{
std::unique_ptr<ParamTooltip> ParamTooltip::Create(const Ground::XmlNode& node, const std::string& name,
                                                   const DeclarativeUI::UIBuildContext& context)
{
    const DeclarativeUI::AttributeReader reader(node, context, name);
    return std::make_unique<ParamTooltip>(reader.BoolOr(kDisplayAllNotifiedAttribute, false));
}
} // namespace Quindel::JuceQuindelLib
