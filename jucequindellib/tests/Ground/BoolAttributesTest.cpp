/*
 * Checks how XML attribute text becomes a bool: first the bare text, then an attribute, then an
 * attribute that may name a numeric constant. Refusals must arrive as a CException, and most tests
 * compare its message too, cut free of its source location by MessageOf. The expected text names
 * attribute visible and node button, so the cases that share it must use exactly those names.
 */
#include "Ground/BoolAttributes.h"

#include "XmlTestSupport.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::ParsedXml;

// The message of a CException without its location.
std::string MessageOf(const CException& error)
{
    const std::string text = error.what();
    // Without a location in the text, rfind gives npos and substr keeps the whole message.
    return text.substr(0, text.rfind("(basictools/xml_tools::Line "));
}

const std::string kInvalid = "Invalid argument for attribute visible in node button: required 0 or 1";

TEST(BoolAttributesTest, AcceptsOnlyZeroAndOne)
{
    EXPECT_FALSE(StringToBool("0", "button", "visible"));
    EXPECT_TRUE(StringToBool("1", "button", "visible"));
    // Near misses: neither blanks, signs, leading zeros nor decimals are tolerated, so "01" is
    // refused although its number is 1.
    for (const char* value : {"true", "01", " 1", "1 ", "", "1.0", "-0"})
    {
        try
        {
            StringToBool(value, "button", "visible");
            ADD_FAILURE() << "accepted [" << value << "]";
        }
        catch (const CException& error)
        {
            EXPECT_EQ(MessageOf(error), kInvalid) << "[" << value << "]";
        }
    }
}

TEST(BoolAttributesTest, ReadsAnAttribute)
{
    const ParsedXml element(R"(<button visible="1" enabled="0" other="yes"/>)");
    EXPECT_TRUE(GetBoolAttribute(element.Root().first_attribute("visible"), "button"));
    EXPECT_FALSE(GetBoolAttribute(element.Root().first_attribute("enabled"), "button"));
    try
    {
        GetBoolAttribute(element.Root().first_attribute("other"), "button");
        ADD_FAILURE() << "accepted yes";
    }
    catch (const CException& error)
    {
        EXPECT_EQ(MessageOf(error), "Invalid argument for attribute other in node button: required 0 or 1");
    }
    // Both readers refuse an absent attribute alike.
    const std::function<void()> readers[] = {[] { GetBoolAttribute(nullptr, "button"); },
                                             [] { GetBoolAttributeOrConstant(nullptr, "button", {}); }};
    // The empty constants map shows that the absent attribute itself is refused, with a message
    // that can name only the node.
    for (const auto& read : readers)
    {
        try
        {
            read();
            ADD_FAILURE() << "accepted no attribute";
        }
        catch (const CException& error)
        {
            EXPECT_EQ(MessageOf(error), "Attribute empty for node button");
        }
    }
}

TEST(BoolAttributesTest, RoundsANumericConstant)
{
    const ParsedXml named(R"(<button visible="SHOW"/>)");
    // Halves round away from zero before the 0 or 1 check: 0.5 becomes 1, while -0.5 becomes -1
    // and throws. 4294967297 is 2^32 + 1, whose low 32 bits are 1, so expecting 0 rules out plain
    // wrapping.
    const struct
    {
        double value;
        const char* result; // "1", "0" or "throws"
    } cases[] = {
        {1.0, "1"},
        {0.5, "1"},
        {0.4, "0"},
        {0.0, "0"},
        {-0.4, "0"},
        {1.49, "1"},
        {2.0, "throws"},
        {-0.6, "throws"},
        {-0.5, "throws"},
        // Beyond 32 bits, or no number at all: 0.
        {4294967297.0, "0"},
        {2147483648.0, "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases)
    {
        // HIDE is a decoy: picking it instead of SHOW would give false and fail the cases that
        // expect 1 or a throw.
        const std::map<std::string, double> constants{{"SHOW", c.value}, {"HIDE", 0.0}};
        const Ground::XmlAttribute* attribute = named.Root().first_attribute("visible");
        // Made a std::string because == on two char pointers would compare addresses.
        if (std::string(c.result) == "throws")
        {
            try
            {
                GetBoolAttributeOrConstant(attribute, "button", constants);
                ADD_FAILURE() << "accepted " << c.value;
            }
            catch (const CException& error)
            {
                EXPECT_EQ(MessageOf(error), kInvalid) << c.value;
            }
        }
        else
        {
            EXPECT_EQ(GetBoolAttributeOrConstant(attribute, "button", constants), std::string(c.result) == "1")
                << c.value;
        }
    }
}

TEST(BoolAttributesTest, MatchesOnlyAWholeConstantName)
{
    const std::map<std::string, double> constants{{"SHOW", 1.0}};
    // The trailing blank keeps this from matching SHOW, and it is no digit either, so it throws;
    // "0" is no constant but still reads as false.
    const ParsedXml blank(R"(<button visible="SHOW "/>)");
    const ParsedXml plain(R"(<button visible="0"/>)");
    EXPECT_THROW(GetBoolAttributeOrConstant(blank.Root().first_attribute("visible"), "button", constants), CException);
    EXPECT_FALSE(GetBoolAttributeOrConstant(plain.Root().first_attribute("visible"), "button", constants));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
