#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "DeclarativeUI/Drawables/ADrawable.h"
#include "DeclarativeUI/Reading/UIBuildContext.h"
#include "LookAndFeel/AFont.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;
using Quindel::Testing::ReadFile;

namespace
{
const std::string kLoadFontPlace = "(Quindel::JuceQuindelLib::AFont::LoadFont::Line ";

class FontTest : public ::testing::Test
{
protected:
    AFont& Fonts() { return *CSingleton<AFont>::GetInstance(); }

    // The message of the CException that GetFont throws.
    std::string GetFontError(const std::string& name)
    {
        return ThrownText([&] { Fonts().GetFont(name); });
    }

    std::size_t MissLines(const std::string& name) const
    {
        return mEnvironment.mLog.Matching({"| gui", "| info", "Font " + name + " not available on the system"}).size();
    }

    LookAndFeelEnvironment mEnvironment;
};

// The number of pixels that a text in the font covers.
int CoveredPixels(const juce::Font& font, const juce::String& text)
{
    juce::Image image(juce::Image::ARGB, 80, 60, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        g.setFont(font.withHeight(40.0f));
        g.drawText(text, image.getBounds(), juce::Justification::centred, false);
    }
    int covered = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            covered += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
    return covered;
}

// A text as the big-endian UTF-16 of a font's name table.
std::string Utf16BigEndian(const std::string& text)
{
    std::string wide;
    for (const char c : text)
        wide += std::string(1, '\0') + c;
    return wide;
}

// The font's bytes with its family renamed to one that no installed font has.
std::string RenamedFamily(const std::string& bytes, const std::string& family = "Qvadra")
{
    std::string renamed = bytes;
    const std::pair<std::string, std::string> spellings[] = {{"DejaVu", family},
                                                             {Utf16BigEndian("DejaVu"), Utf16BigEndian(family)}};
    for (const auto& [from, to] : spellings)
        for (auto at = renamed.find(from); at != std::string::npos; at = renamed.find(from, at + to.size()))
            renamed.replace(at, from.size(), to);
    return renamed;
}

// The font's bytes with its character map and glyph name tables renamed in
// the table directory: FreeType opens it with no character map (from glyph
// names it would make one up).
std::string WithoutCharacterMap(const std::string& bytes)
{
    std::string damaged = bytes;
    const auto tables =
        static_cast<std::size_t>((static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]));
    for (std::size_t entry = 12; entry < 12 + 16 * tables; entry += 16)
        if (damaged.compare(entry, 4, "cmap") == 0 || damaged.compare(entry, 4, "post") == 0)
            damaged[entry] = 'x';
    return damaged;
}
} // namespace

TEST_F(FontTest, InstalledTypefaceByItsExactName)
{
    const juce::Font font = Fonts().GetFont("DejaVu Sans");
    EXPECT_EQ(font.getTypefaceName(), "DejaVu Sans");
    EXPECT_EQ(MissLines("DejaVu Sans"), 0u);
}

TEST_F(FontTest, ANameInAnotherCaseIsAFileName)
{
    const std::string error = GetFontError("dejavu sans");
    EXPECT_TRUE(StartsWith(error, "Font dejavu sans not existing on folder fonts/" + kLoadFontPlace)) << error;
    EXPECT_EQ(MissLines("dejavu sans"), 1u);
    EXPECT_FALSE(
        mEnvironment.mLog.Matching({"| description", "[CONF] File not found on ", "fonts/dejavu sans"}).empty());
}

TEST_F(FontTest, AFontFileIsReadOnceAndKept)
{
    mEnvironment.AddFont(kTextFontFile, "Text.ttf");
    const juce::Font first = Fonts().GetFont("Text.ttf");
    EXPECT_EQ(first.getTypefaceName(), "DejaVu Sans");
    std::filesystem::remove(mEnvironment.FontPath("Text.ttf"));

    const juce::Font second = Fonts().GetFont("Text.ttf");
    EXPECT_EQ(second.getTypefacePtr(), first.getTypefacePtr());
    EXPECT_GT(CoveredPixels(second, "Ag"), 100);
    EXPECT_EQ(MissLines("Text.ttf"), 2u);
}

TEST_F(FontTest, AFolderPartStaysBelowFonts)
{
    mEnvironment.AddFont(kTextFontFile, "sub/Inner.ttf");
    EXPECT_EQ(Fonts().GetFont("sub/Inner.ttf").getTypefaceName(), "DejaVu Sans");
    EXPECT_TRUE(StartsWith(GetFontError("Inner.ttf"), "Font Inner.ttf not existing on folder fonts/"));
}

TEST_F(FontTest, AFileFontPaintsTheFileGlyphs)
{
    mEnvironment.AddFont(kIconFontFile, "icons.ttf");
    // A glyph of the icon font's private area: no text font has it.
    const juce::String floppy = juce::String::charToString(static_cast<juce::juce_wchar>(0xf0c7));
    EXPECT_GT(CoveredPixels(Fonts().GetFont("icons.ttf"), floppy), 200);
}

TEST_F(FontTest, UnreadableFontFilesThrowAndAreNotKept)
{
    const std::string font = ReadFile(kTextFontFile);
    const std::pair<const char*, std::string> cases[] = {
        {"empty.ttf", ""},
        {"text.ttf", "not a font at all\n"},
        {"truncated.ttf", font.substr(0, 64)},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        mEnvironment.WriteFont(name, bytes);
        EXPECT_TRUE(
            StartsWith(GetFontError(name), "Failed to open file " + mEnvironment.FontPath(name) + kLoadFontPlace))
            << GetFontError(name);
        // Nothing was stored: the repaired file loads.
        mEnvironment.WriteFont(name, font);
        EXPECT_EQ(Fonts().GetFont(name).getTypefaceName(), "DejaVu Sans");
    }
}

TEST_F(FontTest, AFileFontKnowsTheStylesOfItsFamily)
{
    // A family that only this fonts folder holds, in a regular and a bold file.
    mEnvironment.WriteFont("Qvadra.ttf", RenamedFamily(ReadFile(kTextFontFile)));
    mEnvironment.WriteFont("QvadraBold.ttf", RenamedFamily(ReadFile(kBoldTextFontFile)));
    const juce::Font font = Fonts().GetFont("Qvadra.ttf");
    ASSERT_EQ(font.getTypefaceName(), juce::String("Qvadra Sans"));
    const juce::StringArray styles = font.getAvailableStyles();
    EXPECT_TRUE(styles.contains("Book")) << styles.joinIntoString(", ");
    EXPECT_TRUE(styles.contains("Bold")) << styles.joinIntoString(", ");
    EXPECT_GT(CoveredPixels(font.boldened(), "Ag"), 100);
}

// Names that are not UTF-8 (the bytes C0 3F) in the fonts folder, of a file
// and of a sub-folder, are skipped with a line naming the folder; the family
// is registered as without them.
TEST_F(FontTest, NamesThatAreNotUtf8AreSkippedWithALineNamingTheFolder)
{
    mEnvironment.WriteFont("Wexlar.ttf", RenamedFamily(ReadFile(kTextFontFile), "Wexlar"));
    mEnvironment.WriteFont("WexlarBold.ttf", RenamedFamily(ReadFile(kBoldTextFontFile), "Wexlar"));
    mEnvironment.WriteFont("\xC0\x3F.ttf", RenamedFamily(ReadFile(kTextFontFile), "Wexlar"));
    mEnvironment.WriteFont("\xC0\x3F/Wexlar.ttf", RenamedFamily(ReadFile(kTextFontFile), "Wexlar"));
    const juce::Font font = Fonts().GetFont("Wexlar.ttf");
    ASSERT_EQ(font.getTypefaceName(), juce::String("Wexlar Sans"));
    const juce::StringArray styles = font.getAvailableStyles();
    EXPECT_TRUE(styles.contains("Bold")) << styles.joinIntoString(", ");
    const std::string folder = std::filesystem::path(mEnvironment.FontPath("Wexlar.ttf")).parent_path().string();
    EXPECT_EQ(
        mEnvironment.mLog.Matching({"| gui", "| error", "A name that is not UTF-8 skipped in folder " + folder}).size(),
        2u);
}

TEST_F(FontTest, ADamagedSiblingIsLeftOutOfTheFamily)
{
    // A family of this folder only; its bold file has no character map.
    mEnvironment.WriteFont("Zyntra.ttf", RenamedFamily(ReadFile(kTextFontFile), "Zyntra"));
    mEnvironment.WriteFont("ZyntraBold.ttf", WithoutCharacterMap(RenamedFamily(ReadFile(kBoldTextFontFile), "Zyntra")));
    EXPECT_TRUE(
        StartsWith(GetFontError("ZyntraBold.ttf"), "Failed to open file " + mEnvironment.FontPath("ZyntraBold.ttf")));
    const juce::Font font = Fonts().GetFont("Zyntra.ttf");
    ASSERT_EQ(font.getTypefaceName(), juce::String("Zyntra Sans"));
    const juce::StringArray styles = font.getAvailableStyles();
    EXPECT_TRUE(styles.contains("Book")) << styles.joinIntoString(", ");
    EXPECT_FALSE(styles.contains("Bold")) << styles.joinIntoString(", ");
    EXPECT_EQ(
        mEnvironment.mLog
            .Matching({"| gui", "| error",
                       "Font file " + mEnvironment.FontPath("ZyntraBold.ttf") + " is no usable font: not registered"})
            .size(),
        1u);
    // Bold text in the family's regular face is drawn; a bold drawable of the
    // family is refused with its text.
    EXPECT_GT(CoveredPixels(font.boldened(), "Ag"), 100);
    const ParsedXml element(R"(<drawable font="Zyntra.ttf" bold="1"/>)");
    DeclarativeUI::ADrawable drawable("d1");
    drawable.SetParentBounds(100, 50);
    EXPECT_TRUE(StartsWith(
        ThrownText([&] { DeclarativeUI::ADrawable::GetDrawableAttribute(*element.Root(), drawable, {}, true); }),
        "Component: d1, bold type not available for the following font : Zyntra Sans<Regular> Available: [Book]"));
}
