#pragma once

#include "Ground/XmlTypes.h"

namespace Quindel::JuceQuindelLib::Ground
{
// Makes every attribute text of the element and of the elements inside it
// well-formed UTF-8, before any reader hands one to JUCE: JUCE reads texts as
// UTF-8 and copies past the end of its buffer for bytes that are not (an
// overlong NUL sizes the string short of the bytes copied). A text that is
// not is read leniently, each byte that starts no sequence as U+FFFD (the new
// text lives in the document's pool), with a warning on "description" naming
// the attribute and its element.
void MendAttributeTexts(XmlDocument& document, XmlNode& element);
} // namespace Quindel::JuceQuindelLib::Ground
