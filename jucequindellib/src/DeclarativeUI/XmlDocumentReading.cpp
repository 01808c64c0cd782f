/*
 * Loads an XML file into a RapidXml document and turns missing nodes or attributes into
 * exceptions. Loading answers null for a path it cannot open or a document without the root
 * element, which a caller can pass to RequireNode to get a CException with its own location and
 * line.
 */
#include "DeclarativeUI/XmlDocumentReading.h"

#include "DeclarativeUI/AttributeLookup.h"
#include "core/CException.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
XmlNode* LoadXmlDocument(const std::string& path, XmlDocument& document, std::string& text)
{
    // A folder opens as a stream here but is no file to read.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return nullptr;
    // Continuation lines are joined without a separator: "<label" followed by
    // a line "title=..." reads "<labeltitle=...".
    std::string line;
    while (std::getline(file, line))
        text += line;
    // A file holding only line breaks also ends here, since getline drops them.
    if (text.empty())
        throw std::out_of_range("invalid string position");
    // RapidXml parses in place and its nodes point into text, so text must stay alive and
    // unmodified as long as document is used.
    document.parse<0>(text.data());
    return document.first_node("rootnode");
}

void RequireNode(const XmlNode* node, const char* location, int line, const std::string& name)
{
    if (node == nullptr)
        throw CException("Node (" + name + ") required not defined ", location, line);
}

void RequireAttribute(const XmlAttribute* attribute, const char* location, int line, const std::string& name)
{
    if (attribute == nullptr)
        throw CException("Attribute (" + name + ") required not defined", location, line);
}

const XmlAttribute& RequiredAttribute(const XmlNode& element, const std::string& name, const char* location, int line)
{
    // The null style means that no default stands in for the element's own attribute.
    const XmlAttribute* attribute = GetAttribute(name, &element, nullptr);
    RequireAttribute(attribute, location, line, name);
    return *attribute;
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
