/*
 * Checks ParseXml on small documents whose trees are known, on the choice of encoding, on nesting
 * exactly at the limit and on a table of documents that must be refused. Helpers build the long
 * inputs by repetition. The refusal test looks at the message too, which must begin with the
 * position and contain the expected reason.
 */
#include "Xml/XmlTree.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quindel::Xml;

namespace
{
std::string Repeat(const std::string& text, std::size_t count)
{
    std::string result;
    for (std::size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

// Nested(2) gives <a><a></a></a>, so depth is also the number of levels in the tree.
std::string Nested(std::size_t depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

// Each entity refers ten times to the one below it, so l1 stands for 10 copies of "ha" and l10 for
// 10 to the power of 10. Fully expanded, a text of under a kilobyte would become 20 GB.
std::string BillionLaughs()
{
    std::string dtd = "<!DOCTYPE r [<!ENTITY l0 \"ha\">";
    for (int level = 1; level <= 10; ++level)
        dtd +=
            "<!ENTITY l" + std::to_string(level) + " \"" + Repeat("&l" + std::to_string(level - 1) + ";", 10) + "\">";
    return dtd + "]><r>&l10;</r>";
}
} // namespace

TEST(XmlTree, ElementsAttributesAndTextInDocumentOrder)
{
    // The comment and the processing instruction must leave no node behind, which is why three
    // children are expected. The CDATA section joins the text around it, and its <two> stays text
    // instead of becoming an element.
    const XmlNode root = ParseXml("<?xml version=\"1.0\"?><CorrinMulti><PresetId ids=\"U_1\" name=\"A &amp; B\"/>"
                                  "<PresetAttributes Project=\"P\" Type=\"&#x42;ass\"/><!-- c --><?pi x?>"
                                  "<Note>one <![CDATA[<two>]]> three</Note></CorrinMulti>");
    EXPECT_EQ(root.mName, "CorrinMulti");
    // An ASSERT, because the indexing below would run past the vector if there were fewer
    // children.
    ASSERT_EQ(root.mChildren.size(), 3u);
    const XmlNode& id = root.mChildren[0];
    EXPECT_EQ(id.mName, "PresetId");
    ASSERT_NE(id.FindAttribute("name"), nullptr);
    EXPECT_EQ(*id.FindAttribute("name"), "A & B");
    EXPECT_EQ(id.FindAttribute("missing"), nullptr);
    const XmlNode& attributes = root.mChildren[1];
    ASSERT_EQ(attributes.mAttributes.size(), 2u);
    EXPECT_EQ(attributes.mAttributes[0], std::make_pair(std::string("Project"), std::string("P")));
    EXPECT_EQ(attributes.mAttributes[1], std::make_pair(std::string("Type"), std::string("Bass")));
    EXPECT_EQ(root.mChildren[2].mText, "one <two> three");
}

TEST(XmlTree, OneBytePerCharacterOverridesTheDeclaration)
{
    const std::string latin = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"caf\xE9\"/>";
    // The single byte E9 is one ISO-8859-1 character, and the tree holds it as the two UTF-8 bytes
    // C3 A9. The temporary tree lives until the end of the full expression, so the pointer from
    // FindAttribute is still valid when read.
    EXPECT_EQ(*ParseXml(latin, XmlEncoding::OneBytePerCharacter).FindAttribute("a"), "caf\xC3\xA9");
    // As UTF-8 the lone byte is not a character.
    EXPECT_THROW(ParseXml(latin), XmlParseError);
    EXPECT_EQ(*ParseXml("<r a=\"caf\xC3\xA9\"/>").FindAttribute("a"), "caf\xC3\xA9");
}

TEST(XmlTree, NestingUpToTheLimitParses)
{
    const XmlNode root = ParseXml(Nested(kMaxXmlDepth));
    const XmlNode* node = &root;
    // The root is level 1, so the loop adds one for each step down.
    std::size_t depth = 1;
    while (!node->mChildren.empty())
    {
        node = &node->mChildren.front();
        ++depth;
    }
    EXPECT_EQ(depth, kMaxXmlDepth);
}

// Documents from outside files: each must end in an error naming the place and
// the reason, never in a hang, a crash or a read past the text.
TEST(XmlTree, HostileDocumentsAreRefused)
{
    struct Case
    {
        std::string text;
        std::string reason;
    };
    // The case with a zero byte passes its length, 8, since the string would otherwise end at that
    // byte. In the two cases with 100000 elements the refusal comes at the 257th start tag, so it
    // makes no difference whether closing tags follow.
    const Case cases[] = {
        {"<a><?x?>b", "no element found"},
        {"<a>&#x", "unclosed token"},
        {"<a>&#x;</a>", "not well-formed"},
        {"<a>&#xFFFFFFFFFF;</a>", "reference to invalid character number"},
        {"", "no element found"},
        {std::string("<a>\0</a>", 8), "not well-formed"},
        {"<a></b>", "mismatched tag"},
        {"<a/>junk", "junk after document element"},
        {"<a b='1' b='2'/>", "duplicate attribute"},
        {"<a>&undefined;</a>", "undefined entity"},
        {Nested(kMaxXmlDepth + 1), "elements nested deeper than 256 levels"},
        {Nested(100000), "elements nested deeper than 256 levels"},
        {Repeat("<a>", 100000), "elements nested deeper than 256 levels"},
        {BillionLaughs(), "amplification"},
    };
    for (const Case& c : cases)
    {
        for (const XmlEncoding encoding : {XmlEncoding::Declared, XmlEncoding::OneBytePerCharacter})
        {
            try
            {
                ParseXml(c.text, encoding);
                // Records the failure without leaving the loop, so the remaining cases still run.
                ADD_FAILURE() << "parsed: " << c.text.substr(0, 40);
            }
            catch (const XmlParseError& error)
            {
                const std::string what = error.what();
                // rfind with position 0 can match only at the start, which makes this a prefix
                // test.
                EXPECT_EQ(what.rfind("line ", 0), 0u) << what;
                EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            }
        }
    }
}
