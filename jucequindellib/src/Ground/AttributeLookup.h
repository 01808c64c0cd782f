#pragma once

#include "Ground/XmlTypes.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// Named sets of default attributes: style title to its element.
using PredefinedStyles = std::map<std::string, XmlNode*>;
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The element's attribute of that name, else the style's when a style is
// given, else null. Throws CException when node is null.
Ground::XmlAttribute* GetAttribute(const std::string& name, const Ground::XmlNode* node, const Ground::XmlNode* style);

// The style that the attribute (an element's "predefined-style") names, taken
// as written; null when the attribute is null. Throws CException for a name
// that styles does not hold.
Ground::XmlNode* GetPredefinedStyleNode(const Ground::XmlAttribute* attribute, const Ground::PredefinedStyles& styles);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
