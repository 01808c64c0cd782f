/*
 * Checks how colours are read from attributes and strings, and how the table of named colours
 * behaves. An attribute is first tried as a colour name, then has its text constants replaced and
 * is read as hexadecimal; text that is not UTF-8 is refused before that. The table is a singleton:
 * it starts at fixed defaults, accepts changes to declared names only, and answers an unknown name
 * with red and a log line. The fixture's environment holds the log that these tests search.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/AColour.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
class ColourTest : public ::testing::Test
{
protected:
    // Asks for the instance on every call instead of keeping a reference, because one test kills
    // the singleton and the old object would be gone.
    AColour& Colours() { return *CSingleton<AColour>::GetInstance(); }

    LookAndFeelEnvironment mEnvironment;
};

// Exactly one of the two outcomes is set in each row: a colour with a null error, or no colour and
// the exact exception text.
struct AttributeCase
{
    const char* mText;
    std::optional<juce::uint32> mArgb; // empty: the reading throws mError
    const char* mError;
};

// The attribute reading: JUCE names, the exact "white", hexadecimal after the
// text constants ("HEX" stands for "ff00ff00" and "GREEN" for "ff00").
const AttributeCase kAttributeCases[] = {
    {"red", 0xffff0000, nullptr},
    {"Red", 0xffff0000, nullptr},
    {" red ", 0xffff0000, nullptr},
    {"white", 0xffffffff, nullptr},
    {"White", std::nullopt, "invalid stoul argument"},
    {" white", std::nullopt, "invalid stoul argument"},
    {"ff00ff00", 0xff00ff00, nullptr},
    {"0xff00ff00", 0xff00ff00, nullptr},
    {"ff00ff00zz", 0xff00ff00, nullptr},
    {"  ff00ff00", 0xff00ff00, nullptr},
    {"00ff00", 0x0000ff00, nullptr},
    {"HEX", 0xff00ff00, nullptr},
    {"0xGREENff00", 0xff00ff00, nullptr},
    {"1ffffffff", std::nullopt, "stoul argument out of range"},
    {"", std::nullopt, "invalid stoul argument"},
    {"zz", std::nullopt, "invalid stoul argument"},
};

// "0xGREENff00" becomes "0xff00ff00" through GREEN, so a constant may supply just a part of the
// digits.
const Ground::TextConstantMap kConstants = {{"GREEN", "ff00"}, {"HEX", "ff00ff00"}};
} // namespace

// Six digits leave alpha at zero: "00ff00" reads as 0x0000ff00, a fully transparent green. Reading
// stops at the first character that is no digit, so "ff00ff00zz" passes, while the nine digits of
// "1ffffffff" exceed 32 bits and are refused instead of cut.
TEST_F(ColourTest, ColourFromAttributeReadsNamesAndHexadecimal)
{
    for (const AttributeCase& entry : kAttributeCases)
    {
        SCOPED_TRACE(std::string("value \"") + entry.mText + "\"");
        const ParsedXml xml(std::string("<c value=\"") + entry.mText + "\"/>");
        if (entry.mArgb)
        {
            EXPECT_EQ(AColour::ColourFromAttribute(xml.RootAttribute("value"), kConstants).getARGB(), *entry.mArgb);
            continue;
        }
        EXPECT_EQ(ThrownText([&] { AColour::ColourFromAttribute(xml.RootAttribute("value"), kConstants); }),
                  entry.mError);
    }
}

// Texts JUCE would read past: a lead byte cut short, stray continuations,
// overlong forms, a surrogate, beyond U+10FFFF, and bad bytes after a name or
// after hexadecimal digits that alone would read.
const char* const kNotUtf8Colours[] = {"\xF4",         "\xC3",         "\x80",
                                       "red\xFF",      "ff00ff00\xF4", "\xC0\xAF",
                                       "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                       "\xE2\x82",     "white\xE2\x82"};

TEST_F(ColourTest, TextsThatAreNotUtf8AreRefusedBeforeJuceReadsThem)
{
    for (const char* text : kNotUtf8Colours)
    {
        // The raw bytes may be unprintable, so the trace shows them escaped.
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        const ParsedXml xml(std::string("<c bg-color=\"") + text + "\"/>");
        const std::string error =
            ThrownText([&] { AColour::ColourFromAttribute(xml.RootAttribute("bg-color"), kConstants); });
        EXPECT_TRUE(StartsWith(error, "Invalid colour for attribute bg-color: the text is not UTF-8(")) << error;
        // The string reader doesn't throw for the same bytes; without a default of the caller's it
        // gives transparent black.
        EXPECT_EQ(AColour::ColourFromStringOrDefault(text).getARGB(), 0u);
    }
}

TEST_F(ColourTest, JuceColourNamesAreNeverTouchedByConstants)
{
    const ParsedXml xml("<c value=\"red\"/>");
    // The constant would turn red into ff0000ff, a blue. The result stays red, so the name is
    // looked up before constants are applied.
    EXPECT_EQ(AColour::ColourFromAttribute(xml.RootAttribute("value"), {{"red", "ff0000ff"}}).getARGB(), 0xffff0000u);
}

// A null attribute is an error of the caller and throws; it is not read as some default colour.
TEST_F(ColourTest, MissingAttributeIsRefused)
{
    const std::string error = ThrownText([] { AColour::ColourFromAttribute(nullptr, kConstants); });
    EXPECT_TRUE(StartsWith(error, "Attribute color empty - should be tested before calling function(")) << error;
}

// "HEX" is a constant for the attribute reader, but here it is just text whose first letter is no
// hexadecimal digit. "100000000" is one more than the largest 32-bit value.
TEST_F(ColourTest, HexStringsReplaceNoConstants)
{
    EXPECT_EQ(AColour::ColourFromHexString("0x80112233").getARGB(), 0x80112233u);
    EXPECT_EQ(AColour::ColourFromHexString("ffffffff").getARGB(), 0xffffffffu);
    EXPECT_THROW(AColour::ColourFromHexString("HEX"), std::invalid_argument);
    EXPECT_THROW(AColour::ColourFromHexString("100000000"), std::out_of_range);
}

TEST_F(ColourTest, NineteenNamedColoursStartAtTheirDefaults)
{
    const std::pair<const char*, juce::uint32> defaults[] = {
        {"combobox-text", 0xffffffff},
        {"combobox-bg", 0xff050505},
        {"popupmenu-bg", 0xff2a2f39},
        {"popupmenu-active-bg", 0xffd3d3d3},
        {"popupmenu-text", 0xffd3d3d3},
        {"popupmenu-active-text", 0xff2a2f39},
        {"label-passive", 0xff7aacde},
        {"label-active-blue", 0xffbfdfff},
        {"label-active-orange", 0xffff9900},
        {"bg-darkblue", 0xff0f1d2a},
        {"nimbre-darkgrey", 0xff1a1a1a},
        {"nimbre-grey", 0xffd1d1d1},
        {"nimbre-blue", 0xff008ff7},
        {"sc-default-text", 0xff000000},
        {"sc-hover", 0x00ffffff},
        {"window-bg", 0xff2b2b2b},
        {"window-title-text", 0xffb3b3b3},
        {"window-title-text-inactive", 0xffb3b3b3},
        {"window-title-bg", 0xff2b2b2b},
    };
    for (const auto& [name, argb] : defaults)
        EXPECT_EQ(Colours().GetColour(name).getARGB(), argb) << name;
    // A missing name would have left a line in the log, so the empty search confirms that all
    // nineteen were found in the table.
    EXPECT_TRUE(mEnvironment.mLog.Matching({"not found."}).empty());
}

TEST_F(ColourTest, UnknownNameReadsRedAndIsLogged)
{
    EXPECT_EQ(Colours().GetColour("popupmenu-background").getARGB(), 0xffff0000u);
    // The lookup still returns a usable colour; the single log line is what tells a misspelt name
    // from one that is really red.
    EXPECT_EQ(mEnvironment.mLog.Matching({"| gui", "| error", "Colour popupmenu-background not found."}).size(), 1u);
}

TEST_F(ColourTest, SetColourChangesOnlyDeclaredNames)
{
    Colours().SetColour("window-bg", juce::Colour(0xff123456));
    EXPECT_EQ(Colours().GetColour("window-bg").getARGB(), 0xff123456u);
    const std::string error = ThrownText([&] { Colours().SetColour("Window-bg", juce::Colours::blue); });
    EXPECT_TRUE(StartsWith(error, "Colour Window-bg not defined.(Quindel::JuceQuindelLib::AColour::SetColour::Line "))
        << error;
    // Names are compared with case. The refused call must not have added an entry, so the name
    // still reads as unknown red and not as the blue that was passed.
    EXPECT_EQ(Colours().GetColour("Window-bg").getARGB(), 0xffff0000u);
}

// Kill drops the table with its changed entry, and the next Colours() call builds a new one, so
// sc-hover is transparent white again instead of blue.
TEST_F(ColourTest, AFreshTableStartsAtTheDefaultsAgain)
{
    Colours().SetColour("sc-hover", juce::Colours::blue);
    CSingleton<AColour>::Kill();
    EXPECT_EQ(Colours().GetColour("sc-hover").getARGB(), 0x00ffffffu);
}
