#pragma once

#include <rapidxml/rapidxml.hpp>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// RapidXml's types as every reader and writer of the system's XML uses them.
// Names and values point into the document's text or memory pool.
using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
