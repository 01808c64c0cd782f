/*
 * Checks that the icon font holds the glyphs listed here and that the widget fonts are on disk.
 * One parameterised test loads the font through AFont and asks for the outline of each character,
 * while a control test shows that absent characters give an empty outline. Without that control, a
 * non-empty outline would prove little.
 */
#include "Painting.h"
#include "WidgetEnvironment.h"

#include "LookAndFeel/AFont.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
class IconFont : public ::testing::TestWithParam<juce::juce_wchar>
{
protected:
    WidgetEnvironment mWidgets;
};

TEST_P(IconFont, TheProjectFontDrawsTheIcon)
{
    const juce::Font font = CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf");
    // An assertion rather than an expectation, because the next line dereferences the typeface.
    ASSERT_NE(font.getTypefacePtr(), nullptr);
    const juce::Path outline = GlyphOutline(*font.getTypefacePtr(), GetParam());
    EXPECT_FALSE(outline.isEmpty()) << std::hex << GetParam();
}

// Each code becomes its own test with a fresh WidgetEnvironment; a new icon is covered by adding
// its code here.
INSTANTIATE_TEST_SUITE_P(EveryIconOfTheWidgets, IconFont,
                         ::testing::Values(0xE905, 0xE906, 0xE907, 0xE913, 0xE961, 0xE96F, 0xE970));

TEST(IconFontControl, ACharacterTheFontLacksDrawsNothing)
{
    const WidgetEnvironment widgets;
    const juce::Font font = CSingleton<AFont>::GetInstance()->GetFont("Quindel.ttf");
    EXPECT_TRUE(GlyphOutline(*font.getTypefacePtr(), 0xE900).isEmpty());
    EXPECT_TRUE(GlyphOutline(*font.getTypefacePtr(), 'A').isEmpty());
}

TEST(IconFontControl, TheWidgetFontsAreAllInTheFontsFolder)
{
    const WidgetEnvironment widgets;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fontawesome-webfont.ttf", "Quindel.ttf"})
        EXPECT_TRUE(juce::File(widgets.PathOf(std::string("fonts/") + name)).existsAsFile()) << name;
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
