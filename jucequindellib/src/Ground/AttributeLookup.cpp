/*
 * Finds an element's attribute with a style as fallback, and resolves a style's name to its node.
 * A caller passes the node from GetPredefinedStyleNode as the style of GetAttribute; its null for
 * no style simply turns the fallback off.
 */
#include "Ground/AttributeLookup.h"

#include "core/CException.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// The place that the lookup failures name.
constexpr const char* kLookupLocation = "DeclarativeUI/UIBuilderUtils";
} // namespace

Ground::XmlAttribute* GetAttribute(const std::string& name, const Ground::XmlNode* node, const Ground::XmlNode* style)
{
    if (node == nullptr)
        throw CException("Node null when accessing to attribute " + name, kLookupLocation, __LINE__);
    Ground::XmlAttribute* attribute = node->first_attribute(name.c_str(), name.size());
    // Presence decides, not content: an empty value on the element still hides the style's.
    if (attribute == nullptr && style != nullptr)
        attribute = style->first_attribute(name.c_str(), name.size());
    return attribute;
}

Ground::XmlNode* GetPredefinedStyleNode(const Ground::XmlAttribute* attribute, const Ground::PredefinedStyles& styles)
{
    if (attribute == nullptr)
        return nullptr;
    // Built from pointer and size, so the value needs no terminator.
    const std::string text(attribute->value(), attribute->value_size());
    const auto found = styles.find(text);
    if (found == styles.end())
        throw CException("Style " + text + " not existing", kLookupLocation, __LINE__);
    return found->second;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
