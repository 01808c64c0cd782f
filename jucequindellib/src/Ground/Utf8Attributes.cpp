/*
 * Checks the attribute values of a whole element tree and stops with an exception at the first one
 * that is not well-formed UTF-8. One function tests a single element's attributes, the other leads
 * it through the tree, parents before children.
 */
#include "Ground/Utf8Attributes.h"

#include "Ground/Utf8Sequences.h"
#include "core/CException.h"

#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
constexpr const char* kUtf8AttributesLocation = "Ground/Utf8Attributes";

void RequireOwnUtf8Texts(const XmlNode& element)
{
    for (const XmlAttribute* attribute = element.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        if (IsWellFormedUtf8(ValueOf(*attribute)))
            continue;
        // The title is shown only when it is a text itself.
        const XmlAttribute* title = element.first_attribute("title");
        const bool showTitle = title != nullptr && title != attribute && IsWellFormedUtf8(ValueOf(*title));
        throw CException("Text of attribute " + NameOf(*attribute) + " in node " + NameOf(element) +
                             (showTitle ? " \"" + ValueOf(*title) + "\"" : std::string()) + " is not well-formed UTF-8",
                         kUtf8AttributesLocation, __LINE__);
    }
}
} // namespace

void RequireUtf8AttributeTexts(const XmlNode& element)
{
    // Depth first without recursion: the walk needs no stack at all.
    const XmlNode* node = &element;
    while (node != nullptr)
    {
        RequireOwnUtf8Texts(*node);
        if (const XmlNode* child = node->first_node(); child != nullptr)
        {
            node = child;
            continue;
        }
        // Climbs until a node has a next sibling. The test against element comes first: it keeps
        // the walk out of element's own siblings, and RapidXml does not allow next_sibling on a
        // node without a parent, such as a document.
        while (node != &element && node->next_sibling() == nullptr)
            node = node->parent();
        node = node == &element ? nullptr : node->next_sibling();
    }
}
} // namespace Quindel::JuceQuindelLib::Ground
