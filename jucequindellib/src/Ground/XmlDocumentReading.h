#pragma once

#include "Ground/XmlTypes.h"

#include <cstddef>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// Throws CException what + " nested deeper than 256 levels" for a depth
// beyond the bound of the depth-limited XML reader (the root is depth 1).
void RequireNestingWithinBound(std::size_t depth, const std::string& what);

// Throws CException "elements nested deeper than 256 levels" for a text
// whose elements nest deeper than the depth-limited XML reader allows, so
// that a recursive parser and the recursive build stay within the stack.
void CheckNestingDepth(const std::string& text);
} // namespace Quindel::JuceQuindelLib::Ground

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// Reads the file as one line (every "\n" dropped, nothing put in its place,
// "\r" kept) into text and parses it in place into document, a UTF-8 BOM
// skipped. Returns the first top-level "rootnode" element, or null when there
// is none or the file cannot be opened. The elements point into text: keep
// text and document alive while they are used. Too deep a nesting throws as
// CheckNestingDepth does, before parsing, and an attribute text that is not
// well-formed UTF-8 as RequireUtf8AttributeTexts does, after it. An empty
// file throws std::out_of_range "invalid string position"; malformed XML
// throws the parser's exception.
Ground::XmlNode* LoadXmlDocument(const std::string& path, Ground::XmlDocument& document, std::string& text);

// Throws CException "Node (" name ") required not defined " at the caller's
// location and line when node is null.
void RequireNode(const Ground::XmlNode* node, const char* location, int line, const std::string& name);

// Throws CException "Attribute (" name ") required not defined" at the
// caller's location and line when attribute is null.
void RequireAttribute(const Ground::XmlAttribute* attribute, const char* location, int line, const std::string& name);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI

namespace Quindel::JuceQuindelLib::Ground
{
// The element's own attribute of that name, else the same exception.
const XmlAttribute& RequiredAttribute(const XmlNode& element, const std::string& name, const char* location, int line);
} // namespace Quindel::JuceQuindelLib::Ground
