#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quindel::Xml
{
// One element of a parsed document; texts are UTF-8.
struct XmlNode
{
    std::string mName;
    // In document order, entities resolved.
    std::vector<std::pair<std::string, std::string>> mAttributes;
    std::vector<XmlNode> mChildren;
    // The character data directly inside the element, joined.
    std::string mText;

    // The value of the first attribute of that name, or null.
    const std::string* FindAttribute(std::string_view name) const;
};

// How the bytes of a document are taken: as UTF-8 unless its declaration
// names another encoding, or one character per byte whatever it declares.
enum class XmlEncoding
{
    Declared,
    OneBytePerCharacter
};

// A document that is not well-formed, or nested too deeply; the text names
// the line, the column and the reason.
class XmlParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Elements nested deeper than this are refused, so that later recursive
// walks and the tree's destruction stay within the stack.
inline constexpr std::size_t kMaxXmlDepth = 256;

// The root element of the document in text. Throws XmlParseError.
XmlNode ParseXml(std::string_view text, XmlEncoding encoding = XmlEncoding::Declared);
} // namespace Quindel::Xml
