// What a text box keeps of a text: normalisation by data type, the input
// filters and the log lines of numbers it cannot keep.
#include "widgets/text/RemoveCharactersFilter.h"
#include "widgets/text/TextBox.h"

#include "TestSupport/LogCapture.h"
#include "TextBoxFixtures.h"
#include "TextEntryHarness.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Quindel::Testing::LogCapture;
using Testing::MakeTextBox;

std::vector<std::string> GuiLines(const LogCapture& log)
{
    return Testing::GuiLogLines(log.mLines);
}

// One row of the table: a box is built from mElement, and mInput is normalised by that box's own
// data type. The result must equal mExpected.
struct NormaliseCase
{
    const char* mElement;
    const char* mInput;
    const char* mExpected;
    // "<level> | <message>" of the one line expected; null for none.
    const char* mLogLine;
};

class TextBoxNormalise : public ::testing::TestWithParam<NormaliseCase>
{
};

TEST_P(TextBoxNormalise, KeepsWhatTheDataTypeAllows)
{
    const NormaliseCase& c = GetParam();
    auto box = MakeTextBox(c.mElement);
    // The capture starts after the box is built, so only lines logged by NormaliseText count.
    LogCapture log;
    EXPECT_EQ(box->NormaliseText(c.mInput, box->GetDataType()), c.mExpected);
    // A null mLogLine becomes an empty list, so an unexpected line fails the case just as a
    // missing one does.
    const std::vector<std::string> expected =
        c.mLogLine == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.mLogLine};
    EXPECT_EQ(GuiLines(log), expected);
}

// The decimal rows stand on both sides of the 32-bit limit: 4294967295 passes silently, while
// 4294967296 is one too many and is cut to 4294967295 with a warning. Hexadecimal results come
// back in lower case with "0x", whether or not the input had the prefix. The first filename row
// loses nine forbidden characters and keeps its ten letters. The limited string loses the slash,
// the colon and the two UTF-8 bytes of an accented letter.
INSTANTIATE_TEST_SUITE_P(
    Table, TextBoxNormalise,
    ::testing::Values(
        NormaliseCase{R"(<textbox data-type="dec"/>)", "007", "7", nullptr},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "42", "42", nullptr},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "  42", "42", nullptr},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "4294967295", "4294967295", nullptr},
        // As the 32-bit run-time reads it: a minus negates modulo 2^32.
        NormaliseCase{R"(<textbox data-type="dec"/>)", "-1", "4294967295", nullptr},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "", "", "error | the text entered in textbox is non decimal : "},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "abc", "",
                      "error | the text entered in textbox is non decimal : abc"},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "4294967296", "4294967295",
                      "warning | the integer entered in textbox is too big : 4294967296."},
        NormaliseCase{R"(<textbox data-type="dec"/>)", "99999999999", "4294967295",
                      "warning | the integer entered in textbox is too big : 99999999999."},
        NormaliseCase{R"(<textbox data-type="hex"/>)", "1A", "0x1a", nullptr},
        NormaliseCase{R"(<textbox data-type="hex"/>)", "0x1A", "0x1a", nullptr},
        NormaliseCase{R"(<textbox data-type="hex"/>)", "ffffffff", "0xffffffff", nullptr},
        NormaliseCase{R"(<textbox data-type="hex"/>)", "x", "",
                      "error | the text entered in textbox is non hexadecimal : x"},
        NormaliseCase{R"(<textbox data-type="hex"/>)", "100000000", "0xffffffff",
                      "warning | the integer entered in textbox is too big : 100000000."},
        NormaliseCase{R"(<textbox/>)", "any <text> / at all", "any <text> / at all", nullptr},
        NormaliseCase{R"(<textbox max-length="3"/>)", "abcdef", "abc", nullptr},
        NormaliseCase{R"(<textbox data-type="filename"/>)", "a\\b/c:d*e?f\"g<h>i|j", "abcdefghij", nullptr},
        NormaliseCase{R"(<textbox data-type="filename" max-length="8"/>)", "a/b:c", "abc", nullptr},
        NormaliseCase{R"(<textbox data-type="filename" max-length="8"/>)", "123456789012", "12345678", nullptr},
        NormaliseCase{R"(<textbox data-type="limited-string"/>)", "A b_(1)/{2}[3]&'x:y\xc3\xa9", "A b_(1){2}[3]&'xy",
                      nullptr}));

// A secret stays out of the log, whatever the box's type.
TEST(TextBoxNormalise, PasswordBoxLogsNoText)
{
    // The two inputs take both logging paths: letters are no number, and 123456789012 is above
    // 4294967295. The expected lines stop where other boxes would add " : " and the text.
    auto box = MakeTextBox(R"(<textbox data-type="dec" password-char="*"/>)");
    LogCapture log;
    EXPECT_EQ(box->NormaliseText("s3cret", box->GetDataType()), "");
    EXPECT_EQ(box->NormaliseText("123456789012", box->GetDataType()), "4294967295");
    EXPECT_EQ(GuiLines(log), (std::vector<std::string>{"error | the text entered in textbox is non decimal",
                                                       "warning | the integer entered in textbox is too big."}));
}

// Typing goes through the editor's filter: into the text there is already.
struct TypingCase
{
    const char* mElement;
    const char* mBefore;
    const char* mTyped;
    const char* mExpected;
};

class TextBoxTyping : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(TextBoxTyping, EditorTakesOnlyAllowedCharacters)
{
    const TypingCase& c = GetParam();
    auto box = MakeTextBox(c.mElement);
    juce::TextEditor& editor = box->GetEditor();
    // JUCE's setText bypasses the input filter, so mBefore stands as given; insertTextAtCaret
    // below does go through the filter. The caret is moved to the end so that the typed text is
    // appended.
    editor.setText(c.mBefore, false);
    editor.moveCaretToEnd();
    editor.insertTextAtCaret(c.mTyped);
    EXPECT_EQ(editor.getText().toStdString(), c.mExpected);
}

// Forbidden characters go before the length is cut. With "12345" present and a limit of 8, three
// places are free: "a/b:cdef" becomes "abcdef" and then "abc". Cutting first would leave "a/b" and
// so only "ab". The hexadecimal row keeps the x and the upper case, since the filter drops
// characters but does not rewrite the number.
INSTANTIATE_TEST_SUITE_P(
    Table, TextBoxTyping,
    ::testing::Values(TypingCase{R"(<textbox data-type="dec"/>)", "", "12ab3", "123"},
                      TypingCase{R"(<textbox data-type="hex"/>)", "", "0x1Ag-F", "0x1AF"},
                      TypingCase{R"(<textbox data-type="filename" max-length="8"/>)", "", "a/b:c", "abc"},
                      TypingCase{R"(<textbox data-type="filename" max-length="8"/>)", "", "123456789012", "12345678"},
                      TypingCase{R"(<textbox data-type="filename" max-length="8"/>)", "12345", "a/b:cdef", "12345abc"},
                      TypingCase{R"(<textbox data-type="limited-string" max-length="4"/>)", "", "a:b/c!d", "abcd"}));

// A selection the input replaces frees its characters for the input.
TEST(RemoveCharactersFilter, ReplacedSelectionMakesRoom)
{
    juce::TextEditor editor;
    editor.setText("abcdef", false);
    // The range is half open, so "cde" is selected and three of the six characters stay. Of the
    // limit of 8, five places are left: "1/2345678" loses its slash and is cut to "12345".
    editor.setHighlightedRegion({2, 5});
    RemoveCharactersFilter filter("/", 8);
    EXPECT_EQ(filter.filterNewText(editor, "1/2345678"), "12345");
    // A length of 0 means no limit, and with no characters to remove the input comes back whole.
    RemoveCharactersFilter unlimited("", 0);
    EXPECT_EQ(unlimited.filterNewText(editor, "a/b"), "a/b");
}
} // namespace
} // namespace Quindel::JuceQuindelLib
