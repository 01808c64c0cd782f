#pragma once

#include <rapidxml/rapidxml.hpp>

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::LookAndFeelXml
{
// The few readers of description elements that the look and feel, the colours
// and the skins need, kept together so that they can give way to the build
// context's readers in one step.

using XmlNode = rapidxml::xml_node<>;
using XmlAttribute = rapidxml::xml_attribute<>;
// The description's text constants: name to replacement text.
using TextConstants = std::map<std::string, std::string>;

// The attribute's value; an absent attribute reads as the empty text.
std::string AttributeText(const XmlAttribute* attribute);

// Throws CException "Attribute (" name ") required not defined" with the
// caller's place and line when the attribute is absent.
void RequireAttribute(const XmlAttribute* attribute, const char* place, int line, const std::string& name);

// Replaces every text constant's name by its value, constants in ascending
// name order, each search continuing after the inserted text.
std::string ReplaceConstantsInText(const std::string& text, const TextConstants& constants);
} // namespace Quindel::JuceQuindelLib::LookAndFeelXml
