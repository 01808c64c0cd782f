/*
 * Builds XML documents in RapidXml's memory pool and saves them as text. A caller creates the
 * root, hangs nodes and attributes under it and passes the document to SaveXmlDocument;
 * SixDecimals formats the numbers that go into attribute values.
 */
#include "Ground/XmlDocumentWriting.h"

#include "Ground/FileReplacement.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <locale>
#include <sstream>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
Ground::XmlNode* AppendNewNode(Ground::XmlDocument& document, const std::string& name, Ground::XmlNode* parent)
{
    // RapidXml nodes keep only a pointer to their name, so the copy in the pool lets the node
    // outlive the caller's string.
    Ground::XmlNode* node = document.allocate_node(rapidxml::node_element, document.allocate_string(name.c_str()));
    if (parent != nullptr)
        parent->append_node(node);
    return node;
}

void AppendNewAttribute(Ground::XmlDocument& document, Ground::XmlNode& node, const std::string& name,
                        const std::string& value)
{
    node.append_attribute(
        document.allocate_attribute(document.allocate_string(name.c_str()), document.allocate_string(value.c_str())));
}

Ground::XmlNode* CreateXmlDocumentRoot(const std::unique_ptr<Ground::XmlDocument>& document)
{
    if (!document)
        return nullptr;
    Ground::XmlNode* declaration = document->allocate_node(rapidxml::node_declaration);
    AppendNewAttribute(*document, *declaration, "version", "1.0");
    AppendNewAttribute(*document, *declaration, "encoding", "utf-8");
    // Nodes are printed in the order they were appended, so the declaration has to go in before
    // the root.
    document->append_node(declaration);
    Ground::XmlNode* root = AppendNewNode(*document, "rootnode", nullptr);
    document->append_node(root);
    return root;
}

bool SaveXmlDocument(const std::string& path, const std::unique_ptr<Ground::XmlDocument>& document)
{
    if (!document)
        return false;
    // The whole text is printed into memory before the file is touched.
    std::string bytes;
    rapidxml::print(std::back_inserter(bytes), *document, 0);
    return Ground::ReplaceFileContent(path, bytes);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI

namespace Quindel::JuceQuindelLib::Ground
{
std::string SixDecimals(double value)
{
    std::ostringstream text;
    // A new stream takes the global locale, which could bring another decimal mark or digit
    // grouping. With these settings 1234.5 gives "1234.500000" and 0.0000001 gives "0.000000".
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(6);
    text << value;
    return text.str();
}
} // namespace Quindel::JuceQuindelLib::Ground
