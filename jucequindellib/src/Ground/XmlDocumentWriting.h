#pragma once

#include "Ground/XmlTypes.h"

#include <memory>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// A new element named by a copy of name (up to its first NUL) in the
// document's pool, appended as the parent's last child; with no parent the
// caller attaches it. The document as parent starts a document.
Ground::XmlNode* AppendNewNode(Ground::XmlDocument& document, const std::string& name, Ground::XmlNode* parent);

// Appends an attribute with copies of name and value as the node's last one.
void AppendNewAttribute(Ground::XmlDocument& document, Ground::XmlNode& node, const std::string& name,
                        const std::string& value);

// Adds a declaration (version "1.0", encoding "utf-8") and the element
// "rootnode" to an empty document; the root, or null without a document.
Ground::XmlNode* CreateXmlDocumentRoot(const std::unique_ptr<Ground::XmlDocument>& document);

// Writes the document with RapidXml's printer and its default format (tab
// indentation, a line feed after every node, entities in values) into the
// file. The bytes go to a temporary twin beside the file that replaces it
// only once completely written, so a failed save leaves the old file as it
// was. False when there is no document or anything fails.
bool SaveXmlDocument(const std::string& path, const std::unique_ptr<Ground::XmlDocument>& document);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI

namespace Quindel::JuceQuindelLib::Ground
{
// The value in fixed notation with six decimals and '.', whatever the
// process locale ("0.250000"), as attribute values of numbers are written.
std::string SixDecimals(double value);
} // namespace Quindel::JuceQuindelLib::Ground
