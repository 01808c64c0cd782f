// The settings a text box reads from its element and the texts of the
// elements it refuses.
#include "widgets/text/TextBox.h"

#include "TextBoxFixtures.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
using DeclarativeUI::Testing::ParsedXml;
using Testing::TextBoxError;

// The parsed document lives just for this call, so what is returned has to stand by itself.
// Without a context there are no constants and no styles to look up.
TextBoxAttribute Read(const std::string& elementText, const DeclarativeUI::UIBuildContext& context = {})
{
    const ParsedXml xml(elementText);
    return TextBox::GetTextBoxAttribute(xml.Root(), context);
}

TEST(TextBoxAttribute, DefaultsOfABareElement)
{
    // A bare element gives a read-only, single-line box that holds plain text and takes over each
    // change at once.
    const TextBoxAttribute attribute = Read("<textbox/>");
    EXPECT_EQ(attribute.mDataType, kTextBoxString);
    EXPECT_FALSE(attribute.mEditable);
    EXPECT_FALSE(attribute.mMultiLine);
    EXPECT_FALSE(attribute.mReturnStartsNewLine);
    EXPECT_TRUE(attribute.mImmediateTextUpdate);
    EXPECT_EQ(attribute.mPasswordChar, 0);
    EXPECT_EQ(attribute.mMaxLength, 0);
    // This colour means "not given", which is why an element that names it explicitly is refused
    // in the table of errors below.
    EXPECT_EQ(attribute.mHighlightColour, Ground::kNoColour);
    EXPECT_EQ(attribute.mFocusedBorderColour, Ground::kNoColour);
    EXPECT_EQ(attribute.mEmptyText, "");
}

TEST(TextBoxAttribute, ReadsEverySetting)
{
    DeclarativeUI::UIBuildContext context;
    // Constants are replaced inside expressions as well as texts: LEN*2+0.9 is 8.9 and is cut to a
    // length of 8, and "Your HINT" becomes "Your name".
    context.mNumericConstants["LEN"] = 4;
    context.mTextConstants["HINT"] = "name";
    const TextBoxAttribute attribute =
        Read(R"(<textbox data-type="hex" editable="1" max-length="LEN*2+0.9" multiline="1"
              immediate-text-update="0" password-char="#" highlight-color="ff112233"
              highlighted-text-color="red" focused-border-color="ff00ff00" empty-text="Your HINT"/>)",
             context);
    EXPECT_EQ(attribute.mDataType, kTextBoxHexadecimal);
    EXPECT_TRUE(attribute.mEditable);
    EXPECT_EQ(attribute.mMaxLength, 8);
    EXPECT_TRUE(attribute.mMultiLine);
    // Given "multiline", a missing "return-starts-new-line" reads as true.
    EXPECT_TRUE(attribute.mReturnStartsNewLine);
    EXPECT_FALSE(attribute.mImmediateTextUpdate);
    EXPECT_EQ(attribute.mPasswordChar, '#');
    // Colours are read either as eight hexadecimal digits with alpha first or by name, as the next
    // check does with "red".
    EXPECT_EQ(attribute.mHighlightColour, juce::Colour(0xff112233));
    EXPECT_EQ(attribute.mHighlightedTextColour, juce::Colours::red);
    EXPECT_EQ(attribute.mFocusedBorderColour, juce::Colour(0xff00ff00));
    EXPECT_EQ(attribute.mEmptyText, "Your name");
}

// Without "multiline" the setting for the return key is ignored, even when it is given as 1. With
// it, the given value counts, and a missing one reads as true. What matters is that "multiline" is
// present, not its value: "0" gives true as well.
TEST(TextBoxAttribute, ReturnKeyFollowsMultilineOnly)
{
    EXPECT_FALSE(Read(R"(<textbox return-starts-new-line="1"/>)").mReturnStartsNewLine);
    EXPECT_FALSE(Read(R"(<textbox multiline="1" return-starts-new-line="0"/>)").mReturnStartsNewLine);
    EXPECT_TRUE(Read(R"(<textbox multiline="0"/>)").mReturnStartsNewLine);
}

TEST(TextBoxAttribute, StyleGivesWhatTheElementLacks)
{
    // The context keeps just a pointer to the style's root element, so the parsed style has to
    // outlive the reading.
    const ParsedXml style(R"(<style data-type="dec" editable="1"/>)");
    DeclarativeUI::UIBuildContext context;
    context.mPredefinedStyles["numbers"] = &style.Root();
    // The data type comes from the style because the element has none. "editable" is in both, and
    // the element's 0 wins over the style's 1.
    const TextBoxAttribute attribute = Read(R"(<textbox predefined-style="numbers" editable="0"/>)", context);
    EXPECT_EQ(attribute.mDataType, kTextBoxDecimal);
    EXPECT_FALSE(attribute.mEditable);
}

struct ErrorCase
{
    const char* mElement;
    // Just the start is compared, because a message can end with the source line that raised it,
    // which moves with each edit of that source.
    const char* mMessageStart;
};

class TextBoxAttributeError : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(TextBoxAttributeError, NamesTheElementAndTheFault)
{
    const std::string message = TextBoxError(GetParam().mElement);
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" test.
    EXPECT_EQ(message.rfind(GetParam().mMessageStart, 0), 0u) << message;
}

// Data types are compared with their case, so "Dec" is refused although "dec" is known. A password
// character must be exactly one: two are refused, and so is an empty value. Hexadecimal digits of
// a colour may have either case, so both spellings of transparent white are caught. Messages name
// the element as written, not the class that reads it.
INSTANTIATE_TEST_SUITE_P(
    Table, TextBoxAttributeError,
    ::testing::Values(
        ErrorCase{R"(<textbox data-type="oct"/>)", "textbox: unknown data type 'oct'(widgets/TextBox::Line "},
        ErrorCase{R"(<data_message_textbox data-type="Dec"/>)", "data_message_textbox: unknown data type 'Dec'("},
        ErrorCase{R"(<textbox password-char="**"/>)",
                  "textbox: password-char: must be only one character.(widgets/TextBox::Line "},
        ErrorCase{R"(<textbox password-char=""/>)", "textbox: password-char: must be only one character."},
        ErrorCase{R"(<textbox highlight-color="00ffffff"/>)",
                  "Cannot use transparentwhite colour for attribute highlight-color on component textbox as it is "
                  "the default value(Quindel::JuceQuindelLib::TextBox::GetTextBoxAttribute::Line "},
        ErrorCase{R"(<textbox highlighted-text-color="00ffffff"/>)",
                  "Cannot use transparentwhite colour for attribute highlighted-text-color on component textbox"},
        ErrorCase{R"(<textbox focused-border-color="00FFFFFF"/>)",
                  "Cannot use transparentwhite colour for attribute focused-border-color on component textbox"},
        ErrorCase{R"(<textbox editable="yes"/>)", "Invalid argument for attribute editable in node textbox"}));
} // namespace
} // namespace Quindel::JuceQuindelLib
