/*
 * Checks where an icon button puts its glyph and its text. The first tests call LayOutIcon
 * directly with a width, a height, a glyph width and whether there is a text, so the expected
 * numbers can be worked out by hand. The layout tests on real buttons use Button::Create, setSize
 * and UpdateAfterChildrenLoading in that order, because loading turns the font size into a
 * fraction of the width the button has by then. Later sizes scale from that fraction.
 */
#include "ButtonTestSupport.h"

#include "widgets/buttons/IconLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::RelativeTextArea;

// Unset margins need no conversion, so an icon without margins counts as relative from the start.
// A given margin is absolute until the first layout divides it by the width.
IconAttribute Icon(float before = IconAttribute::kUnsetMargin, float after = IconAttribute::kUnsetMargin)
{
    IconAttribute icon;
    icon.mHasIcon = true;
    icon.mIconText = "x";
    icon.mMarginBefore = before;
    icon.mMarginAfter = after;
    icon.mMarginsAreRelative = before == IconAttribute::kUnsetMargin && after == IconAttribute::kUnsetMargin;
    return icon;
}

TEST(IconLayoutTest, IconOnlyIsCentredOrAfterItsMargin)
{
    RelativeTextArea text;
    IconAttribute centred = Icon();
    LayOutIcon(centred, 100, 30, 20, false, text);
    // The free room is 100 - 20 = 80, and half of it puts the glyph at x 40, over the full height.
    EXPECT_EQ(centred.mIconArea, juce::Rectangle<int>(40, 0, 20, 30));

    // 10 of 100 becomes 0.1, and at a width of 300 that gives x 30. The relative flag keeps the
    // second layout from dividing the margin again.
    IconAttribute margin = Icon(10.0f);
    LayOutIcon(margin, 100, 30, 20, false, text);
    EXPECT_EQ(margin.mIconArea.getX(), 10);
    EXPECT_FLOAT_EQ(margin.mMarginBefore, 0.1f) << "the margin became a fraction of the width";
    EXPECT_TRUE(margin.mMarginsAreRelative);
    LayOutIcon(margin, 300, 30, 20, false, text);
    EXPECT_EQ(margin.mIconArea.getX(), 30) << "and follows the width";
}

TEST(IconLayoutTest, HorizontalIconLeadsTheText)
{
    RelativeTextArea text{0.5f, 0.25f, 0.5f, 0.5f};
    IconAttribute icon = Icon();
    // The icon area ends at 8 + 20 = 28, and another 8 separates it from the text: 36 / 200 gives
    // the start 0.18 and leaves a width of 0.82.
    LayOutIcon(icon, 200, 40, 20, true, text);
    EXPECT_EQ(icon.mIconArea, juce::Rectangle<int>(0, 0, 28, 40)) << "lead 8 + glyph 20, drawn right-aligned";
    EXPECT_FLOAT_EQ(text.mX, 0.18f);
    EXPECT_FLOAT_EQ(text.mWidth, 0.82f);
    EXPECT_FLOAT_EQ(text.mHeight, 1.0f);
    EXPECT_FLOAT_EQ(text.mY, 0.25f) << "the vertical place stays";

    // 30 - 20 leaves 10 free, and half of that is a lead of 5 in place of 8, so the area is 5 + 20
    // = 25 wide.
    IconAttribute narrow = Icon();
    LayOutIcon(narrow, 30, 40, 20, true, text);
    EXPECT_EQ(narrow.mIconArea.getWidth(), 25) << "the lead shrinks to the half of the free room";
}

TEST(IconLayoutTest, TextBeforeIconAndVerticalIcons)
{
    RelativeTextArea text;
    // With the text first, the glyph ends 8 before the right edge, at x 200 - 8 - 20 = 172, and
    // the text ends 8 before the glyph, at 164.
    IconAttribute after = Icon();
    after.mTextBeforeIcon = true;
    LayOutIcon(after, 200, 40, 20, true, text);
    EXPECT_EQ(after.mIconArea, juce::Rectangle<int>(172, 0, 20, 40));
    EXPECT_FLOAT_EQ(text.mX, 0.0f);
    EXPECT_FLOAT_EQ(text.mWidth, 164.0f / 200.0f);

    // The odd height shows the rounding down: half of 41 gives a height of 20, and a tenth gives y
    // 4. The text takes the half that starts at 0.45. When the text goes first, the two starts are
    // swapped, and 0.45 of 41 is 18.45, so the icon lies at y 18.
    IconAttribute below = Icon();
    below.mVerticalIcon = true;
    LayOutIcon(below, 100, 41, 20, true, text);
    EXPECT_EQ(below.mIconArea, juce::Rectangle<int>(40, 4, 20, 20));
    EXPECT_FLOAT_EQ(text.mY, 0.45f);
    EXPECT_FLOAT_EQ(text.mHeight, 0.5f);

    below.mTextBeforeIcon = true;
    LayOutIcon(below, 100, 41, 20, true, text);
    EXPECT_EQ(below.mIconArea.getY(), 18);
    EXPECT_FLOAT_EQ(text.mY, 0.1f);
}

TEST(IconLayoutTest, EmptyIconTextLeavesTheWholeWidthToTheText)
{
    // The text area starts with values that differ from the expected ones, so fields left
    // untouched would show. With a glyph width of 0 no lead or gap is taken from the text.
    RelativeTextArea text{0.3f, 0.0f, 0.2f, 0.0f};
    IconAttribute icon = Icon();
    icon.mIconText.clear();
    LayOutIcon(icon, 100, 30, 0, true, text);
    EXPECT_EQ(icon.mIconArea.getWidth(), 0);
    EXPECT_FLOAT_EQ(text.mX, 0.0f);
    EXPECT_FLOAT_EQ(text.mWidth, 1.0f);
    EXPECT_FLOAT_EQ(text.mHeight, 1.0f);
}

TEST(IconButtonTest, FontFollowsTheWidth)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<icon-button title=\"b\" icon-fontsize=\"20\" icon-text=\"A\"/>");
    const std::unique_ptr<Button> button(Button::Create(*xml.Root(), "b", environment.mContext));
    // The size is set before loading, as the fraction is taken from it: 20 of 100 is 0.2, and a
    // width of 200 then gives a font of 40.
    button->setSize(100, 30);
    button->UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(button->GetIcon().mFont.getHeight(), 20.0f);
    button->setSize(200, 30);
    EXPECT_FLOAT_EQ(button->GetIcon().mFont.getHeight(), 40.0f);
    const int glyph = button->GetIcon().mFont.getStringWidth("A");
    EXPECT_EQ(button->GetIcon().mIconArea.getX(), (200 - glyph) / 2) << "icon only: centred";
}

// A margin is a share of the width from none to all of it, whatever the
// expression gives: an icon or a text beyond the button was a coordinate
// out of the range of int.
TEST(IconButtonTest, MarginsBeyondTheWidthOrNotNumbersStayWithinTheButton)
{
    ButtonEnvironment environment;
    const char* const attributes[] = {"icon-margin-before", "icon-margin"};
    // 0/0 is not a number, 1/0 and -1/0 are infinite, and the last two are finite but outside the
    // range of a 32-bit int.
    const char* const values[] = {"0/0", "1/0", "-1/0", "99999999999", "-99999999999"};
    for (const char* attribute : attributes)
        for (const char* value : values)
            for (const bool withText : {false, true})
                for (const bool textFirst : {false, true})
                {
                    const std::string element = std::string("<icon-button title=\"b\" icon-text=\"A\" ") + attribute +
                                                "=\"" + value + "\" text-before-icon=\"" + (textFirst ? "1" : "0") +
                                                "\"/>";
                    SCOPED_TRACE(element + (withText ? " with a text" : ""));
                    // The parsed element is a temporary that ends with this statement, so the
                    // button has to do without its node afterwards.
                    const std::unique_ptr<Button> button(
                        Button::Create(*ParsedXml(element).Root(), "b", environment.mContext));
                    if (withText)
                        button->SetText("T");
                    button->setSize(100, 30);
                    button->UpdateAfterChildrenLoading();
                    const IconAttribute& icon = button->GetIcon();
                    // The unset mark is accepted too, because icon-margin-before alone leaves the
                    // other margin unset.
                    for (const float margin : {icon.mMarginBefore, icon.mMarginAfter})
                        EXPECT_TRUE(margin == IconAttribute::kUnsetMargin || (margin >= 0.0f && margin <= 1.0f))
                            << margin;
                    // The icon may reach at most one button width of 100 beyond either edge.
                    EXPECT_GE(icon.mIconArea.getX(), -100);
                    EXPECT_LE(icon.mIconArea.getRight(), 200);
                    const DeclarativeUI::RelativeTextArea text = button->GetRelativeTextArea();
                    EXPECT_TRUE(std::isfinite(text.mX) && std::abs(text.mX) <= 3.0f) << text.mX;
                    EXPECT_TRUE(std::isfinite(text.mWidth) && std::abs(text.mWidth) <= 3.0f) << text.mWidth;
                }
}

// Margins of 1/0 and 99999999999, alone or both, with the text before or
// after the icon: together they leave the text area a part of the button,
// from x in 0..1 and width in 0..1 - x (a margin as wide as the button left
// it at x 1.58 and width -0.58).
TEST(IconButtonTest, MarginsTogetherKeepTheTextAreaInsideTheButton)
{
    ButtonEnvironment environment;
    const char* const attributes[] = {"icon-margin", "icon-margin-before", "icon-margin-after"};
    const char* const values[] = {"1/0", "99999999999"};
    for (const char* attribute : attributes)
        for (const char* value : values)
            for (const bool textFirst : {false, true})
            {
                const std::string element = std::string("<icon-button title=\"b\" icon-text=\"A\" ") + attribute +
                                            "=\"" + value + "\" text-before-icon=\"" + (textFirst ? "1" : "0") + "\"/>";
                SCOPED_TRACE(element);
                const std::unique_ptr<Button> button(
                    Button::Create(*ParsedXml(element).Root(), "b", environment.mContext));
                button->SetText("T");
                button->setSize(100, 30);
                button->UpdateAfterChildrenLoading();
                const DeclarativeUI::RelativeTextArea text = button->GetRelativeTextArea();
                EXPECT_GE(text.mX, 0.0f);
                EXPECT_LE(text.mX, 1.0f);
                EXPECT_GE(text.mWidth, 0.0f);
                // The small allowance covers float rounding when start and width add up to the
                // whole button.
                EXPECT_LE(text.mWidth, 1.0f - text.mX + 1e-6f);
            }
}

// A glyph wider than its button still starts at its lead: the part inside
// the button is drawn.
TEST(IconButtonTest, AGlyphWiderThanTheButtonIsDrawnFromItsLead)
{
    ButtonEnvironment environment;
    // U+F00C of the icon font, the check mark.
    const ParsedXml xml("<icon-button title=\"b\" icon-fontsize=\"60\" icon-text=\"\xEF\x80\x8C\"/>");
    const std::unique_ptr<Button> button(Button::Create(*xml.Root(), "b", environment.mContext));
    button->SetText("T");
    button->SetTextColour(juce::Colours::red);
    button->setSize(30, 40);
    button->UpdateAfterChildrenLoading();
    // Both ASSERTs are preconditions: the glyph really is wider than the 30 pixels, and the text
    // starts outside the image, so red pixels can come from the glyph alone.
    ASSERT_GT(button->GetIcon().mFont.getStringWidth("\xEF\x80\x8C"), 30);
    ASSERT_GE(button->GetRelativeTextArea().mX, 1.0f) << "the text lies right of the button";
    juce::Image image(juce::Image::ARGB, 30, 40, true);
    {
        juce::Graphics g(image);
        button->PaintContent(g);
    }
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            red += image.getPixelAt(x, y).getRed() > 128 ? 1 : 0;
    // 50 of the 1200 pixels is a low bar: it proves that the glyph is drawn without depending on
    // its exact outline.
    EXPECT_GT(red, 50);
}

TEST(IconButtonTest, IconButtonLook)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<icon-button title=\"b\" icon-text=\"A\"/>");
    const std::unique_ptr<Button> button(Button::Create(*xml.Root(), "b", environment.mContext));
    // The element names no colours or corners, so these are the defaults of an icon button: a
    // translucent white hover, an opaque black background and all corners rounded.
    EXPECT_EQ(button->GetHoverColour(), juce::Colour(0x44ffffff));
    EXPECT_EQ(button->GetBackgroundColour(), juce::Colour(0xff000000));
    EXPECT_EQ(button->GetRoundedCorners(), DeclarativeUI::kCornerAll);
}

TEST(IconButtonTest, MissingIconFontFailsTheFactory)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<icon-button title=\"b\" icon-font=\"none.ttf\"/>");
    // Only the beginning of the text is compared, up to the folder name.
    EXPECT_TRUE(StartsWith(ThrownText([&] { Button::Create(*xml.Root(), "b", environment.mContext); }),
                           "Font none.ttf not existing on folder fonts/"));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
