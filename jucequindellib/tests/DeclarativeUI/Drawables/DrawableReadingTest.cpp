/*
 * Checks how ADrawable::GetDrawableAttribute turns the attributes of an XML element into bounds,
 * text, font, border, corners and colours, and which exception texts bad input gives. The tests
 * either call Read, which makes a drawable "d1", sets its parent's size and reads the element, or
 * build the drawable by hand when it needs a state beforehand. The parent's size has to come
 * before reading, since reading starts by checking it. Expressions use the fixture's constants: PW
 * is 100, GAP is 4 and $LABEL is "Cutoff".
 */
#include "DrawableTestSupport.h"

#include "core/CException.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using DrawableReadingTest = DrawableTest;

TEST_F(DrawableReadingTest, ParentSizeIsCheckedFirst)
{
    ADrawable drawable("d1");
    // The bad colour competes with the null parent size: getting the width message shows that the
    // size is checked before the colour is read.
    const Ground::XmlNode& element = Parse(R"(<drawable bg-color="nonsense"/>)");
    drawable.SetParentBounds(0, 0);
    EXPECT_EQ(Message([&] { ADrawable::GetDrawableAttribute(element, drawable, mContext, false); }),
              "Parent Component WIDTH of drawable d1 is null");
    EXPECT_EQ(Location([&] { drawable.CheckParentBounds(); }), "Quindel::JuceQuindelLib::IDrawable::CheckParentBounds");
    // With the width set, the check goes on to the height; with both at 0 it reported the width.
    drawable.SetParentBounds(10, 0);
    EXPECT_EQ(Message([&] { drawable.CheckParentBounds(); }), "Parent Component HEIGHT of drawable d1 is null");
    drawable.SetParentBounds(-4, -2);
    EXPECT_NO_THROW(drawable.CheckParentBounds()) << "a negative size passes";

    // No parent size was ever given here, and SetRelBounds refuses with a message of its own that
    // does not name the drawable.
    ADrawable unsized("d2");
    EXPECT_EQ(Message([&] { unsized.SetRelBounds(0, 0, 1, 1); }),
              "Parent Bounds should be defined before parsing the line");
}

TEST_F(DrawableReadingTest, BoundsAreTruncatedExpressionsOrTheWholeParent)
{
    // PW is the constant 100, not the parent's width of 200: y is 100/10 - 0.5 = 9.5, cut to 9
    // where rounding would give 10, and w is 50.
    const std::string element = R"(<drawable x="10.9" y="PW/10 - 0.5" w="PW/2" h="20" text="a"/>)";
    const auto placed = Read(element, 200, 100);
    EXPECT_EQ(placed->GetTextX(), 10);
    EXPECT_EQ(placed->GetTextY(), 9);
    EXPECT_EQ(placed->GetTextWidth(), 50 - 10) << "the area ends at the column of the drawable's width";
    EXPECT_EQ(placed->GetTextHeight(), 20 - 9);

    // With skipBounds the same x, y, w and h are ignored and the drawable covers its parent.
    const auto whole = Read(element, 200, 100, true);
    EXPECT_EQ(whole->GetTextX(), 0);
    EXPECT_EQ(whole->GetTextY(), 0);
    EXPECT_EQ(whole->GetTextWidth(), 200);
    EXPECT_EQ(whole->GetTextHeight(), 100);
}

TEST_F(DrawableReadingTest, StyleSuppliesMissingAttributes)
{
    const Ground::XmlNode& style = Parse(R"(<style text="from style" border="1" x="5"/>)");
    // The map holds a raw pointer, so the node must outlive the reading; Parse keeps its document
    // until the test ends.
    mContext.mPredefinedStyles["Framed"] = const_cast<Ground::XmlNode*>(&style);
    const auto drawable = Read(R"(<drawable predefined-style="Framed" text="own"/>)", 100, 50);
    // The element's own text wins over the style's, while the border and x, which it does not
    // give, come from the style.
    EXPECT_EQ(drawable->GetText(), "own");
    EXPECT_EQ(drawable->GetBorderThickness(), 1.0f);
    EXPECT_EQ(drawable->GetTextX(), 5);
    EXPECT_EQ(Message([&] { Read(R"(<drawable predefined-style="Nope"/>)", 100, 50); }), "Style Nope not existing");
}

TEST_F(DrawableReadingTest, TextReplacesConstantsAndResetsTheJustification)
{
    ADrawable drawable("d1");
    drawable.SetParentBounds(100, 50);
    // Set to something other than centred, so that the reset done by the reading shows.
    drawable.SetJustification(juce::Justification::topLeft);
    ADrawable::GetDrawableAttribute(Parse(R"(<drawable text="$LABEL Hz"/>)"), drawable, mContext, true);
    EXPECT_EQ(drawable.GetText(), "Cutoff Hz");
    // 36 is JUCE's horizontallyCentred (4) plus verticallyCentred (32).
    EXPECT_EQ(drawable.GetJustification(), 36);

    const auto justified = Read(R"(<drawable text-justify="tl" text="x"/>)", 100, 50);
    // 9 is left (1) plus top (8). Reading the text sets 36, so text-justify has to be applied
    // afterwards or it would be lost.
    EXPECT_EQ(justified->GetJustification(), 9) << "read after the text";

    drawable.SetJustification(juce::Justification::topLeft);
    ADrawable::GetDrawableAttribute(Parse(R"(<drawable/>)"), drawable, mContext, true);
    EXPECT_EQ(drawable.GetJustification(), 36) << "absent: centred";
    EXPECT_EQ(Message([&] { Read(R"(<drawable text-justify="lr"/>)", 100, 50); }),
              "2 horizontal flags in justification type for drawable d1: \"lr\".");
}

TEST_F(DrawableReadingTest, UppercaseCountsByPresence)
{
    // The value is not looked at: even "0" turns uppercase on, and only leaving the attribute out
    // keeps it off.
    EXPECT_EQ(Read(R"(<drawable uppercase="0"/>)", 100, 50)->GetUppercase(), 1);
    EXPECT_EQ(Read(R"(<drawable/>)", 100, 50)->GetUppercase(), 0);
}

TEST_F(DrawableReadingTest, BoldOnlyAddsWeight)
{
    ADrawable drawable("d1");
    drawable.SetParentBounds(100, 50);
    // The font is bold before the reading, to tell "leaves the weight alone" from "removes it".
    drawable.SetFont(juce::Font("DejaVu Sans", 15.0f, juce::Font::bold));
    ADrawable::GetDrawableAttribute(Parse(R"(<drawable bold="0"/>)"), drawable, mContext, true);
    EXPECT_TRUE(drawable.GetFont().isBold()) << "\"0\" does not unbold";

    const auto fileFont = Read(R"(<drawable font="DejaVuSans.ttf" bold="1" italic="1" underline="1"/>)", 100, 50);
    EXPECT_TRUE(fileFont->GetFont().isBold()) << "the file font's family has a bold style";
    EXPECT_TRUE(fileFont->GetFont().isItalic());
    EXPECT_TRUE(fileFont->GetFont().isUnderlined());
}

TEST_F(DrawableReadingTest, BoldOfAFamilyWithoutBoldFails)
{
    // This font file has a Regular style only; the message lists the font and the styles that
    // could be had.
    const std::string message =
        Message([&] { Read(R"(<drawable font="fontawesome-webfont.ttf" bold="1"/>)", 100, 50); });
    EXPECT_EQ(
        message,
        "Component: d1, bold type not available for the following font : FontAwesome<Regular> Available: [Regular]");
    EXPECT_EQ(Location([&] { Read(R"(<drawable font="fontawesome-webfont.ttf" bold="1"/>)", 100, 50); }),
              "Quindel::JuceQuindelLib::ADrawable::GetDrawableAttribute");
}

TEST_F(DrawableReadingTest, FontFollowsTheHeightUnlessFixed)
{
    // The size is 100/5 = 20 points at a height of 50, and doubling the height to 100 doubles it
    // to 40.
    const auto scaled = Read(R"(<drawable fontsize="PW/5"/>)", 100, 50);
    EXPECT_NEAR(scaled->GetFont().getHeightInPoints(), 20.0f, 1e-3);
    scaled->SetParentBounds(100, 100);
    EXPECT_NEAR(scaled->GetFont().getHeightInPoints(), 40.0f, 1e-3);

    // resize-font="0" keeps the 20 points whatever the parent's height becomes.
    const auto fixed = Read(R"(<drawable fontsize="20" resize-font="0"/>)", 100, 50);
    fixed->SetParentBounds(100, 100);
    EXPECT_NEAR(fixed->GetFont().getHeightInPoints(), 20.0f, 1e-3);

    // The drawable's height of 25 becomes 50 when its parent's doubles, which takes the font from
    // 10 to 20 points.
    const auto placed = Read(R"(<drawable y="10" h="25" fontsize="10"/>)", 100, 50);
    placed->SetParentBounds(100, 100);
    EXPECT_NEAR(placed->GetFont().getHeightInPoints(), 20.0f, 1e-3) << "scaled with the drawable's own height";
}

TEST_F(DrawableReadingTest, MultilineAndFittedExcludeEachOther)
{
    EXPECT_EQ(Message([&] { Read(R"(<drawable text-multiline="1" text-fitted="1"/>)", 100, 50); }),
              "Component: d1, text-multiline and text-fitted are exclusive.");
    // The mere presence of text-multiline, even as "0", keeps text-fitted from being applied.
    const auto neither = Read(R"(<drawable text-multiline="0" text-fitted="1"/>)", 100, 50);
    EXPECT_FALSE(neither->IsTextMultiline());
    EXPECT_FALSE(neither->IsTextFitted()) << "text-fitted is not read after text-multiline";
    // Alone, text-fitted is read, and its line limit accepts a named constant.
    const auto fitted = Read(R"(<drawable text-fitted="1" fitted-max-lines="GAP"/>)", 100, 50);
    EXPECT_TRUE(fitted->IsTextFitted());
    const auto multiline = Read(R"(<drawable text-multiline="1" text-fitted="0"/>)", 100, 50);
    EXPECT_TRUE(multiline->IsTextMultiline());

    // The setters keep the same rule as the reading: turning one mode on turns the other off, in
    // both directions.
    multiline->SetTextFitted(true, -1);
    EXPECT_FALSE(multiline->IsTextMultiline());
    multiline->SetTextMultiline(true);
    EXPECT_FALSE(multiline->IsTextFitted());
}

TEST_F(DrawableReadingTest, BorderIsAtLeastOnePixel)
{
    // A colour alone is enough to give a border, and 0.3 is raised to 1. Without a border
    // attribute, or with border="0", the thickness stays 0, so the minimum applies only to a
    // border that is asked for.
    const struct
    {
        const char* mElement;
        float mThickness;
    } cases[] = {
        {R"(<drawable border="1"/>)", 1.0f},
        {R"(<drawable border-color="ff00ff00"/>)", 1.0f},
        {R"(<drawable border-thickness="0.3"/>)", 1.0f},
        {R"(<drawable border-thickness="GAP"/>)", 4.0f},
        {R"(<drawable border="0"/>)", 0.0f},
        {R"(<drawable/>)", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Read(c.mElement, 200, 50)->GetBorderThickness(), c.mThickness) << c.mElement;

    // 4 pixels of a width of 100 is 0.04; the parent's doubling makes the drawable 200 wide, and
    // 0.04 of that is 8.
    const auto thick = Read(R"(<drawable w="100" border-thickness="4"/>)", 200, 50);
    thick->SetParentBounds(400, 50);
    EXPECT_FLOAT_EQ(thick->GetBorderThickness(), 8.0f) << "a fraction of the drawable's width";
    EXPECT_EQ(Read(R"(<drawable border-color="ff00ff00"/>)", 200, 50)->GetBorderColour(), juce::Colour(0xff00ff00));
}

TEST_F(DrawableReadingTest, RoundedCorners)
{
    // A size without corner flags rounds all four corners, whose flags add up to 15.
    const auto sizeOnly = Read(R"(<drawable rounded-corners-size="8"/>)", 200, 50);
    EXPECT_EQ(sizeOnly->GetRoundedCorners(), 15);
    EXPECT_FLOAT_EQ(sizeOnly->GetRoundedCornersSize(), 8.0f);
    // "2" selects no corner, even with a size beside it.
    EXPECT_EQ(Read(R"(<drawable rounded-corners="2" rounded-corners-size="8"/>)", 200, 50)->GetRoundedCorners(), 0);
    EXPECT_EQ(Read(R"(<drawable rounded-corners="t"/>)", 200, 50)->GetRoundedCorners(), kCornerTop);
    EXPECT_EQ(Message([&] { Read(R"(<drawable rounded-corners="q"/>)", 200, 50); }),
              "Unknown Corner flag 'q' for drawable drawable: \"q\".")
        << "the element's name, not the drawable's";

    // The corner keeps its pixel size when the drawable's bounds change.
    ADrawable drawable("d1");
    drawable.SetParentBounds(100, 100);
    drawable.SetRoundedCornersSize(10.0f);
    // The width halves from 100 to 50. Keeping the fraction 10/100 would shrink the corner to 5,
    // so it has to be worked out again for the new bounds.
    drawable.SetRelBounds(0, 0, 50, 50);
    EXPECT_FLOAT_EQ(drawable.GetRoundedCornersSize(), 10.0f);

    // A size given before the parent's becomes a fraction once it is known.
    ADrawable early("d2");
    early.SetRoundedCornersSize(8.0f);
    // 8 of 80 is 0.1, so a width of 160 gives 16; the height stays at 40 and plays no part.
    early.SetParentBounds(80, 40);
    EXPECT_FLOAT_EQ(early.GetRoundedCornersSize(), 8.0f);
    early.SetParentBounds(160, 40);
    EXPECT_FLOAT_EQ(early.GetRoundedCornersSize(), 16.0f);
}

TEST_F(DrawableReadingTest, ColoursAndSkins)
{
    // A colour is given either as hexadecimal digits, alpha first, or by name.
    const auto drawable = Read(R"(<drawable bg-color="ff102030" text-color="red"/>)", 100, 50);
    EXPECT_EQ(drawable->GetBackgroundColour(), juce::Colour(0xff102030));
    EXPECT_EQ(drawable->GetTextColour(), juce::Colours::red);
    EXPECT_EQ(Read(R"(<drawable/>)", 100, 50)->GetTextColour(), juce::Colour(0xff000000)) << "sc-default-text";
    EXPECT_EQ(Read(R"(<drawable/>)", 100, 50)->GetBackgroundColour(), Ground::kNoColour);

    // The fixture's constructor adds no skin, so looking up a colour style under this name fails.
    mContext.mCurrentSkin = "dark";
    EXPECT_EQ(Message([&] { Read(R"(<drawable text-color-style="title"/>)", 100, 50); }), "This skin doesn't exist");
    // Only the fact that something is thrown is checked, not its wording.
    EXPECT_NE(Message([&] { Read(R"(<drawable bg-color="zz"/>)", 100, 50); }), "no exception");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
