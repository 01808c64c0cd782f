/*
 * Paints lines into images and probes single pixels to pin down how a line's end points, thickness
 * and arrow head are read and scaled. A line needs its parent bounds before it gets points,
 * whether they come from SetRelPoints or from an XML element. After that the parent can be
 * resized, and painting again shows which measures follow it. Failing input is checked through the
 * message and the location that the error carries.
 */
#include "DrawableTestSupport.h"

#include "DeclarativeUI/Drawables/DrawableLine.h"
#include "LookAndFeel/Images/ImageFiles.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
{
namespace
{
class DrawableLineTest : public DrawableTest
{
protected:
    std::unique_ptr<DrawableLine> ReadLine(const std::string& attributes, int width = 100, int height = 50)
    {
        auto line = std::make_unique<DrawableLine>("l1");
        // The bounds come before the parsing because expressions such as "PW - 10" need the
        // parent's size, and parsing without it throws.
        line->SetParentBounds(width, height);
        DrawableLine::GetDrawableLineAttribute(Parse("<line " + attributes + "/>"), *line, mContext);
        return line;
    }
};

// In the default 100 by 50 parent this runs from (10, 25) to (90, 25).
constexpr const char* kHorizontal = R"(x1="10" x2="PW - 10" y1="25" y2="50/2" line-color="ffff0000")";

TEST_F(DrawableLineTest, PointsAreGivenXFirst)
{
    DrawableLine line("l1");
    line.SetParentBounds(100, 50);
    line.SetLineColour(juce::Colours::red);
    // The order is x1, x2, y1, y2, so this is a horizontal line at y 25 from x 10 to x 90. Read as
    // x1, y1, x2, y2 it would miss (50, 25).
    line.SetRelPoints(10, 90, 25, 25);
    const juce::Image image = Paint(line);
    EXPECT_TRUE(Painted(image, 50, 25));
    EXPECT_TRUE(Painted(image, 11, 25));
    EXPECT_FALSE(Painted(image, 50, 10));
    EXPECT_FALSE(Painted(image, 95, 25));

    DrawableLine unsized("l2");
    EXPECT_EQ(Message([&] { unsized.SetRelPoints(1, 2, 3, 4); }),
              "Parent Bounds should be defined before parsing the line");
    EXPECT_EQ(Location([&] { unsized.SetRelPoints(1, 2, 3, 4); }),
              "Quindel::JuceQuindelLib::DrawableLine::SetRelPoints");
}

TEST_F(DrawableLineTest, ThicknessIsAPlainNumberInPixels)
{
    const auto line = ReadLine(std::string(kHorizontal) + R"( line-thickness="2*3")");
    const juce::Image image = Paint(*line);
    EXPECT_EQ(image.getPixelAt(50, 24), juce::Colour(0xffff0000));
    // A thickness of 2 around y 25 covers rows 24 and 25; a thickness of 6 would reach up to row
    // 22.
    EXPECT_FALSE(Painted(image, 50, 22)) << "2*3 reads as 2";

    // The end points scale with the parent; the thickness does not.
    line->SetParentBounds(200, 100);
    // Doubling both sizes moves the line to y 50 and its ends to x 20 and x 180, so 175 is inside
    // and 185 outside.
    const juce::Image resized = Paint(*line);
    EXPECT_TRUE(Painted(resized, 25, 50));
    EXPECT_TRUE(Painted(resized, 175, 50));
    EXPECT_FALSE(Painted(resized, 185, 50));
    EXPECT_FALSE(Painted(resized, 100, 47));
}

TEST_F(DrawableLineTest, ArrowHeadOnlyWithBothAttributes)
{
    const std::string head = std::string(kHorizontal) + R"( arrow-width="20" arrow-length="20")";
    // The tip is at x 90 and the base of the head at x 70. At x 75 the head reaches about 7 pixels
    // above the line, far enough to cover row 20.
    EXPECT_TRUE(Painted(Paint(*ReadLine(head)), 75, 20));
    EXPECT_FALSE(Painted(Paint(*ReadLine(std::string(kHorizontal) + R"( arrow-width="20")")), 75, 20));
    EXPECT_FALSE(Painted(Paint(*ReadLine(std::string(kHorizontal) + R"( arrow-length="20")")), 75, 20));

    // The head's width follows the parent's width, its length the height.
    const auto line = ReadLine(head);
    line->SetParentBounds(200, 50);
    const juce::Image wide = Paint(*line);
    // The head is now 40 wide and still 20 long, with its tip at x 180. Near its base at x 160 it
    // reaches above row 9, which a head 20 wide would not.
    EXPECT_TRUE(Painted(wide, 162, 9)) << "twice as wide a head";
}

// Ends far beyond any screen, held where JUCE's renderer can still fill the
// line and its arrow head: the line crosses the whole parent, also once the
// parent has grown a hundredfold.
TEST_F(DrawableLineTest, EndsBeyondTheScreenAreHeldWhereTheRendererFillsTheArrow)
{
    for (const char* ends : {R"(x1="0-100000000000" x2="100000000000")",
                             R"(x1="0-100000000000*100000000000" x2="100000000000*100000000000")"})
    {
        SCOPED_TRACE(ends);
        // The second pair of ends multiplies to about 1e22 either way, more than a 64-bit integer
        // holds.
        const auto line = ReadLine(std::string(ends) + R"( y1="25" y2="25" line-color="ffff0000" line-thickness="3")"
                                                       R"( arrow-width="20" arrow-length="20")");
        const juce::Image image = Paint(*line);
        for (const int x : {1, 50, 98})
            EXPECT_TRUE(Painted(image, x, 25)) << x;
        EXPECT_FALSE(Painted(image, 50, 10));
        line->SetParentBounds(10000, 50);
        EXPECT_TRUE(Painted(Paint(*line), 50, 25));
    }
}

TEST_F(DrawableLineTest, WithoutColourTheLineIsInvisible)
{
    // Points and thickness alone paint nothing, since the colour has no visible default.
    EXPECT_TRUE(IsImageTransparent(Paint(*ReadLine(R"(x1="0" x2="100" y1="0" y2="50" line-thickness="5")"))));
}

TEST_F(DrawableLineTest, MissingPointFailsBeforeAnythingIsStored)
{
    DrawableLine line("l1");
    line.SetParentBounds(100, 50);
    // Colour and thickness are set beforehand, so that an empty image below can only mean missing
    // points.
    line.SetLineColour(juce::Colours::red);
    line.SetLineThickness(4.0f);
    const Ground::XmlNode& element = Parse(R"(<line x1="10" x2="90" y1="25" line-color="ff00ff00"/>)");
    EXPECT_EQ(Message([&] { DrawableLine::GetDrawableLineAttribute(element, line, mContext); }),
              "Attribute (y2) required not defined");
    EXPECT_EQ(Location([&] { DrawableLine::GetDrawableLineAttribute(element, line, mContext); }),
              "Quindel::JuceQuindelLib::DrawableLine::GetDrawableLineAttribute");
    const juce::Image image = Paint(line);
    EXPECT_FALSE(Painted(image, 50, 25)) << "the points were not stored";

    // Any message other than "no exception" will do here; the wording for a malformed expression
    // is left open.
    EXPECT_NE(Message([&] { ReadLine(R"(x1="1+" x2="0" y1="0" y2="0")"); }), "no exception");
    DrawableLine unsized("l2");
    // The element still lacks y2, but the missing parent width is reported first.
    EXPECT_EQ(Message([&] { DrawableLine::GetDrawableLineAttribute(element, unsized, mContext); }),
              "Parent Component WIDTH of drawable l2 is null");
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI::Testing
