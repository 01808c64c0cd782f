/*
 * Turns XML into a plain text dump in two ways, once from a parsed tree and once through a Python
 * script, so tests can compare both with one expected string. The two dumpers must keep the same
 * format: a change to Dump needs the same change in kPythonDump.
 */
#include "XmlTestSupport.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
void Dump(const Ground::XmlNode& element, int depth, std::string& out)
{
    out += std::string(2 * depth, ' ') + element.name();
    for (const Ground::XmlAttribute* a = element.first_attribute(); a != nullptr; a = a->next_attribute())
        out += std::string(" ") + a->name() + "=[" + a->value() + "]";
    out += "\n";
    // Text, CDATA and comment nodes are skipped, as the Python loop also yields child elements and
    // not their text.
    for (const Ground::XmlNode* child = element.first_node(); child != nullptr; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            Dump(*child, depth + 1, out);
}

constexpr const char* kPythonDump = R"(import sys
import xml.etree.ElementTree as ET

def dump(element, depth):
    line = '  ' * depth + element.tag
    for name, value in element.attrib.items():
        line += ' %s=[%s]' % (name, value)
    sys.stdout.write(line + '\n')
    for child in element:
        dump(child, depth + 1)

dump(ET.parse(sys.argv[1]).getroot(), 0)
)";
} // namespace

ParsedXml::ParsedXml(std::string text) : mText(std::move(text))
{
    // Parses in place, so the nodes point into mText. That is why the text is moved into the
    // object first and the class can't be copied.
    mDocument.parse<0>(mText.data());
}

Ground::XmlNode& ParsedXml::Root() const
{
    Ground::XmlNode* root = mDocument.first_node();
    if (root == nullptr)
        throw std::logic_error("no element in " + mText);
    return *root;
}

std::string DumpElements(const Ground::XmlNode& element)
{
    std::string out;
    Dump(element, 0, out);
    return out;
}

std::string DumpWithPython(const std::string& path)
{
    const Quindel::Testing::TempFolder folder;
    const std::string script = folder.File("dump.py");
    const std::string output = folder.File("dump.txt");
    Quindel::Testing::WriteFile(script, kPythonDump);
    // The paths are temporary folder names of our own, without quotes.
    const std::string command = "python3 '" + script + "' '" + path + "' > '" + output + "'";
    // A script that fails to parse the file exits with a non-zero status. Throwing here keeps an
    // empty or partial dump from being compared as if it were a result.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("python3 could not read " + path);
    return Quindel::Testing::ReadFile(output);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
