#include "WidgetEnvironment.h"

#include "LookAndFeel/AFont.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The outline that the typeface draws for one character.
juce::Path OutlineOf(juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    juce::Path outline;
    if (!glyphs.isEmpty())
        typeface.getOutlineForGlyph(glyphs[0], outline);
    return outline;
}

class IconFont : public ::testing::TestWithParam<juce::juce_wchar>
{
protected:
    WidgetEnvironment mWidgets;
};

TEST_P(IconFont, TheProjectFontDrawsTheIcon)
{
    const juce::Font font = CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf");
    ASSERT_NE(font.getTypefacePtr(), nullptr);
    const juce::Path outline = OutlineOf(*font.getTypefacePtr(), GetParam());
    EXPECT_FALSE(outline.isEmpty()) << std::hex << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryIconOfTheWidgets, IconFont,
                         ::testing::Values(0xE905, 0xE906, 0xE907, 0xE913, 0xE961, 0xE96F, 0xE970));

TEST(IconFontControl, ACharacterTheFontLacksDrawsNothing)
{
    const WidgetEnvironment widgets;
    const juce::Font font = CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf");
    EXPECT_TRUE(OutlineOf(*font.getTypefacePtr(), 0xE900).isEmpty());
    EXPECT_TRUE(OutlineOf(*font.getTypefacePtr(), 'A').isEmpty());
}

TEST(IconFontControl, TheWidgetFontsAreAllInTheFontsFolder)
{
    const WidgetEnvironment widgets;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fontawesome-webfont.ttf", "Quindel.ttf"})
        EXPECT_TRUE(juce::File(widgets.PathOf(std::string("fonts/") + name)).existsAsFile()) << name;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
