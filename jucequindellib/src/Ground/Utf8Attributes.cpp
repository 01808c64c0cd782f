#include "Ground/Utf8Attributes.h"

#include "Ground/LibraryLog.h"
#include "Ground/Utf8Sequences.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
constexpr const char* kUtf8AttributesLog = "description";

void MendOwnAttributes(XmlDocument& document, const XmlNode& element)
{
    std::vector<std::string> mended;
    for (XmlAttribute* attribute = element.first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string text = ValueOf(*attribute);
        if (IsWellFormedUtf8(text))
            continue;
        const std::string clean = LenientUtf8(text);
        // With its zero byte: some readers take the value as a C string.
        attribute->value(document.allocate_string(clean.c_str(), clean.size() + 1), clean.size());
        mended.push_back(NameOf(*attribute));
    }
    // Named once every text of the element is mended, its title too.
    const XmlAttribute* title = element.first_attribute("title");
    for (const std::string& name : mended)
        Log().LogWarning(kUtf8AttributesLog, "Text of attribute ", name, " in node ", NameOf(element),
                         title == nullptr ? std::string() : " \"" + ValueOf(*title) + "\"",
                         " is not well-formed UTF-8: each byte that starts no sequence is read as U+FFFD");
}
} // namespace

void MendAttributeTexts(XmlDocument& document, XmlNode& element)
{
    // Depth first without recursion: the document's nesting is bounded, but
    // the walk needs no stack at all.
    XmlNode* node = &element;
    while (node != nullptr)
    {
        MendOwnAttributes(document, *node);
        if (XmlNode* child = node->first_node(); child != nullptr)
        {
            node = child;
            continue;
        }
        while (node != &element && node->next_sibling() == nullptr)
            node = node->parent();
        node = node == &element ? nullptr : node->next_sibling();
    }
}
} // namespace Quindel::JuceQuindelLib::Ground
