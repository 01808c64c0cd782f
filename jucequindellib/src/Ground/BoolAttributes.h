#pragma once

#include "Ground/XmlTypes.h"

#include <map>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// False for exactly "0", true for exactly "1"; any other text throws
// CException naming the attribute and the node (not the value).
bool StringToBool(const std::string& value, const std::string& nodeName, const std::string& attributeName);

// StringToBool of the attribute's value; a null attribute throws CException
// "Attribute empty for node " + nodeName.
bool GetBoolAttribute(const Ground::XmlAttribute* attribute, const std::string& nodeName);

// As GetBoolAttribute, but a value that is exactly a numeric constant's name
// reads as that constant rounded to an integer (halves away from zero); a
// value that is not finite or rounds outside 32 bits reads as 0.
bool GetBoolAttributeOrConstant(const Ground::XmlAttribute* attribute, const std::string& nodeName,
                                const std::map<std::string, double>& numericConstants);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
