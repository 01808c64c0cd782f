/*
 * Feeds thousands of randomly damaged copies of one seed document to ParseXml. Mutate does the
 * damage with a generator shared by the whole run, and Depth measures each tree that comes back.
 * The test alternates the two encodings and counts the successful parses; an exception other than
 * XmlParseError escapes the catch and fails it.
 */
#include "Xml/XmlTree.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

using namespace Quindel::Xml;

namespace
{
constexpr const char* kSeedDocument =
    "<?xml version=\"1.0\"?><CorrinMulti><PresetId ids=\"U_1173462144337\" name=\"Deep &amp; Wide\"/>"
    "<PresetAttributes Project=\"Pads\"/><PresetAttributes Characteristics=\"Warm\"/>"
    "<Note><![CDATA[x]]>&#x41;<!-- c --><?p q?></Note></CorrinMulti>";

// Whole markup fragments, since single random bytes would rarely form a construct such as an
// unclosed CDATA section or an entity that refers to itself.
const std::array<const char*, 14> kTokens = {"<",   ">",         "&#x", "&#", "<?", "?>",   "<!DOCTYPE a [",
                                             "]]>", "<![CDATA[", "&",   "\"", "/>", "</a>", "<!ENTITY e \"&e;\">"};

std::string Mutate(std::string text, std::mt19937& random)
{
    const int steps = std::uniform_int_distribution<int>(1, 4)(random);
    for (int step = 0; step < steps; ++step)
    {
        // The position may equal the size: insert, erase, resize and substr accept the end, and
        // only the byte overwrite has to check for it.
        const std::size_t at = text.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        switch (std::uniform_int_distribution<int>(0, 4)(random))
        {
        case 0:
            if (at < text.size())
                text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 1:
            text.insert(at, kTokens[std::uniform_int_distribution<std::size_t>(0, kTokens.size() - 1)(random)]);
            break;
        case 2: text.erase(at, std::uniform_int_distribution<std::size_t>(1, 8)(random)); break;
        case 3: text.resize(at); break;
        default: text.insert(at, text.substr(at, std::uniform_int_distribution<std::size_t>(1, 40)(random))); break;
        }
    }
    return text;
}

// A leaf counts as 1, so a root with one child gives 2, the same way of counting as kMaxXmlDepth.
std::size_t Depth(const XmlNode& node)
{
    std::size_t deepest = 0;
    for (const XmlNode& child : node.mChildren)
        deepest = std::max(deepest, Depth(child));
    return deepest + 1;
}
} // namespace

// A fixed-seed mutation run: every mutated document either parses into a tree
// within the depth limit or is refused with XmlParseError.
TEST(XmlTreeFuzz, MutatedDocumentsParseOrAreRefused)
{
    std::mt19937 random(20261215);
    int parsed = 0;
    for (int i = 0; i < 4000; ++i)
    {
        // Damage does not pile up: each round starts from the seed again while the generator moves
        // on.
        const std::string text = Mutate(kSeedDocument, random);
        const XmlEncoding encoding = (i % 2) == 0 ? XmlEncoding::Declared : XmlEncoding::OneBytePerCharacter;
        try
        {
            EXPECT_LE(Depth(ParseXml(text, encoding)), kMaxXmlDepth);
            ++parsed;
        }
        catch (const XmlParseError&)
        {
        }
    }
    // The run must exercise both outcomes to mean anything.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, 4000);
}
