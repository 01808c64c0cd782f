#pragma once

#include "Ground/XmlTypes.h"

namespace Quindel::JuceQuindelLib::Ground
{
// Throws CException "Text of attribute <name> in node <element> [\"<title>\"]
// is not well-formed UTF-8" for the first attribute text of the element, or
// of an element inside it, that is not: JUCE reads texts as UTF-8 and copies
// past the end of its buffer for bytes that are not (an overlong NUL sizes
// the string short of the bytes copied), so no such text may reach a reader.
void RequireUtf8AttributeTexts(const XmlNode& element);
} // namespace Quindel::JuceQuindelLib::Ground
