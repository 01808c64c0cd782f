/*
 * Damages well-formed descriptions at random and feeds them through loading and attribute reading,
 * to show that bad input ends in a result or a standard exception. Each round picks a fixture,
 * applies one to four mutations, writes the file, loads it and walks the whole tree. The walk
 * swallows CException, the expected answer to a bad attribute, and lets everything else reach the
 * round's own handler. The final counts make sure that neither outcome has crowded out the other.
 */
#include "Ground/AttributeLookup.h"
#include "Ground/BoolAttributes.h"
#include "Ground/XmlDocumentReading.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <random>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// Descriptions in the shapes the builder reads, with styles, booleans,
// constants, comments, entities and CDATA.
const char* const kFixtures[] = {
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rootnode>\n"
    "  <constants>\n"
    "    <double name=\"SHOW\" value=\"1\"/>\n"
    "    <string name=\"TITLE\" value=\"main &amp; more\"/>\n"
    "  </constants>\n"
    "  <predefined-styles>\n"
    "    <style title=\"Big\" h=\"20\" visible=\"1\"/>\n"
    "  </predefined-styles>\n"
    "  <components>\n"
    "    <label title=\"TITLE\" predefined-style=\"Big\" visible=\"SHOW\" x=\"10\"\n"
    "      y=\"PYE+2\"/>\n"
    "    <smartcomponent title=\"group\" enabled=\"0\">\n"
    "      <!-- children -->\n"
    "      <button title=\"b1\" toggle=\"1\"><![CDATA[<raw>]]></button>\n"
    "    </smartcomponent>\n"
    "  </components>\n"
    "</rootnode>\n",
    "<rootnode>\r\n\t<actions>\r\n\t\t<connect src=\"a\" signal=\"Clicked\" dest=\"b\" slot=\"SetText\"/>\r\n"
    "\t\t<layout title=\"l\" orientation='h' keep-ratio=\"01\">text &lt;here&gt;</layout>\r\n"
    "\t</actions>\r\n</rootnode>\r\n",
    "<midiconfig><assignment cc=\"7\" param=\"Volume\" learn=\"1\"/><assignment/></midiconfig>",
};

// One random damage of the text: a cut, a flipped bit, a stray tag or a lost
// character.
std::string Mutate(const std::string& text, std::mt19937& random)
{
    std::string result = text;
    // The range includes the size itself, one past the last character, so inserts can also append
    // and an empty text still works. The bit flip and the erase need a real character and do
    // nothing at that position.
    const auto position = std::uniform_int_distribution<std::size_t>(0, result.size())(random);
    switch (std::uniform_int_distribution<int>(0, 4)(random))
    {
    case 0: result.resize(position); break;
    case 1:
        if (position < result.size())
            result[position] = static_cast<char>(result[position] ^ (1 << (random() % 8)));
        break;
    case 2: result.insert(position, random() % 2 ? "<a>" : "</b>"); break;
    case 3:
        if (position < result.size())
            result.erase(position, 1);
        break;
    // The fifth kind adds one character that means something to an XML parser, picked from the
    // nine in the string.
    default: result.insert(position, 1, "<>\"'&=/!?"[random() % 9]); break;
    }
    return result;
}

// Reads every attribute the way the builder's readers do.
void ReadEverything(const Ground::XmlNode& element, const Ground::PredefinedStyles& styles,
                    const std::map<std::string, double>& constants)
{
    // A failed style or attribute lookup gives up the rest of this element's attributes, but its
    // children are still visited. The inner handler is narrower: a value that is no boolean costs
    // only that attribute.
    try
    {
        const Ground::XmlNode* style =
            GetPredefinedStyleNode(GetAttribute("predefined-style", &element, nullptr), styles);
        for (const Ground::XmlAttribute* a = element.first_attribute(); a != nullptr; a = a->next_attribute())
        {
            GetAttribute(a->name(), &element, style);
            try
            {
                GetBoolAttributeOrConstant(a, element.name(), constants);
            }
            catch (const CException&)
            {
            }
        }
    }
    catch (const CException&)
    {
    }
    // Text and CDATA nodes are visited too; they have no attributes, so the loop above passes them
    // by.
    for (const Ground::XmlNode* child = element.first_node(); child != nullptr; child = child->next_sibling())
        ReadEverything(*child, styles, constants);
}

TEST(XmlReadingFuzzTest, DamagedDescriptionsFailCleanly)
{
    const Quindel::Testing::TempFolder temp;
    const std::string path = temp.File("fuzz.xml");
    // A fixed seed gives the same sequence of damages on each run with the same standard library,
    // so a failing round can be repeated.
    std::mt19937 random(20240611);
    Ground::XmlNode styleNode(rapidxml::node_element);
    // The map points to styleNode, which must outlive it. The node has no attributes, so the "Big"
    // style is found but supplies no values.
    const Ground::PredefinedStyles styles{{"Big", &styleNode}};
    const std::map<std::string, double> constants{{"SHOW", 1.0}};
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string text = kFixtures[round % 3];
        // Fixtures turn in threes and damage counts in fours, so twelve rounds pair every fixture
        // with every count. Round 5 takes the third fixture and damages it twice.
        for (int damage = 1 + round % 4; damage > 0; --damage)
            text = Mutate(text, random);
        Quindel::Testing::WriteFile(path, text);
        Ground::XmlDocument document;
        std::string buffer;
        try
        {
            const Ground::XmlNode* root = LoadXmlDocument(path, document, buffer);
            if (root != nullptr)
                ReadEverything(*root, styles, constants);
            // A text that parses without a top-level rootnode counts as loaded as well, though
            // nothing is walked. The third fixture, with its midiconfig root, is such a text.
            ++loaded;
        }
        catch (const std::exception&)
        {
            ++refused;
        }
    }
    // Both roads were taken many times.
    EXPECT_GT(loaded, 300);
    // The margins are wide, a tenth of the 3000 rounds each, so they fail only if one outcome
    // nearly vanishes.
    EXPECT_GT(refused, 300);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
