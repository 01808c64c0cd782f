// The cable's drawing: the shade table, the strokes of the tube, when it
// redraws and where its bounds go, the geometric queries, and the pixels it
// paints.
#include "widgets/cables/CableStyle.h"

#include "Painting.h"
#include "widgets/cables/CableCurve.h"
#include "widgets/cables/CableParameters.h"
#include "widgets/cables/CablePoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
using Testing::ArgbAt;
using Testing::PaintInto;

std::vector<CablePoint> PointsAt(const std::vector<juce::Point<double>>& positions)
{
    std::vector<CablePoint> points;
    for (const juce::Point<double>& position : positions)
        points.emplace_back(position.x, position.y, 0.0, 0.01, nullptr);
    return points;
}

// Forty points on a row, 10 px apart, starting at (x, y).
std::vector<CablePoint> Row(double x, double y)
{
    std::vector<juce::Point<double>> positions;
    for (int i = 0; i < CableCurve::kPointCount; ++i)
        positions.emplace_back(x + 10.0 * i, y);
    return PointsAt(positions);
}

TEST(CableStyleShades, TableRunsFromHalfToDoubleBrightness)
{
    CableStyle style("s", 5, 40);
    for (int i = 0; i < CableStyle::kShadeCount; ++i)
        ASSERT_EQ(style.GetShade(i).getARGB(), 0u) << i;

    style.SetColour(juce::Colour(0xFFFF0000));
    EXPECT_EQ(style.GetShade(0).getARGB(), 0xFF800000u);
    EXPECT_EQ(style.GetShade(255).getARGB(), 0xFFFF8080u);
    for (int i = 1; i < CableStyle::kShadeCount; ++i)
    {
        ASSERT_EQ(style.GetShade(i).getAlpha(), 0xFF) << i;
        ASSERT_GE(style.GetShade(i).getRed(), style.GetShade(i - 1).getRed()) << i;
        ASSERT_GE(style.GetShade(i).getGreen(), style.GetShade(i - 1).getGreen()) << i;
    }

    // A see-through colour keeps its alpha in every shade.
    style.SetColour(juce::Colour(0x802040C0));
    for (int i = 0; i < CableStyle::kShadeCount; ++i)
        ASSERT_EQ(style.GetShade(i).getAlpha(), 0x80) << i;
}

TEST(CableStyleShades, MixingTruncatesTheWeightedDifference)
{
    struct Case
    {
        juce::uint32 mDark;
        juce::uint32 mLight;
        int mWeight;
        juce::uint32 mMixed;
    };
    const Case kCases[] = {
        {0xFF000000, 0xFFFFFFFF, 255, 0xFF000000}, // all dark
        {0xFF000000, 0xFFFFFFFF, 0, 0xFFFFFFFF},   // all light
        {0xFF000000, 0xFFFFFFFF, 128, 0xFF7F7F7F}, // 255 - trunc(128.00000)
        {0x10102030, 0x80FF8040, 200, 0x80443534}, // light's alpha; 239, 96, 16 x 0.7843138f truncated
        {0xFFFFFFFF, 0xFF000000, 100, 0xFF646464}, // a lighter dark: -100.00001 truncates toward zero
        {0xFF204060, 0xFF204060, 77, 0xFF204060},  // equal colours
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CableStyle::MixColours(juce::Colour(c.mDark), juce::Colour(c.mLight), c.mWeight).getARGB(), c.mMixed)
            << c.mWeight;
}

TEST(CableStyleStrokes, TubesOfEachThickness)
{
    struct Case
    {
        int mThickness;
        std::vector<float> mWidths;
        std::vector<int> mShades;
    };
    const Case kCases[] = {
        {2, {1.3333334f}, {0}}, // 0 / 0 for the first shade
        {5, {3.3333335f, 2.3333335f, 1.3333335f}, {0, 170, 255}},
        {8, {5.3333335f, 4.3333335f, 3.3333335f, 2.3333335f}, {0, 85, 170, 255}},
        {1, {0.6666667f}, {0}},
        {0, {}, {}},
        {-3, {}, {}},
    };
    for (const Case& c : kCases)
    {
        ASSERT_EQ(CableStyle::StrokeCount(c.mThickness), static_cast<int>(c.mWidths.size())) << c.mThickness;
        for (std::size_t i = 0; i < c.mWidths.size(); ++i)
        {
            EXPECT_FLOAT_EQ(CableStyle::StrokeWidth(c.mThickness, static_cast<int>(i)), c.mWidths[i]) << c.mThickness;
            EXPECT_EQ(CableStyle::StrokeShade(c.mThickness, static_cast<int>(i)), c.mShades[i]) << c.mThickness;
        }
    }
}

// A horizontal cable along y = 50 (x from 20 to 410), drawn with the style's
// own thickness over a transparent image the size of its parent.
juce::Image PaintRow(CableStyle& style)
{
    style.Update(Row(20.0, 50.0));
    return PaintInto(500, 120,
                     [&style](juce::Graphics& g)
                     {
                         g.setOrigin(style.getPosition());
                         style.PaintContent(g);
                     });
}

TEST(CableStylePainting, TheInnermostStrokeIsTheLightestAndOpaque)
{
    CableStyle style("s", 8, 40);
    style.SetColour(juce::Colour(0xFF2080FF));
    const juce::Image image = PaintRow(style);
    // Only the 2.33 px inner stroke is opaque: it covers rows 49 and 50 whole.
    EXPECT_EQ(ArgbAt(image, 200, 49), style.GetShade(255).getARGB());
    EXPECT_EQ(ArgbAt(image, 200, 50), style.GetShade(255).getARGB());
    // The outer stroke reaches 2.67 px either side and no further.
    EXPECT_NE(ArgbAt(image, 200, 52), 0u);
    EXPECT_EQ(ArgbAt(image, 200, 53), 0u);
    EXPECT_EQ(ArgbAt(image, 200, 46), 0u);
    EXPECT_EQ(ArgbAt(image, 10, 50), 0u);
}

TEST(CableStylePainting, ThicknessTwoIsOneStrokeAtHalfOpacity)
{
    CableStyle style("s", 2, 40);
    style.SetColour(juce::Colour(0xFFFF0000));
    const juce::Image image = PaintRow(style);
    int mostOpaque = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::Colour pixel = image.getPixelAt(x, y);
            mostOpaque = std::max(mostOpaque, static_cast<int>(pixel.getAlpha()));
            // Only the darkest shade is drawn (premultiplied pixels round at the edges).
            if (pixel.getAlpha() >= 80)
            {
                ASSERT_NEAR(pixel.getRed(), 0x80, 2) << x << "," << y;
                ASSERT_EQ(pixel.getGreen(), 0) << x << "," << y;
            }
        }
    // The 1.33 px stroke covers two thirds of the rows either side of the line.
    EXPECT_LE(mostOpaque, 127);
    EXPECT_GE(mostOpaque, 80);
}

// A port a billion pixels wide makes a tube of a bounded number of strokes
// that still ends in the innermost, lightest shade.
TEST(CableStylePainting, AnEnormousThicknessDrawsABoundedTube)
{
    CableStyle style("s", 5, 40);
    style.SetColour(juce::Colour(0xFF2080FF));
    style.SetWidth(1000000000);
    const juce::Image image = PaintRow(style);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0xFF) << x << "," << y;
    for (const int x : {20, 200, 410})
        EXPECT_EQ(ArgbAt(image, x, 50), style.GetShade(255).getARGB()) << x;
}

TEST(CableStylePainting, NothingWithoutAThicknessOrAColour)
{
    CableStyle uncoloured("s", 8, 40);
    CableStyle thin("s", 0, 40);
    thin.SetColour(juce::Colour(0xFFFF0000));
    CableStyle negative("s", 5, 40);
    negative.SetColour(juce::Colour(0xFFFF0000));
    negative.SetWidth(-2);
    for (CableStyle* style : {&uncoloured, &thin, &negative})
    {
        const juce::Image image = PaintRow(*style);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ(ArgbAt(image, x, y), 0u) << x << "," << y;
    }
}

TEST(CableStylePainting, APaintedCableStaysInsideItsBounds)
{
    CableParameters parameters;
    CableCurve curve("c", 50.0, 60.0, 250.0, 80.0, &parameters);
    curve.Step(1000);
    CableStyle& style = curve.GetStyle();
    style.SetWidth(8);
    curve.SetColour(juce::Colour(0xFFFFFF00));
    curve.UpdateShape();
    juce::Rectangle<int> bounds;
    curve.GetBounds(bounds);
    ASSERT_TRUE(style.getBounds().contains(bounds));

    const juce::Image image = PaintInto(400, 400,
                                        [&style](juce::Graphics& g)
                                        {
                                            g.setOrigin(style.getPosition());
                                            style.PaintContent(g);
                                        });
    int painted = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
            {
                ++painted;
                ASSERT_TRUE(bounds.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(painted, 200 * 4);
}

TEST(CableStyleRedraw, TheEleventhOnePixelMoveTripsIt)
{
    CableStyle style("s", 5, 40);
    std::vector<CablePoint> points = Row(100.0, 100.0);
    // A fresh style draws everything at the origin.
    EXPECT_TRUE(style.NeedsUpdate(points));
    style.Update(points);
    EXPECT_FALSE(style.NeedsUpdate(points));

    struct Case
    {
        int mMoved;
        double mDx;
        double mDy;
        bool mNeeded;
    };
    const Case kCases[] = {
        {10, 1.0, 0.0, false}, {11, 1.0, 0.0, true}, {11, 0.0, -1.0, true}, {11, 1.0, 1.0, true},
        {40, 0.4, 0.4, false}, {5, 4.0, 0.0, false}, {6, 4.0, 0.0, true},   {40, 0.6, 0.0, true},
    };
    for (const Case& c : kCases)
    {
        std::vector<CablePoint> moved = points;
        for (int i = 0; i < c.mMoved; ++i)
            moved[static_cast<std::size_t>(i)].MoveBy(c.mDx, c.mDy);
        EXPECT_EQ(style.NeedsUpdate(moved), c.mNeeded) << c.mMoved << " by " << c.mDx << "," << c.mDy;
    }
    EXPECT_FALSE(CableStyle("none", 5, 0).NeedsUpdate(points));
}

TEST(CableStyleRedraw, BoundsFollowOnlyADriftBeyondFivePixels)
{
    juce::Component parent;
    parent.setSize(800, 600);
    CableStyle style("s", 5, 40);
    parent.addAndMakeVisible(style);
    std::vector<CablePoint> points = Row(100.0, 100.0);
    style.Update(points);
    // 100 ... 490 on x, 100 on y, with a 10 px margin.
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(90, 90, 410, 20));
    EXPECT_EQ(style.GetScreenPoints()[39], juce::Point<int>(490, 100));
    EXPECT_EQ(style.GetPath().getBounds(), juce::Rectangle<float>(10.0f, 10.0f, 390.0f, 0.0f));

    for (CablePoint& point : points)
        point.MoveBy(5.0, -5.0);
    style.Update(points);
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(90, 90, 410, 20));
    EXPECT_EQ(style.GetScreenPoints()[0], juce::Point<int>(105, 95));
    // The path is drawn from where the component still is.
    EXPECT_EQ(style.GetPath().getBounds(), juce::Rectangle<float>(15.0f, 5.0f, 390.0f, 0.0f));

    // One point 6 px below the box the bounds were made for.
    points[20].MoveBy(0.0, 11.0);
    style.Update(points);
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(95, 85, 410, 31));

    // Screen points are x + 0.5 truncated toward zero.
    std::vector<CablePoint> halves = PointsAt({{10.5, 20.49}, {-3.7, 7.5}});
    CableStyle two("two", 5, 2);
    two.Update(halves);
    EXPECT_EQ(two.GetScreenPoints()[0], juce::Point<int>(11, 20));
    EXPECT_EQ(two.GetScreenPoints()[1], juce::Point<int>(-3, 8));
}

// The margin holds the tube's half thickness also once the cable has
// drifted as far as the bounds let it before they follow.
TEST(CableStyleRedraw, TheMarginHoldsAThickTubeAfterTheDrift)
{
    juce::Component parent;
    parent.setSize(800, 600);
    CableStyle style("s", 20, 40);
    parent.addAndMakeVisible(style);
    std::vector<CablePoint> points = Row(100.0, 100.0);
    style.Update(points);
    for (CablePoint& point : points)
        point.MoveBy(0.0, 5.0);
    style.Update(points);
    // The outer stroke is 13.3 px wide: 7 rows either side of y 105.
    EXPECT_GE(style.getBottom(), 105 + 7);
    EXPECT_LE(style.getY(), 105 - 7);
}

TEST(CableStyleRedraw, PointsOffEveryScreenAreHeldBeforeTheyBecomeIntegers)
{
    CableStyle style("s", 5, 3);
    style.Update(PointsAt({{std::nan(""), 1e300}, {-1e300, 5.0}, {7.0, 8.0}}));
    const int limit = static_cast<int>(CableStyle::kCoordinateLimit);
    EXPECT_EQ(style.GetScreenPoints()[0], juce::Point<int>(0, limit));
    EXPECT_EQ(style.GetScreenPoints()[1], juce::Point<int>(-limit, 5));
}

TEST(CableStyleQueries, HitTestSegmentTable)
{
    struct Case
    {
        double mPx;
        double mPy;
        double mX1;
        double mY1;
        double mX2;
        double mY2;
        bool mHit;
    };
    const Case kCases[] = {
        // Shallow: measured vertically, the ends extended by 4 (inclusive).
        {50.0, 3.9, 0.0, 0.0, 100.0, 0.0, true},
        {50.0, 4.0, 0.0, 0.0, 100.0, 0.0, false},
        {50.0, -3.9, 0.0, 0.0, 100.0, 0.0, true},
        {-4.0, 0.0, 0.0, 0.0, 100.0, 0.0, true},
        {104.0, 0.0, 0.0, 0.0, 100.0, 0.0, true},
        {-4.1, 0.0, 0.0, 0.0, 100.0, 0.0, false},
        {104.1, 0.0, 100.0, 0.0, 0.0, 0.0, false},
        // Sloped 1 in 2: 4 px vertically is only 3.6 px across, still a miss.
        {50.0, 28.9, 0.0, 0.0, 100.0, 50.0, true},
        {50.0, 29.0, 0.0, 0.0, 100.0, 50.0, false},
        // Steep, and the diagonal counts as steep: measured horizontally.
        {3.9, 50.0, 0.0, 0.0, 0.0, 100.0, true},
        {4.0, 50.0, 0.0, 0.0, 0.0, 100.0, false},
        {0.0, -4.0, 0.0, 0.0, 0.0, 100.0, true},
        {0.0, 104.1, 0.0, 0.0, 0.0, 100.0, false},
        {53.9, 50.0, 0.0, 0.0, 100.0, 100.0, true},
        {54.0, 50.0, 0.0, 0.0, 100.0, 100.0, false},
        // Degenerate: strictly inside the 8 x 8 square.
        {13.9, 13.9, 10.0, 10.0, 10.0, 10.0, true},
        {6.1, 6.1, 10.0, 10.0, 10.0, 10.0, true},
        {14.0, 10.0, 10.0, 10.0, 10.0, 10.0, false},
        {10.0, 6.0, 10.0, 10.0, 10.0, 10.0, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CableStyle::HitTestSegment(c.mPx, c.mPy, c.mX1, c.mY1, c.mX2, c.mY2), c.mHit)
            << "(" << c.mPx << ", " << c.mPy << ") against (" << c.mX1 << ", " << c.mY1 << ")-(" << c.mX2 << ", "
            << c.mY2 << ")";
}

TEST(CableStyleQueries, IntersectsCountsTouchingEdges)
{
    // One segment (10, 10)-(30, 10): its box spans 5 ... 35 by 5 ... 15.
    CableStyle style("s", 5, 2);
    style.Update(PointsAt({{10.0, 10.0}, {30.0, 10.0}}));
    struct Case
    {
        juce::Rectangle<int> mArea;
        bool mOverlaps;
    };
    const Case kCases[] = {
        {{15, 8, 2, 2}, true}, {{35, 15, 10, 10}, true}, {{0, 0, 5, 5}, true},           {{36, 10, 5, 5}, false},
        {{0, 0, 4, 4}, false}, {{20, 16, 1, 1}, false},  {{-100, -100, 300, 300}, true},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(style.Intersects(c.mArea), c.mOverlaps) << c.mArea.toString();

    CableStyle single("one", 5, 1);
    single.Update(PointsAt({{10.0, 10.0}}));
    EXPECT_FALSE(single.Intersects({0, 0, 100, 100}));
}

TEST(CableStyleQueries, BoundsHoldEverySegmentBox)
{
    CableParameters parameters;
    CableCurve curve("c", 300.0, 40.0, 60.0, 90.0, &parameters);
    curve.Step(1000);
    curve.UpdateShape();
    juce::Rectangle<int> bounds;
    curve.GetBounds(bounds);
    const std::vector<juce::Point<int>>& screen = curve.GetStyle().GetScreenPoints();
    for (std::size_t i = 0; i + 1 < screen.size(); ++i)
    {
        const juce::Rectangle<int> box = juce::Rectangle<int>(screen[i], screen[i + 1]).expanded(5);
        EXPECT_TRUE(bounds.contains(box)) << i << ": " << box.toString() << " outside " << bounds.toString();
        EXPECT_TRUE(curve.Intersects(box)) << i;
    }
    EXPECT_EQ(bounds.getX(), 55);
    EXPECT_EQ(bounds.getY(), 35);
    EXPECT_FALSE(curve.Intersects(bounds.translated(bounds.getWidth() + 1, 0)));
}
} // namespace
} // namespace Quindel::JuceQuindelLib
