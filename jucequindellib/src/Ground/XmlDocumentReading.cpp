/*
 * Loads an XML file into a RapidXml tree and offers the checks readers use for required nodes and
 * attributes. LoadXmlDocument joins the lines, scans the raw text for its nesting depth, parses it
 * in place and then checks the attribute texts. The depth scan is a small tokenizer of its own,
 * because it has to finish before the recursive parser starts.
 */
#include "Ground/XmlDocumentReading.h"

#include "Ground/AttributeLookup.h"
#include "Ground/Utf8Attributes.h"
#include "Xml/XmlTree.h"
#include "core/CException.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
constexpr const char* kReadingLocation = "DeclarativeUI/XmlDocumentReading";

// The index just past the next occurrence of end from at, or the text's end.
std::size_t SkipPast(const std::string& text, std::size_t at, const char* end)
{
    // For an unterminated construct the result is the text's size, from which the next search for
    // "<" finds nothing and the scan ends.
    const std::size_t found = text.find(end, at);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
}

// The index of the start tag's closing ">" (quoted values may hold one), or the text's end.
std::size_t EndOfStartTag(const std::string& text, std::size_t at)
{
    // Holds the quote character that opened the current value, 0 outside values. The other kind of
    // quote is plain text inside it, so in a="it's > b" neither the apostrophe nor the ">" ends
    // anything.
    char quote = 0;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            break;
    }
    return at;
}
} // namespace

void RequireNestingWithinBound(std::size_t depth, const std::string& what)
{
    // A depth equal to the bound still passes.
    if (depth > Xml::kMaxXmlDepth)
        throw CException(what + " nested deeper than " + std::to_string(Xml::kMaxXmlDepth) + " levels",
                         kReadingLocation, __LINE__);
}

void CheckNestingDepth(const std::string& text)
{
    std::size_t depth = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at))
    {
        // The longer openings are tested before "<!", since comments and CDATA sections may hold
        // ">" and tags that must not count.
        if (text.compare(at, 4, "<!--") == 0)
            at = SkipPast(text, at + 4, "-->");
        else if (text.compare(at, 9, "<![CDATA[") == 0)
            at = SkipPast(text, at + 9, "]]>");
        else if (text.compare(at, 2, "<?") == 0)
            at = SkipPast(text, at + 2, "?>");
        else if (text.compare(at, 2, "<!") == 0)
            at = SkipPast(text, at + 2, ">");
        else if (text.compare(at, 2, "</") == 0)
        {
            // A stray end tag leaves the depth at 0; the unsigned count would otherwise wrap to a
            // huge value.
            depth -= depth > 0 ? 1 : 0;
            at = SkipPast(text, at + 2, ">");
        }
        else
        {
            const std::size_t end = EndOfStartTag(text, at + 1);
            // For "<a/>" at index 0 the end is 3 and the character before it is "/", so the depth
            // stays as it is.
            const bool empty = end < text.size() && text[end - 1] == '/';
            if (!empty)
                RequireNestingWithinBound(++depth, "elements");
            at = end;
        }
    }
}
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
Ground::XmlNode* LoadXmlDocument(const std::string& path, Ground::XmlDocument& document, std::string& text)
{
    // A folder opens as a stream here but is no file to read.
    std::error_code error;
    // With the error code a failing query does not throw; a missing path reads as no folder and is
    // answered by the open below.
    if (std::filesystem::is_directory(path, error))
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return nullptr;
    // Continuation lines are joined without a separator: "<label" followed by
    // a line "title=..." reads "<labeltitle=...".
    std::string line;
    // The lines are appended to what text already holds, so callers pass it in empty.
    while (std::getline(file, line))
        text += line;
    // A file of nothing but line feeds ends up here as well.
    if (text.empty())
        throw std::out_of_range("invalid string position");
    Ground::CheckNestingDepth(text);
    // The parser writes terminators and decoded entities into the buffer, so the depth scan needs
    // the text before this, and text must not change afterwards.
    document.parse<0>(text.data());
    Ground::RequireUtf8AttributeTexts(document);
    return document.first_node("rootnode");
}

void RequireNode(const Ground::XmlNode* node, const char* location, int line, const std::string& name)
{
    if (node == nullptr)
        throw CException("Node (" + name + ") required not defined ", location, line);
}

void RequireAttribute(const Ground::XmlAttribute* attribute, const char* location, int line, const std::string& name)
{
    if (attribute == nullptr)
        throw CException("Attribute (" + name + ") required not defined", location, line);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI

namespace Quindel::JuceQuindelLib::Ground
{
const XmlAttribute& RequiredAttribute(const XmlNode& element, const std::string& name, const char* location, int line)
{
    const XmlAttribute* attribute = DeclarativeUI::GetAttribute(name, &element, nullptr);
    // Throws for null, which makes the dereference below valid.
    DeclarativeUI::RequireAttribute(attribute, location, line, name);
    return *attribute;
}
} // namespace Quindel::JuceQuindelLib::Ground
