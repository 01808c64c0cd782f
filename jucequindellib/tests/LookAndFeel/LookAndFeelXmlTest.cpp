/*
 * Feeds fragments of a "lookandfeel" element to InitFromXML and checks what the look, the colour
 * table and JUCE's colour ids hold afterwards. Init wraps the children, runs them and turns an
 * exception into text, so a test can compare messages and still read the state left behind.
 * Colours take two steps: a child changes the table of AColour, and the end of InitFromXML copies
 * the table to JUCE's ids. The last two tests build the environment themselves, to decide whether
 * the fonts are there.
 */
#include "LookAndFeelTestSupport.h"

#include "LookAndFeel/AColour.h"
#include "LookAndFeel/ALookAndFeel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
// Stops before the line number, so that a message still matches when the code of InitFromXML
// moves.
const std::string kInitPlace = "(Quindel::JuceQuindelLib::ALookAndFeel::InitFromXML::Line ";

class LookAndFeelXmlTest : public ::testing::Test
{
protected:
    // Only copies the fonts. The look is created by the first Look() or Init of a test, and it has
    // to find them then.
    void SetUp() override { mEnvironment.AddLookAndFeelFonts(); }

    ALookAndFeel& Look() { return *CSingleton<ALookAndFeel>::GetInstance(); }
    // Creates a new table with the default colours when the previous one was killed.
    AColour& Colours() { return *CSingleton<AColour>::GetInstance(); }

    // InitFromXML of a "lookandfeel" element; the message of what it throws.
    std::string Init(const std::string& children)
    {
        const ParsedXml xml("<lookandfeel>" + children + "</lookandfeel>");
        // The check inside the action reports a false result as a test failure, apart from the
        // returned text. "BG" is a named value: an attribute that says BG stands for ff405060.
        const std::string error = ThrownText(
            [&] {
                EXPECT_TRUE(Look().InitFromXML(xml.Root(), {{"BG", "ff405060"}}));
            });
        // Success becomes an empty string, which the tests compare with.
        return error == "no exception" ? "" : error;
    }

    // Reads the colour that JUCE's components see, not the entry in the table of AColour.
    juce::uint32 JuceColour(int colourId) { return Look().findColour(colourId).getARGB(); }

    LookAndFeelEnvironment mEnvironment;
};
} // namespace

TEST_F(LookAndFeelXmlTest, ConstructionSetsTheConstantsColoursAndDefaultFont)
{
    const std::pair<const char*, float> constants[] = {{"combo-roundedcorner", 5.0f},
                                                       {"combo-two-triangles", 0.0f},
                                                       {"combo-txt-padding", 2.0f},
                                                       {"scrollbar-roundedcorner", 0.0f},
                                                       {"scrollbar-thumbindent", 2.0f}};
    // The first call of Look() constructs the singleton; no XML has been read, so these are the
    // constructor's own values.
    for (const auto& [name, value] : constants)
        EXPECT_EQ(Look().GetConstant(name), value) << name;

    const std::pair<int, juce::uint32> colours[] = {
        {juce::PopupMenu::backgroundColourId, 0xff2a2f39},
        {juce::PopupMenu::headerTextColourId, 0xffd3d3d3},
        {juce::PopupMenu::textColourId, 0xffd3d3d3},
        {juce::PopupMenu::highlightedBackgroundColourId, 0xffd3d3d3},
        {juce::PopupMenu::highlightedTextColourId, 0xff2a2f39},
        {juce::TextButton::buttonColourId, 0xff111111},
        {juce::TextButton::textColourOffId, 0xffffffff},
        {juce::TextButton::textColourOnId, 0xff99b9e7},
        {juce::ComboBox::outlineColourId, 0x00000000},
        {juce::ComboBox::backgroundColourId, 0xff050505},
        {juce::ComboBox::textColourId, 0xffffffff},
        {juce::ComboBox::buttonColourId, 0xffffffff},
        {juce::ComboBox::arrowColourId, 0xffffffff},
        {juce::Label::textColourId, 0xffd3d3d3},
        {juce::TextEditor::backgroundColourId, 0xff000000},
        {juce::TextEditor::outlineColourId, 0xff808080},
        {juce::TextEditor::focusedOutlineColourId, 0xffd3d3d3},
        {juce::TextEditor::shadowColourId, 0xff555555},
        {juce::TextEditor::highlightColourId, 0xffffffff},
        {juce::TextEditor::highlightedTextColourId, 0xff000000},
        {juce::TextEditor::textColourId, 0xffffffff},
        {juce::CaretComponent::caretColourId, 0xffffffff},
        {juce::TooltipWindow::backgroundColourId, 0xff103d6a},
        {juce::TooltipWindow::textColourId, 0xffd3d3d3},
        {juce::TooltipWindow::outlineColourId, 0xff9ae6ff},
        {juce::ScrollBar::backgroundColourId, 0xff0a0a0a},
        {juce::ScrollBar::thumbColourId, 0xff5a5a5a},
        {juce::ScrollBar::trackColourId, 0xff000000},
        {juce::Slider::textBoxOutlineColourId, 0x00000000},
    };
    // The constructor has already copied the table to JUCE's ids, without any InitFromXML.
    for (const auto& [colourId, argb] : colours)
        EXPECT_EQ(JuceColour(colourId), argb) << std::hex << colourId;

    const juce::Font font = Look().getPopupMenuFont();
    // The typeface name is read from the font file and differs from the file's name.
    EXPECT_EQ(font.getTypefaceName(), "DejaVu Sans");
    EXPECT_EQ(font.getHeight(), 22.0f);
    EXPECT_TRUE(mEnvironment.mLog.Matching({"| description", "| error"}).empty());
}

TEST_F(LookAndFeelXmlTest, ColourChildReachesJuceOnlyThroughTheFinalApply)
{
    // One colour is given as digits and one by the name BG, to cover both ways of writing a value.
    EXPECT_EQ(Init(R"(<colour name="popupmenu-bg" value="ff102030"/><colour name="combobox-bg" value="BG"/>)"), "");
    EXPECT_EQ(JuceColour(juce::PopupMenu::backgroundColourId), Colours().GetColour("popupmenu-bg").getARGB());
    EXPECT_EQ(JuceColour(juce::PopupMenu::backgroundColourId), 0xff102030u);
    EXPECT_EQ(JuceColour(juce::ComboBox::backgroundColourId), 0xff405060u);

    // Changes the table alone: JUCE's id keeps ff102030 until the next InitFromXML, even one
    // without an element, copies the table again.
    Colours().SetColour("popupmenu-bg", juce::Colour(0xff708090));
    EXPECT_EQ(JuceColour(juce::PopupMenu::backgroundColourId), 0xff102030u);
    // A build without a "lookandfeel" element applies the colours again.
    EXPECT_TRUE(Look().InitFromXML(nullptr, {}));
    EXPECT_EQ(JuceColour(juce::PopupMenu::backgroundColourId), 0xff708090u);
}

TEST_F(LookAndFeelXmlTest, ConstantsChildReadsLeadingDecimalNumbers)
{
    // Only decimal numbers: no hexadecimal, no "nan" or "inf" of the C library.
    const std::pair<const char*, float> cases[] = {{"1", 1.0f},
                                                   {"abc", 0.0f},
                                                   {" 2.5px", 2.5f},
                                                   {"-3e1", -30.0f},
                                                   {"0x10", 0.0f},
                                                   {"nan", 0.0f},
                                                   {"inf", 0.0f},
                                                   {"-infinity", 0.0f},
                                                   {".5", 0.5f},
                                                   {"4.e", 4.0f},
                                                   {"+.", 0.0f},
                                                   {"1e+", 1.0f},
                                                   {"1e999", std::numeric_limits<float>::max()},
                                                   {"-1e999", -std::numeric_limits<float>::max()}};
    // Reading stops at the first character that does not fit: "0x10" gives 0, "4.e" gives 4 and "
    // 2.5px" gives 2.5. Text without a leading number gives 0, and a number too large for a float
    // becomes the largest float of its sign, not infinity.
    for (const auto& [value, expected] : cases)
    {
        // This constant has no range of 0 to 10000 as the size constants do, so -30 and the
        // largest float come back unchanged instead of being replaced by a default.
        EXPECT_EQ(Init(std::string(R"(<constants name="combo-two-triangles" value=")") + value + "\"/>"), "");
        EXPECT_EQ(Look().GetConstant("combo-two-triangles"), expected) << value;
    }
}

TEST_F(LookAndFeelXmlTest, SkinChildIsHandedToTheColourTable)
{
    // The style's "color" attribute goes through the named values as well: BG arrives as ff405060.
    EXPECT_EQ(Init(R"(<skin name="dark"><style name="text" color="BG"/></skin>)"), "");
    EXPECT_EQ(Colours().GetStyleColour("dark", "text").getARGB(), 0xff405060u);
}

TEST_F(LookAndFeelXmlTest, FaultyChildrenThrowAndKeepWhatCameBefore)
{
    // One child that must fail, and the start of the message it must give; what follows, such as a
    // line number, is not compared.
    struct Case
    {
        const char* mChild;
        std::string mMessage;
    };
    // Covers unknown elements, where case counts, unknown constant and colour names, missing
    // attributes, and a value that is neither a named one nor hexadecimal digits.
    const Case cases[] = {
        {R"(<Colour name="window-bg" value="ff000001"/>)", "[XML] Invalid Node in LookAndFeel: Colour("},
        {R"(<colours/>)", "[XML] Invalid Node in LookAndFeel: colours("},
        {R"(<constants name="combo-two-triangle" value="1"/>)",
         "Attribute combo-two-triangle not initialized on lookandfeel CTOR" + kInitPlace},
        {R"(<colour name="window-background" value="ff000001"/>)",
         "Colour window-background not defined.(Quindel::JuceQuindelLib::AColour::SetColour::Line "},
        // The converter's tree colours are no names of the library.
        {R"(<colour name="treeview-converted" value="ff000001"/>)",
         "Colour treeview-converted not defined.(Quindel::JuceQuindelLib::AColour::SetColour::Line "},
        {R"(<colour name="treeview-modified" value="ff000001"/>)",
         "Colour treeview-modified not defined.(Quindel::JuceQuindelLib::AColour::SetColour::Line "},
        {R"(<colour name="treeview-failed" value="ff000001"/>)",
         "Colour treeview-failed not defined.(Quindel::JuceQuindelLib::AColour::SetColour::Line "},
        {R"(<colour name="window-bg"/>)", "Attribute (value) required not defined" + kInitPlace},
        {R"(<colour value="ff000001"/>)", "Attribute (name) required not defined" + kInitPlace},
        {R"(<constants name="combo-txt-padding"/>)", "Attribute (value) required not defined" + kInitPlace},
        {R"(<skin><style name="a" color="red"/></skin>)", "Attribute (name) required not defined" + kInitPlace},
        {R"(<colour name="window-bg" value="White"/>)", "invalid stoul argument"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.mChild);
        // Each case starts from defaults. Killing the look also kills the colour table, so nothing
        // set by the case before can satisfy the checks below.
        CSingleton<ALookAndFeel>::Kill();
        // The faulty child stands between valid ones, to show what is kept and what is not
        // reached.
        const std::string error =
            Init(std::string(R"(<user_togglebutton/><colour name="popupmenu-bg" value="ff0a0b0c"/>)"
                             R"(<constants name="combo-roundedcorner" value="9"/>)") +
                 entry.mChild + R"(<constants name="combo-txt-padding" value="7"/>)");
        EXPECT_TRUE(StartsWith(error, entry.mMessage)) << error;
        // Children before the fault have taken effect: the table holds ff0a0b0c and the corner is
        // 9. The padding stands after it, so it keeps its default 2 instead of 7. JUCE's id also
        // keeps its default, since the copy to JUCE comes after the last child.
        EXPECT_EQ(Colours().GetColour("popupmenu-bg").getARGB(), 0xff0a0b0cu);
        EXPECT_EQ(Look().GetConstant("combo-roundedcorner"), 9.0f);
        EXPECT_EQ(Look().GetConstant("combo-txt-padding"), 2.0f);
        // No colours were applied after the failure.
        EXPECT_EQ(JuceColour(juce::PopupMenu::backgroundColourId), 0xff2a2f39u);
    }
}

TEST_F(LookAndFeelXmlTest, DestructionKillsTheColoursAndFonts)
{
    EXPECT_EQ(Init(R"(<colour name="window-bg" value="ff000001"/>)"), "");
    // Only the look is killed here. Had the colour table survived, the next line would still read
    // ff000001 instead of the default.
    CSingleton<ALookAndFeel>::Kill();
    EXPECT_EQ(Colours().GetColour("window-bg").getARGB(), 0xff2b2b2bu);
}

// Stands outside the fixture because its SetUp would copy the fonts. The environment has to come
// first, so that the look searches the empty temporary folder.
TEST(LookAndFeelWithoutFonts, FallsBackToBuiltInFontsAndLogs)
{
    const LookAndFeelEnvironment environment;
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    // The fallback font keeps the height of 22 that the font from the file has.
    EXPECT_EQ(look.getPopupMenuFont().getHeight(), 22.0f);
    // One line, although the look has been constructed and asked for the font by now.
    EXPECT_EQ(
        environment.mLog
            .Matching({"| description", "| error",
                       "Font DejaVuSans.ttf not existing on folder fonts/(Quindel::JuceQuindelLib::AFont::LoadFont"})
            .size(),
        1u);

    EXPECT_EQ(look.GetIconFont().getHeight(), 15.0f);
    EXPECT_EQ(environment.mLog
                  .Matching({"| description", "| error", "Font fontawesome-webfont.ttf not existing on folder fonts/"})
                  .size(),
              1u);
}

TEST(LookAndFeelWithFonts, IconFontComesFromItsFile)
{
    const LookAndFeelEnvironment environment;
    // Must come before GetInstance, or the look could be built without the files.
    environment.AddLookAndFeelFonts();
    // This name is stored inside the font file, which is itself called fontawesome-webfont.ttf.
    EXPECT_EQ(CSingleton<ALookAndFeel>::GetInstance()->GetIconFont().getTypefaceName(), "FontAwesome");
    EXPECT_TRUE(environment.mLog.Matching({"| description", "| error"}).empty());
}
