#pragma once

#include "Ground/XmlTypes.h"

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
// A document parsed from a text kept beside it, for readers' tests.
class ParsedXml
{
public:
    explicit ParsedXml(std::string text);
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;

    // The first top-level element.
    Ground::XmlNode& Root() const;

private:
    std::string mText;
    Ground::XmlDocument mDocument;
};

// One line per element, indented by two blanks per level: the name and each
// attribute as " name=[value]" in document order.
std::string DumpElements(const Ground::XmlNode& element);

// The same dump of the file's root element, made by Python's xml.etree.
std::string DumpWithPython(const std::string& path);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
