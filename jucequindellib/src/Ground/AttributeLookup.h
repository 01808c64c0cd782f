#pragma once

#include "Ground/XmlTypes.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Named sets of default attributes: style title to its element.
using PredefinedStyles = std::map<std::string, XmlNode*>;

// The element's attribute of that name, else the style's when a style is
// given, else null. Throws CException when node is null.
XmlAttribute* GetAttribute(const std::string& name, const XmlNode* node, const XmlNode* style);

// The style that the attribute (an element's "predefined-style") names, taken
// as written; null when the attribute is null. Throws CException for a name
// that styles does not hold.
XmlNode* GetPredefinedStyleNode(const XmlAttribute* attribute, const PredefinedStyles& styles);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
