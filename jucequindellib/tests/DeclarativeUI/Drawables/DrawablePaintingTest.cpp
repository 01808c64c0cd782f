/*
 * Renders drawables, nearly all of them read from XML, into images and compares pixels to pin down
 * backgrounds, gradients, corners, borders, bevels and text. Expected positions follow from the
 * parent size given to Read and from the element's own attributes, and some tests resize the
 * parent and paint again. Flat fills are compared exactly. Edges, gradients and glyphs get
 * tolerances or only a comparison of brighter against darker, because anti-aliasing and the font
 * decide their exact pixels.
 */
#include "DrawableTestSupport.h"

#include "LookAndFeel/Images/ImageFiles.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
using DrawablePaintingTest = DrawableTest;

// The horizontal extent of the painted pixels in the rows [top, bottom).
juce::Range<int> PaintedColumns(const juce::Image& image, int top, int bottom)
{
    // These start values make an image without paint give an empty range at its width: for 100
    // columns the pair is {100, 0}, and juce::Range raises the end to 100. Upper limits on a
    // column then fail instead of passing by accident.
    int first = image.getWidth();
    int last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (Painted(image, x, y))
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // The end is exclusive, so painted columns 10 to 39 give {10, 40}.
    return {first, last + 1};
}

// Opaque green up to the anti-aliasing of an edge on a fractional position.
bool NearlyGreen(juce::Colour colour)
{
    return colour.getAlpha() > 240 && colour.getGreen() > 240 && colour.getRed() < 16 && colour.getBlue() < 16;
}

TEST_F(DrawablePaintingTest, PlainBackgroundFillsTheDrawableArea)
{
    const auto drawable = Read(R"(<drawable x="10" y="20" w="30" h="10" bg-color="ff0000ff"/>)", 100, 50);
    const juce::Image image = Paint(*drawable);
    // The area covers columns 10 to 39 and rows 20 to 29. Both extreme corners are probed here,
    // and the loop below probes one pixel beyond each of the four sides.
    EXPECT_EQ(image.getPixelAt(10, 20), juce::Colour(0xff0000ff));
    EXPECT_EQ(image.getPixelAt(39, 29), juce::Colour(0xff0000ff));
    for (const auto& [x, y] : {std::pair{9, 25}, {40, 25}, {20, 19}, {20, 30}})
        EXPECT_FALSE(Painted(image, x, y)) << x << "," << y;

    drawable->SetParentBounds(200, 100);
    const juce::Image resized = Paint(*drawable);
    // Position and size double with the parent, giving columns 20 to 79 and rows 40 to 59.
    EXPECT_EQ(resized.getPixelAt(20, 40), juce::Colour(0xff0000ff));
    EXPECT_EQ(resized.getPixelAt(79, 59), juce::Colour(0xff0000ff));
    EXPECT_FALSE(Painted(resized, 80, 50));
}

// A size far beyond any screen, held where JUCE's renderer can still fill
// it: the background covers the whole parent, square or rounded, also once
// the parent has grown a hundredfold.
TEST_F(DrawablePaintingTest, SizesBeyondTheScreenAreHeldWhereTheRendererFillsThem)
{
    for (const char* corners : {"", R"( rounded-corners="a" rounded-corners-size="4")"})
    {
        SCOPED_TRACE(corners);
        const auto drawable = Read(std::string(R"(<drawable x="0" y="0" w="100000000000" h="100000000000")") +
                                       R"( bg-color="ff0000ff")" + corners + "/>",
                                   100, 50);
        const juce::Image image = Paint(*drawable);
        // The point (98, 48) is close to the parent's corner and still filled in the rounded case,
        // because the drawable's own corner lies far outside the parent.
        for (const auto& [x, y] : {std::pair{50, 25}, {98, 48}, {50, 48}})
            EXPECT_EQ(image.getPixelAt(x, y), juce::Colour(0xff0000ff)) << x << "," << y;
        drawable->SetParentBounds(10000, 50);
        EXPECT_EQ(Paint(*drawable).getPixelAt(5000, 25), juce::Colour(0xff0000ff));
    }
}

TEST_F(DrawablePaintingTest, OverrideColourReplacesTheBackground)
{
    const auto drawable = Read(R"(<drawable bg-color="ff0000ff"/>)", 20, 20);
    juce::Image image(juce::Image::ARGB, 20, 20, true);
    juce::Graphics g(image);
    // The colour passed in wins over the blue read from the element.
    drawable->DrawBackground(g, false, juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(10, 10), juce::Colour(0xffff0000));
}

TEST_F(DrawablePaintingTest, GradientIsMeasuredFromTheParentTop)
{
    // Green at the drawable's height, red at half of it: both measured from
    // the parent's top edge.
    const std::string colours = R"(bg-color="ffff0000" bg-gradient="1" gradient-color="ff00ff00" gradient-size="0.5")";
    // In a parent 100 high the red holds down to row 50 and then blends into green at 100. Row 75
    // is halfway, with about 127 of each, and row 99 is almost pure green.
    const juce::Image whole = Paint(*Read("<drawable " + colours + "/>", 10, 100));
    EXPECT_EQ(whole.getPixelAt(5, 10), juce::Colour(0xffff0000));
    EXPECT_EQ(whole.getPixelAt(5, 49), juce::Colour(0xffff0000));
    EXPECT_GT(whole.getPixelAt(5, 75).getGreen(), 100);
    EXPECT_GT(whole.getPixelAt(5, 75).getRed(), 100);
    EXPECT_GT(whole.getPixelAt(5, 99).getGreen(), 240);

    // A drawable in the lower half lies wholly beyond the gradient's green end.
    const juce::Image lower = Paint(*Read(R"(<drawable y="50" h="50" )" + colours + "/>", 10, 100));
    // With a height of 50 the blend runs from 25 to 50 below the parent's top, while the drawable
    // covers rows 50 to 99. If it were measured from the drawable's own top, row 55 would still be
    // red.
    EXPECT_FALSE(Painted(lower, 5, 40));
    EXPECT_EQ(lower.getPixelAt(5, 55), juce::Colour(0xff00ff00));
    EXPECT_EQ(lower.getPixelAt(5, 95), juce::Colour(0xff00ff00));
}

TEST_F(DrawablePaintingTest, GradientWithoutItsColourShadesTheBackground)
{
    const juce::Image image = Paint(*Read(R"(<drawable bg-color="ff808080" bg-gradient="1"/>)", 10, 100));
    const juce::Colour top = image.getPixelAt(5, 0);
    const juce::Colour bottom = image.getPixelAt(5, 99);
    // Without a second colour the blend is made from the background itself, darker at the top and
    // lighter at the bottom.
    EXPECT_LT(top.getBrightness(), juce::Colour(0xff808080).getBrightness());
    EXPECT_GT(bottom.getBrightness(), juce::Colour(0xff808080).getBrightness());
}

TEST_F(DrawablePaintingTest, TransparentBackgroundDrawsNothing)
{
    // A missing background colour and one with zero alpha count the same: neither a gradient
    // colour nor rounded corners make the drawable visible.
    const char* const elements[] = {
        R"(<drawable bg-gradient="1" gradient-color="ff00ff00" gradient-size="1"/>)",
        R"(<drawable bg-gradient="1" rounded-corners-size="5"/>)",
        R"(<drawable bg-color="00ff0000" bg-gradient="1" gradient-color="ff00ff00"/>)",
    };
    for (const char* element : elements)
        EXPECT_TRUE(IsImageTransparent(Paint(*Read(element, 40, 40)))) << element;
}

TEST_F(DrawablePaintingTest, RoundedCornersCutOnlyTheFlaggedCorners)
{
    // Without a rounded-corners attribute the size alone rounds the corners. With radius 10 the
    // centre of pixel (0, 0) is about 13.4 from the arc's centre, so it stays empty, while the
    // middle of the edge is filled.
    const juce::Image all = Paint(*Read(R"(<drawable bg-color="ff0000ff" rounded-corners-size="10"/>)", 40, 40));
    EXPECT_FALSE(Painted(all, 0, 0));
    EXPECT_FALSE(Painted(all, 39, 39));
    EXPECT_TRUE(Painted(all, 20, 0));
    EXPECT_TRUE(Painted(all, 20, 20));

    // A single side letter stands for both corners on that side.
    const juce::Image bottom =
        Paint(*Read(R"(<drawable bg-color="ff0000ff" rounded-corners="b" rounded-corners-size="10"/>)", 40, 40));
    EXPECT_TRUE(Painted(bottom, 0, 0));
    EXPECT_TRUE(Painted(bottom, 39, 0));
    EXPECT_FALSE(Painted(bottom, 0, 39));
    EXPECT_FALSE(Painted(bottom, 39, 39));
}

TEST_F(DrawablePaintingTest, BorderIsARingOfItsThickness)
{
    // A thickness of 0.3 still paints a full ring one pixel wide: row 0 is covered and row 1 is
    // clear.
    const juce::Image thin = Paint(*Read(R"(<drawable border-color="ff00ff00" border-thickness="0.3"/>)", 40, 20));
    for (const auto& [x, y] : {std::pair{20, 0}, {20, 19}, {0, 10}, {39, 10}})
        EXPECT_TRUE(NearlyGreen(thin.getPixelAt(x, y))) << x << "," << y;
    for (const auto& [x, y] : {std::pair{20, 1}, {1, 10}, {38, 10}, {20, 10}})
        EXPECT_FALSE(Painted(thin, x, y)) << x << "," << y;

    const juce::Image thick = Paint(*Read(R"(<drawable border-color="ff00ff00" border-thickness="3"/>)", 40, 20));
    // A thickness of 3 lies wholly inside the area and covers rows 0 to 2.
    EXPECT_TRUE(NearlyGreen(thick.getPixelAt(20, 2)));
    EXPECT_FALSE(Painted(thick, 20, 3));
}

TEST_F(DrawablePaintingTest, TextStaysInsideItsArea)
{
    const auto left = Read(R"(<drawable text="WWWW" text-color="ffffffff" text-justify="l" text-x="10"/>)", 100, 20);
    const juce::Range<int> columns = PaintedColumns(Paint(*left), 0, 20);
    // The text may start up to 3 columns after text-x, which leaves room for the blank space
    // beside the first glyph.
    EXPECT_GE(columns.getStart(), 10);
    EXPECT_LT(columns.getStart(), 14);

    // Without its own width the area ends at the column of the drawable's
    // width (60), not at its right edge (80).
    const auto right = Read(R"(<drawable x="20" w="60" text="WW" text-color="ffffffff" text-justify="r"/>)", 100, 20);
    const juce::Range<int> rightColumns = PaintedColumns(Paint(*right), 0, 20);
    // An exclusive end of 60 means that column 59 is the last one that may be painted.
    EXPECT_LE(rightColumns.getEnd(), 60);
    EXPECT_GT(rightColumns.getEnd(), 55);

    const auto hidden = Read(R"(<drawable text="WW" text-color="ffffffff" text-display="0"/>)", 100, 20);
    EXPECT_TRUE(IsImageTransparent(Paint(*hidden)));
}

TEST_F(DrawablePaintingTest, TextIsCentredAfterTheTextAttribute)
{
    ADrawable drawable("d1");
    drawable.SetParentBounds(100, 20);
    // Reading the text attribute overrides this setting; if it were kept, the W would start near
    // column 0 and not between 40 and 60.
    drawable.SetJustification(juce::Justification::left);
    ADrawable::GetDrawableAttribute(Parse(R"(<drawable text="W" text-color="ffffffff"/>)"), drawable, mContext, true);
    const juce::Range<int> columns = PaintedColumns(Paint(drawable), 0, 20);
    EXPECT_GT(columns.getStart(), 40);
    EXPECT_LT(columns.getEnd(), 60);
}

TEST_F(DrawablePaintingTest, BevelLightsTheTopEdgeUnlessSwapped)
{
    // An invisible border gives the bevel its one-pixel stroke.
    const std::string face = R"(bg-color="ff606060" bg-gradient="1" rounded-corners-size="6" border="1")";
    const juce::Image raised = Paint(*Read("<drawable " + face + "/>", 60, 30));
    const juce::Image sunken = Paint(*Read("<drawable " + face + R"( grad-down="1"/>)", 60, 30));
    // The middle of the face is the reference. A shaded background alone is darker at the top and
    // lighter at the bottom, so a bright top edge and a dark bottom edge come from the bevel.
    const float inside = raised.getPixelAt(30, 15).getBrightness();
    EXPECT_GT(raised.getPixelAt(30, 0).getBrightness(), inside + 0.1f);
    EXPECT_LT(sunken.getPixelAt(30, 0).getBrightness(), inside);
    EXPECT_LT(raised.getPixelAt(30, 29).getBrightness(), inside) << "the dark bottom edge";
}

TEST_F(DrawablePaintingTest, RotatedTextTurnsAboutTheAreaCentre)
{
    const std::string text = R"(text="WWWWWW" text-color="ffffffff" fontsize="12" resize-font="0")";
    // The square area and the fixed font size keep the text equally large in both images, so that
    // only the rotation changes its extent.
    const juce::Image flat = Paint(*Read("<drawable " + text + "/>", 80, 80));
    const juce::Image turned = Paint(*Read("<drawable " + text + R"( text-rotate="90"/>)", 80, 80));
    const juce::Range<int> flatColumns = PaintedColumns(flat, 0, 80);
    const juce::Range<int> turnedColumns = PaintedColumns(turned, 0, 80);
    EXPECT_GT(flatColumns.getLength(), 30);
    // After a quarter turn the columns span the height of the letters instead of the length of the
    // text.
    EXPECT_LT(turnedColumns.getLength(), 20);
    EXPECT_TRUE(turnedColumns.contains(40)) << "still centred";
}

TEST_F(DrawablePaintingTest, UppercaseDrawsCapitals)
{
    const auto lower = Read(R"(<drawable text="xo" text-color="ffffffff" fontsize="30"/>)", 100, 40);
    // The attribute draws capitals even with the value 0, as the comparison with "XO" shows.
    const auto upper = Read(R"(<drawable text="xo" text-color="ffffffff" fontsize="30" uppercase="0"/>)", 100, 40);
    const auto capitals = Read(R"(<drawable text="XO" text-color="ffffffff" fontsize="30"/>)", 100, 40);
    const juce::Image upperImage = Paint(*upper);
    const juce::Image capitalImage = Paint(*capitals);
    const juce::Image lowerImage = Paint(*lower);
    int differences = 0;
    int lowerDifferences = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
        {
            differences += upperImage.getPixelAt(x, y) != capitalImage.getPixelAt(x, y);
            lowerDifferences += lowerImage.getPixelAt(x, y) != capitalImage.getPixelAt(x, y);
        }
    EXPECT_EQ(differences, 0);
    // The lowercase image has to differ, or the equality above could come from three blank images.
    EXPECT_GT(lowerDifferences, 0);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
