/*
 * Checks the reader that turns the attributes of one XML element into text, flags, numbers and
 * colours. A lookup tries the element first and then its predefined style, and values are resolved
 * with the text and numeric constants of the build context. The tests separate three outcomes: a
 * missing attribute takes a default where one is offered, an out-of-range number is held to its
 * limit with a warning, and an unusable value throws or, for some readers, logs an error and
 * yields a fallback. The name given to the reader appears in those messages.
 */
#include "DeclarativeUI/Reading/AttributeReader.h"

#include "LogLines.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"
#include "XmlTestSupport.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Testing::ParsedXml;

// The exception's text up to its location, or "no exception".
std::string Thrown(const std::function<void()>& action)
{
    // Messages may contain brackets of their own, as in "Attribute (w) required not defined", so
    // the cut is made at the last opening bracket, where the location begins. Text without any
    // bracket is returned whole, since substr accepts npos as a length.
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        const std::string text = error.what();
        return text.substr(0, text.rfind('('));
    }
    // A sentinel, so that a test can also check merely that something was thrown.
    return "no exception";
}

class AttributeReaderTest : public ::testing::Test
{
protected:
    AttributeReaderTest()
    {
        mContext.mNumericConstants = {{"PW", 200.0}, {"GAP", 4.0}};
        mContext.mTextConstants = {{"$NAME", "knob"}, {"$COL", "ff00ff00"}};
        // The context stores a pointer to the style's root node, so mStyle has to live at least as
        // long as mContext. It is declared first and is therefore built before it and destroyed
        // after it.
        mContext.mPredefinedStyles = {{"Big", &mStyle.Root()}};
    }

    // The height is an expression, so reading it through an element proves that style values are
    // evaluated with the context too: PW/4 is 200/4, which is 50.
    ParsedXml mStyle{R"(<style h="PW/4" bold="1" colour="ff0000ff"/>)"};
    UIBuildContext mContext;
};

TEST_F(AttributeReaderTest, ElementAttributesWinOverTheStyle)
{
    // Both the element and the style set bold, and the element's 0 has to win over the style's 1.
    // An attribute found in neither reads as empty text and does not throw.
    const ParsedXml element(R"(<label x="1" bold="0" predefined-style="Big"/>)");
    const AttributeReader reader(element.Root(), mContext, "label");
    EXPECT_EQ(reader.Style(), &mStyle.Root());
    EXPECT_EQ(reader.Text("x"), "1");
    EXPECT_FALSE(reader.Bool("bold"));
    EXPECT_EQ(reader.Expression("h"), 50.0) << "from the style";
    EXPECT_FALSE(reader.Has("w"));
    EXPECT_EQ(reader.Text("w"), "");
}

TEST_F(AttributeReaderTest, OwnAttributesOnlyIgnoreTheStyle)
{
    const ParsedXml element(R"(<label x="1" predefined-style="Big"/>)");
    // The tag turns the style lookup off although the element names one: Style() is null, and h,
    // which the style alone defines, counts as missing.
    const AttributeReader reader(element.Root(), mContext, "label", AttributeReader::OwnAttributesOnly{});
    EXPECT_EQ(reader.Style(), nullptr);
    EXPECT_EQ(reader.Text("x"), "1");
    EXPECT_FALSE(reader.Has("h"));
    EXPECT_TRUE(reader.BoolOr("bold", true));
}

TEST_F(AttributeReaderTest, DefaultsApplyOnlyToMissingAttributes)
{
    const ParsedXml element(
        R"(<label on="1" off="0" bad="yes" w="PW / 3" huge="PW * PW * PW * PW * PW" tiny="0 - PW * PW * PW * PW * PW" neg="-2.9"/>)");
    const AttributeReader reader(element.Root(), mContext, "label");
    EXPECT_TRUE(reader.BoolOr("on", false));
    EXPECT_FALSE(reader.BoolOr("off", true));
    EXPECT_TRUE(reader.BoolOr("missing", true));
    // A default stands in for absence, not for a bad value: the attribute is there but is neither
    // 0 nor 1, so it throws.
    EXPECT_NE(Thrown([&] { reader.BoolOr("bad", true); }), "no exception");
    // PW / 3 is 66.67 and gives 66; -2.9 gives -2, so the cut goes towards zero and not downwards.
    // The huge value is 200 to the fifth power, 3.2e11, far beyond an int.
    EXPECT_EQ(reader.TruncatedOr("w", 7), 66);
    EXPECT_EQ(reader.TruncatedOr("neg", 7), -2);
    EXPECT_EQ(reader.TruncatedOr("missing", 7), 7);
    // Out of range values saturate rather than wrap.
    EXPECT_EQ(reader.TruncatedOr("huge", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(reader.TruncatedOr("tiny", 0), std::numeric_limits<int>::min());
}

// A whole number read from an attribute, in the int and the pixel range.
struct WholeNumberCase
{
    const char* mExpression;
    Ground::WholeRange mRange;
    int mHeld;
    // Empty: held without a line; otherwise the warning's value text.
    const char* mHeldFrom;
};

// The fraction is cut off before the range is checked. 1048576.9 becomes 1048576, exactly the
// pixel limit, and passes without a line, while 1048577 is one too many and is held with a
// warning. The same order lets 2147483647.5 through as the largest int.
const WholeNumberCase kWholeNumberCases[] = {
    {"66.9", Ground::kIntRange, 66, ""},
    {"0-66.9", Ground::kIntRange, -66, ""},
    {"100000000000", Ground::kIntRange, std::numeric_limits<int>::max(), "1e+11"},
    {"0-100000000000", Ground::kIntRange, std::numeric_limits<int>::min(), "-1e+11"},
    {"2147483647.5", Ground::kIntRange, std::numeric_limits<int>::max(), ""},
    {"100000000000", Ground::kPixelRange, 1 << 20, "1e+11"},
    {"0-100000000000", Ground::kPixelRange, -(1 << 20), "-1e+11"},
    {"1048576.9", Ground::kPixelRange, 1 << 20, ""},
    {"1048577", Ground::kPixelRange, 1 << 20, "1048577"},
    {"0-1048577", Ground::kPixelRange, -(1 << 20), "-1048577"},
};

TEST_F(AttributeReaderTest, WholeNumbersBeyondTheirRangeAreHeldToItWithALineNamingTheAttribute)
{
    const Quindel::Testing::TempFolder folder;
    Quindel::Testing::SetLogThresholds(folder, "description debug\n");
    for (const WholeNumberCase& entry : kWholeNumberCases)
    {
        SCOPED_TRACE(entry.mExpression);
        // Created anew for each row, so the lines compared below belong to that row alone.
        const Quindel::Testing::LogCapture log;
        const ParsedXml element(std::string("<label v=\"") + entry.mExpression + "\"/>");
        const AttributeReader reader(element.Root(), mContext, "knob1");
        EXPECT_EQ(reader.Truncated("v", entry.mRange), entry.mHeld);
        const std::vector<std::string> held = Testing::LoggedMessages(log, "description", "warning");
        if (*entry.mHeldFrom == '\0')
            EXPECT_TRUE(held.empty());
        else
            EXPECT_EQ(held,
                      std::vector<std::string>{std::string("Value ") + entry.mHeldFrom +
                                               " of attribute v in node knob1 held to " + std::to_string(entry.mHeld)});
    }
}

TEST_F(AttributeReaderTest, WholeNumbersThatAreNotFiniteAreRefusedNamingTheAttributeAndTheNode)
{
    // Division by zero is no error for the expression itself; it yields nan or an infinity. No
    // whole number can stand for these, so the conversion refuses them in both ranges, even
    // through TruncatedOr, whose default is kept for a missing attribute.
    const ParsedXml element(R"(<label nan="0/0" inf="1/0" ninf="0-1/0"/>)");
    const AttributeReader reader(element.Root(), mContext, "knob1");
    for (const Ground::WholeRange range : {Ground::kIntRange, Ground::kPixelRange})
    {
        EXPECT_EQ(Thrown([&] { reader.Truncated("nan", range); }),
                  "Value nan not finite for attribute nan in node knob1");
        EXPECT_EQ(Thrown([&] { reader.TruncatedOr("inf", 0, range); }),
                  "Value inf not finite for attribute inf in node knob1");
        EXPECT_EQ(Thrown([&] { reader.WholeNumber("ninf", reader.Expression("ninf"), range); }),
                  "Value -inf not finite for attribute ninf in node knob1");
    }
    EXPECT_EQ(reader.TruncatedOr("missing", 7, Ground::kPixelRange), 7);
}

// A drawing float, the range it is read in, the value drawn and the lines:
// the refusal's, else the hold's (empty for none).
struct DrawingNumberCase
{
    const char* mExpression;
    Ground::DrawingRange mRange;
    float mDrawn;
    const char* mError;
    const char* mWarning;
};

// Sizes run from 0 to 1048576, offsets may be negative and fractions stop at 1. Degrees are
// wrapped and not held, so they leave no warning: 765 minus two turns is 45, and -765 gives -45
// with its sign kept. 360000030 is a million turns plus 30; wrapping must come before the
// conversion to float, whose steps are 32 wide at that size and would lose the 30.
const DrawingNumberCase kDrawingNumberCases[] = {
    {"3/2", Ground::kDrawingSize, 1.5f, "", ""},
    {"1048576", Ground::kDrawingSize, 1048576.0f, "", ""},
    {"1048577", Ground::kDrawingSize, 1048576.0f, "", "Value 1048577 of attribute v in node knob1 held to 1048576"},
    {"0-2", Ground::kDrawingSize, 0.0f, "", "Value -2 of attribute v in node knob1 held to 0"},
    {"0-2", Ground::kDrawingOffset, -2.0f, "", ""},
    {"2", Ground::kDrawingFraction, 1.0f, "", "Value 2 of attribute v in node knob1 held to 1"},
    {"0/0", Ground::kDrawingSize, 7.0f, "Value nan not finite for attribute v in node knob1: drawn with 7", ""},
    {"1/0", Ground::kDrawingDegrees, 7.0f, "Value inf not finite for attribute v in node knob1: drawn with 7", ""},
    {"0-1/0", Ground::kDrawingFraction, 7.0f, "Value -inf not finite for attribute v in node knob1: drawn with 7", ""},
    {"765", Ground::kDrawingDegrees, 45.0f, "", ""},
    {"0-765", Ground::kDrawingDegrees, -45.0f, "", ""},
    {"360000030", Ground::kDrawingDegrees, 30.0f, "", ""},
};

TEST_F(AttributeReaderTest, DrawingNumbersAreHeldToTheirRangeAndRefusedByNameWhenNotFinite)
{
    const Quindel::Testing::TempFolder folder;
    Quindel::Testing::SetLogThresholds(folder, "description debug\n");
    for (const DrawingNumberCase& entry : kDrawingNumberCases)
    {
        SCOPED_TRACE(entry.mExpression);
        const Quindel::Testing::LogCapture log;
        const ParsedXml element(std::string("<label v=\"") + entry.mExpression + "\"/>");
        const AttributeReader reader(element.Root(), mContext, "knob1");
        // The 7 is the fallback for values that are not finite. Unlike the whole number readers,
        // this one does not throw: it logs an error and returns the fallback.
        EXPECT_EQ(reader.DrawingNumber("v", reader.Expression("v"), entry.mRange, 7.0f), entry.mDrawn);
        // Both levels are compared for each row, so a refused value is also shown to leave no
        // warning about holding.
        for (const auto& [level, line] : {std::pair{"error", entry.mError}, std::pair{"warning", entry.mWarning}})
            EXPECT_EQ(Testing::LoggedMessages(log, "description", level),
                      *line == '\0' ? std::vector<std::string>{} : std::vector<std::string>{line})
                << level;
    }
}

TEST_F(AttributeReaderTest, DecimalNumbersReadTheLeadingNumberAndRefuseTextsWithoutOneByName)
{
    // Parsing stops at the first character that does not belong to the number, so 12px is 12, and
    // a leading blank is skipped. The word nan counts as a number and is returned as such, whereas
    // px12 does not start with one and throws.
    const ParsedXml element(R"(<label a="12px" b=" 1e39" c="nan" d="px12" e=""/>)");
    const AttributeReader reader(element.Root(), mContext, "knob1");
    EXPECT_EQ(reader.DecimalNumber("a"), 12.0);
    EXPECT_EQ(reader.DecimalNumber("b"), 1e39) << "beyond float: the drawing reader holds it";
    EXPECT_TRUE(std::isnan(reader.DecimalNumber("c")));
    EXPECT_EQ(Thrown([&] { reader.DecimalNumber("d"); }), "Invalid number \"px12\" for attribute d in node knob1");
    EXPECT_EQ(Thrown([&] { reader.DecimalNumber("e"); }), "Invalid number \"\" for attribute e in node knob1");
}

TEST_F(AttributeReaderTest, TextsTheirConstantsMakeTooLongAreRefusedByNameAlsoFromTheStyle)
{
    // CHA to CHT, each naming the next four times: CHA stands for 4^20 ones.
    for (int index = 0; index < 20; ++index)
    {
        // The letters shift by one each round: CHA is four times CHB, and so on down to CHT, which
        // is 1+1+1+1. Written out, CHA could not be held in memory, so the limit has to stop the
        // replacement before it is complete.
        const std::string next = index < 19 ? "CH" + std::string(1, static_cast<char>('B' + index)) : "1";
        mContext.mTextConstants["CH" + std::string(1, static_cast<char>('A' + index))] =
            next + "+" + next + "+" + next + "+" + next;
    }
    const ParsedXml style(R"(<style text="CHA"/>)");
    mContext.mPredefinedStyles["Chained"] = &style.Root();
    const ParsedXml element(R"(<label predefined-style="Chained" w="CHA" count="CHA" h="CHS"/>)");
    const AttributeReader reader(element.Root(), mContext, "lab");
    const Quindel::Testing::LogCapture log;
    // Text is read leniently: the error is logged and an empty string returned, while the
    // expression and integer readers below throw. The attribute comes from the style here, yet the
    // message names the node being read.
    EXPECT_EQ(reader.ReplacedText("text"), "");
    EXPECT_EQ(Testing::LoggedMessages(log, "description", "error"),
              std::vector<std::string>{"Attribute text in node lab refused: its text constants make it longer than "
                                       "65536 bytes; read as \"\""});
    EXPECT_EQ(Thrown([&] { reader.ReplacedExpression("w"); }),
              "Attribute w in node lab refused: its text constants make it longer than 65536 bytes");
    EXPECT_EQ(Thrown([&] { reader.Integer(*reader.Find("count")); }),
              "Attribute count in node lab refused: its text constants make it longer than 65536 bytes");
    // A chain is not refused for being one: CHS is four times CHT, sixteen ones joined by plus
    // signs, which stays within the limit.
    EXPECT_EQ(reader.ReplacedExpression("h"), 16.0);
}

TEST_F(AttributeReaderTest, UndeclaredStyleFails)
{
    const ParsedXml element(R"(<label predefined-style="Small"/>)");
    // The style is resolved in the constructor, so an unknown name fails at once and not at the
    // first attribute read.
    EXPECT_EQ(Thrown([&] { AttributeReader(element.Root(), mContext, "label"); }), "Style Small not existing");
}

TEST_F(AttributeReaderTest, ExpressionsUseTheNumericConstants)
{
    const ParsedXml element(R"(<label x="PW - 2*GAP" y="(1+" t="$NAME-$COL" c="$COL" n="white"/>)");
    const AttributeReader reader(element.Root(), mContext, "label");
    // 200 - 2*4 is 192.
    EXPECT_EQ(reader.Expression("x"), 192.0);
    EXPECT_NE(Thrown([&] { reader.Expression("y"); }), "no exception");
    EXPECT_EQ(Thrown([&] { reader.Expression("w"); }), "Attribute (w) required not defined");
    // ReplacedText fills in the text constants, whereas Text returns the attribute exactly as
    // written.
    EXPECT_EQ(reader.ReplacedText("t"), "knob-ff00ff00");
    EXPECT_EQ(reader.Text("t"), "$NAME-$COL");
    // The constant is replaced before the colour is read, and its eight hex digits start with
    // alpha. A colour name is accepted as well.
    EXPECT_EQ(reader.Colour("c"), juce::Colour(0xff00ff00));
    EXPECT_EQ(reader.Colour("n"), juce::Colours::white);
}

TEST_F(AttributeReaderTest, FailuresNameTheNodeAndTheCaller)
{
    const ParsedXml element(R"(<label b="yes"/>)");
    const AttributeReader reader(element.Root(), mContext, "knob1");
    EXPECT_EQ(Thrown([&] { reader.Bool("b"); }), "Invalid argument for attribute b in node knob1: required 0 or 1");
    // A missing attribute fails too when no default is given, but this message names just the
    // node.
    EXPECT_EQ(Thrown([&] { reader.Bool("c"); }), "Attribute empty for node knob1");
    try
    {
        // The caller's name and line are passed in and end up at the tail of the message. The
        // exception is caught here directly, because Thrown would cut off exactly that part.
        reader.Require("title", "Caller::Place", 12);
        FAIL() << "nothing thrown";
    }
    catch (const CException& error)
    {
        EXPECT_STREQ(error.what(), "Attribute (title) required not defined(Caller::Place::Line 12)");
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
