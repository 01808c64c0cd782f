#include "ButtonTestSupport.h"

#include "widgets/buttons/IconLayout.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::RelativeTextArea;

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
    EXPECT_EQ(centred.mIconArea, juce::Rectangle<int>(40, 0, 20, 30));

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
    LayOutIcon(icon, 200, 40, 20, true, text);
    EXPECT_EQ(icon.mIconArea, juce::Rectangle<int>(0, 0, 28, 40)) << "lead 8 + glyph 20, drawn right-aligned";
    EXPECT_FLOAT_EQ(text.mX, 0.18f);
    EXPECT_FLOAT_EQ(text.mWidth, 0.82f);
    EXPECT_FLOAT_EQ(text.mHeight, 1.0f);
    EXPECT_FLOAT_EQ(text.mY, 0.25f) << "the vertical place stays";

    IconAttribute narrow = Icon();
    LayOutIcon(narrow, 30, 40, 20, true, text);
    EXPECT_EQ(narrow.mIconArea.getWidth(), 25) << "the lead shrinks to the half of the free room";
}

TEST(IconLayoutTest, TextBeforeIconAndVerticalIcons)
{
    RelativeTextArea text;
    IconAttribute after = Icon();
    after.mTextBeforeIcon = true;
    LayOutIcon(after, 200, 40, 20, true, text);
    EXPECT_EQ(after.mIconArea, juce::Rectangle<int>(172, 0, 20, 40));
    EXPECT_FLOAT_EQ(text.mX, 0.0f);
    EXPECT_FLOAT_EQ(text.mWidth, 164.0f / 200.0f);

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
    button->setSize(100, 30);
    button->UpdateAfterChildrenLoading();
    EXPECT_FLOAT_EQ(button->GetIcon().mFont.getHeight(), 20.0f);
    button->setSize(200, 30);
    EXPECT_FLOAT_EQ(button->GetIcon().mFont.getHeight(), 40.0f);
    const int glyph = button->GetIcon().mFont.getStringWidth("A");
    EXPECT_EQ(button->GetIcon().mIconArea.getX(), (200 - glyph) / 2) << "icon only: centred";
}

TEST(IconButtonTest, IconButtonLook)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<icon-button title=\"b\" icon-text=\"A\"/>");
    const std::unique_ptr<Button> button(Button::Create(*xml.Root(), "b", environment.mContext));
    EXPECT_EQ(button->GetHoverColour(), juce::Colour(0x44ffffff));
    EXPECT_EQ(button->GetBackgroundColour(), juce::Colour(0xff000000));
    EXPECT_EQ(button->GetRoundedCorners(), DeclarativeUI::kCornerAll);
}

TEST(IconButtonTest, MissingIconFontFailsTheFactory)
{
    ButtonEnvironment environment;
    const ParsedXml xml("<icon-button title=\"b\" icon-font=\"none.ttf\"/>");
    EXPECT_TRUE(StartsWith(ThrownText([&] { Button::Create(*xml.Root(), "b", environment.mContext); }),
                           "Font none.ttf not existing on folder fonts/"));
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
