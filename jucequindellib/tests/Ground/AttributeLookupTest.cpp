/*
 * Checks how an attribute is found on an XML element, with a predefined style as the fallback, and
 * how that style is found by its name. Small documents are parsed in place and handed over as
 * element and style nodes. Missing optional parts give null, while a missing element or an unknown
 * style name throws a CException whose text is compared.
 */
#include "Ground/AttributeLookup.h"

#include "XmlTestSupport.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <regex>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::ParsedXml;

// Turns a missing attribute into text, so found and missing cases can share one table of expected
// strings.
std::string ValueOrNone(const Ground::XmlAttribute* attribute)
{
    return attribute == nullptr ? "none" : attribute->value();
}

TEST(AttributeLookupTest, FallsBackToTheStyle)
{
    // The colour is in both nodes, so red shows that the element wins. Only the style has h, which
    // gives 20 with it and none without it, and H finds nothing because case counts.
    const ParsedXml element(R"(<label x="1" colour="red" predefined-style="Big"/>)");
    const ParsedXml style(R"(<style colour="blue" h="20"/>)");
    const struct
    {
        const char* name;
        const char* withStyle;
        const char* withoutStyle;
    } cases[] = {
        {"colour", "red", "red"},
        {"h", "20", "none"},
        {"w", "none", "none"},
        {"H", "none", "none"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ValueOrNone(GetAttribute(c.name, &element.Root(), &style.Root())), c.withStyle) << c.name;
        EXPECT_EQ(ValueOrNone(GetAttribute(c.name, &element.Root(), nullptr)), c.withoutStyle) << c.name;
    }
}

TEST(AttributeLookupTest, RefusesAMissingElement)
{
    try
    {
        GetAttribute("bg-image", nullptr, nullptr);
        FAIL() << "nothing thrown";
    }
    catch (const CException& error)
    {
        // The whole message must match, but the line number may be any.
        EXPECT_TRUE(std::regex_match(error.what(), std::regex(R"(Node null when accessing to attribute bg-image)"
                                                              R"(\(DeclarativeUI/UIBuilderUtils::Line [0-9]+\))")))
            << error.what();
    }
}

TEST(AttributeLookupTest, FindsTheNamedStyle)
{
    const ParsedXml big(R"(<style h="20"/>)");
    // The table holds pointers into the parsed document, so that document has to outlive it.
    const Ground::PredefinedStyles styles{{"Big", &big.Root()}};
    const ParsedXml named(R"(<label predefined-style="Big"/>)");
    const ParsedXml otherCase(R"(<label predefined-style="big"/>)");
    const ParsedXml blank(R"(<label predefined-style="Big "/>)");

    // An element without the attribute is no error: null in gives null out.
    EXPECT_EQ(GetPredefinedStyleNode(nullptr, styles), nullptr);
    EXPECT_EQ(GetPredefinedStyleNode(named.Root().first_attribute("predefined-style"), styles), &big.Root());
    // One name differs in case and one by a trailing blank; neither is normalised before the
    // lookup.
    for (const ParsedXml* element : {&otherCase, &blank})
    {
        const Ground::XmlAttribute* attribute = element->Root().first_attribute("predefined-style");
        try
        {
            GetPredefinedStyleNode(attribute, styles);
            // Unlike FAIL, this does not leave the test, so the other name is still tried.
            ADD_FAILURE() << "nothing thrown for " << attribute->value();
        }
        catch (const CException& error)
        {
            // Ends at the bracket so that only the part before the location is compared; the blank
            // in the second name leaves two spaces before not.
            const std::string expected = std::string("Style ") + attribute->value() + " not existing(";
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
            EXPECT_NE(std::string(error.what()).find("DeclarativeUI/UIBuilderUtils::Line "), std::string::npos);
        }
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
