#pragma once

#include <rapidxml/rapidxml.hpp>

#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// RapidXml's types as every reader and writer of the system's XML uses them.
// Names and values point into the document's text or memory pool.
using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

// Names and values as texts (they need not end in a zero byte).
inline std::string ValueOf(const XmlAttribute& attribute)
{
    return std::string(attribute.value(), attribute.value_size());
}
inline std::string NameOf(const XmlAttribute& attribute)
{
    return std::string(attribute.name(), attribute.name_size());
}
inline std::string NameOf(const XmlNode& node)
{
    return std::string(node.name(), node.name_size());
}
} // namespace Quindel::JuceQuindelLib::Ground
