// The call points of the constants section and of the arrays.
#include "Builder/UIBuilder.h"

#include "Builder/ConstantsSection.h"
#include "DeclarativeUI/Components/SmartComponent.h"
#include "DeclarativeUI/Reading/ArrayExpansion.h"
#include "DeclarativeUI/Reading/AttributeReader.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Turns the mode into the flag the section reader takes: true for the main document, false for an
// included file.
bool UIBuilder::BuildConstantsAndMacrosNode(const Ground::XmlNode* node, ConstantsMode mode)
{
    return BuildConstantsAndMacros(node, mode == ConstantsMode::kMainDocument, mContext);
}

// The array adds no level of its own: its components join the given parent at the same depth. The
// callback captures parent and depth by reference, so it must not be kept beyond this call.
void UIBuilder::BuildArrayNode(const Ground::XmlNode& node, SmartComponent& parent, int depth)
{
    const AttributeReader reader(node, mContext, Ground::NameOf(node), AttributeReader::OwnAttributesOnly{});
    BuildArrayDuplicates(node, mContext, "components", true,
                         "Build Array " + reader.Text(kArrayTitleAttribute) +
                             " - parent : " + parent.getName().toStdString(),
                         [&](const Ground::XmlNode& components) { BuildComponentsNode(components, parent, depth); });
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
