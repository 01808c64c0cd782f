/*
 * Draws a cable from its own integer copy of the curve's points. NeedsUpdate compares the live
 * points with that copy, and Update replaces it, moves the bounds if needed and rebuilds the path
 * that PaintContent strokes. The copy is held in the parent's coordinates and the path in the
 * component's, so the path depends on the position the bounds ended up with. The box and overlap
 * queries answer from the same copy, and so describe the cable as last taken over, not as the
 * physics has it now.
 */
#include "widgets/cables/CableStyle.h"

#include "LookAndFeel/ALookAndFeel.h"
#include "widgets/cables/CablePoint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The summed movement, in square roots of pixels, above which a cable redraws.
constexpr int kMovementThreshold = 10;
// The bounds follow the cable only when an edge drifted further than this.
constexpr int kBoundsDrift = 5;
constexpr int kBoundsMargin = 10;
// No port is wider: a thicker tube is drawn at this thickness.
constexpr int kMaxThickness = 4096;
// A tube of more strokes draws this many of them, spread from the outer to
// the inner one.
constexpr int kMaxStrokes = CableStyle::kShadeCount;
constexpr int kQueryMargin = 5;
constexpr double kHitTolerance = 4.0;
constexpr float kWeightScale = 0.003921569f;
constexpr juce::uint8 kHalfOpaque = 127;

int MixChannel(juce::uint8 dark, juce::uint8 light, float share)
{
    // A share of 0 gives light and 1 gives dark: dark 50, light 200 and share 0.5 give 200 - 75 =
    // 125.
    return light - static_cast<int>(static_cast<float>(light - dark) * share);
}
} // namespace

// The screen points are sized once, from mPointCount, which must therefore stay declared before
// them. They start at (0, 0), and curve points beyond this count are ignored.
CableStyle::CableStyle(const std::string& name, int thickness, int pointCount)
    : SmartComponent(name), mThickness(std::clamp(thickness, 0, kMaxThickness)), mPointCount(std::max(pointCount, 0)),
      mScreenPoints(static_cast<std::size_t>(mPointCount))
{
    mShades.fill(juce::Colour());
    setInterceptsMouseClicks(false, false);
}

CableStyle::~CableStyle() = default;

juce::Colour CableStyle::MixColours(juce::Colour dark, juce::Colour light, int weight)
{
    const float share = static_cast<float>(weight) * kWeightScale;
    return juce::Colour(static_cast<juce::uint8>(MixChannel(dark.getRed(), light.getRed(), share)),
                        static_cast<juce::uint8>(MixChannel(dark.getGreen(), light.getGreen(), share)),
                        static_cast<juce::uint8>(MixChannel(dark.getBlue(), light.getBlue(), share)), light.getAlpha());
}

void CableStyle::SetColour(juce::Colour colour)
{
    const juce::Colour dark = colour.withMultipliedBrightness(0.5f);
    const juce::Colour light = colour.withMultipliedBrightness(2.0f).withMultipliedSaturation(0.5f);
    // The weight falls from 255 to 0 as the index rises, so the table runs from dark to light.
    for (int i = 0; i < kShadeCount; ++i)
        mShades[static_cast<std::size_t>(i)] = MixColours(dark, light, kShadeCount - 1 - i);
}

void CableStyle::SetWidth(int width)
{
    mThickness = std::clamp(width, 0, kMaxThickness);
}

// Thickness 10 gives 11 / 2 + 5 = 10, the minimum; thickness 20 gives 21 / 2 + 5 = 15.
int CableStyle::BoundsMargin() const
{
    // Room for the tube's half thickness beyond the drift the bounds allow.
    return std::max(kBoundsMargin, (mThickness + 1) / 2 + kBoundsDrift);
}

int CableStyle::ToScreen(double coordinate)
{
    // Clamping does not remove a NaN, and converting one to int is undefined, so it is caught
    // first.
    if (std::isnan(coordinate))
        return 0;
    // Clamped before the conversion, since a double outside int's range has no defined result. 3.7
    // becomes 4 and -0.7 becomes 0.
    return static_cast<int>(std::clamp(coordinate + 0.5, -kCoordinateLimit, kCoordinateLimit));
}

bool CableStyle::NeedsUpdate(const std::vector<CablePoint>& points) const
{
    const std::size_t count = std::min(points.size(), mScreenPoints.size());
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int ax = ToScreen(points[i].GetX()) - mScreenPoints[i].x;
        const int ay = ToScreen(points[i].GetY()) - mScreenPoints[i].y;
        // The root damps large moves: three points that each moved 16 pixels add 4 apiece and pass
        // the threshold with 12, while ten points that moved 1 pixel reach only 10. Because the
        // comparison is with the drawn points, slow movement builds up until it counts.
        sum += static_cast<int>(std::sqrt(static_cast<double>(std::abs(ax) + std::abs(ay))));
        if (sum > kMovementThreshold)
            return true;
    }
    return false;
}

juce::Rectangle<int> CableStyle::SegmentArea(juce::Point<int> a, juce::Point<int> b, juce::Point<int> origin) const
{
    // Grown by the full thickness on every side, which more than covers half of the widest stroke.
    // From (10,20) to (14,20) with thickness 6 and origin (4,10) this is x 0, y 4, width 16,
    // height 12.
    return {std::min(a.x, b.x) - mThickness - origin.x, std::min(a.y, b.y) - mThickness - origin.y,
            std::abs(a.x - b.x) + 2 * mThickness, std::abs(a.y - b.y) + 2 * mThickness};
}

juce::Rectangle<int> CableStyle::DrawnArea(juce::Point<int> origin) const
{
    // An empty rectangle adds nothing to a union, so the first segment sets the area.
    juce::Rectangle<int> area;
    for (std::size_t i = 0; i + 1 < mScreenPoints.size(); ++i)
        area = area.getUnion(SegmentArea(mScreenPoints[i], mScreenPoints[i + 1], origin));
    return area;
}

void CableStyle::Update(const std::vector<CablePoint>& points)
{
    // Measured before the loop overwrites the points, because the old drawing has to be erased
    // too.
    juce::Rectangle<int> dirty = DrawnArea(getPosition());
    const std::size_t count = std::min(points.size(), mScreenPoints.size());
    // The box starts at the origin's corner: a cable left of or above it
    // keeps the origin inside its bounds.
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = 0;
    int maxY = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const juce::Point<int> point(ToScreen(points[i].GetX()), ToScreen(points[i].GetY()));
        mScreenPoints[i] = point;
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    // The drift is measured against the box the bounds were made for, inside
    // their margin.
    const int margin = BoundsMargin();
    // Taking the margin off gives back the box of the points: bounds from 90 to 210 with margin 10
    // mean 100 to 200. If SetWidth has raised the margin by more than 5 since, that shows up as
    // drift and the bounds are made anew.
    const juce::Rectangle<int> box = getBounds().reduced(margin);
    if (count > 0 &&
        (std::abs(minX - box.getX()) > kBoundsDrift || std::abs(minY - box.getY()) > kBoundsDrift ||
         std::abs(maxX - box.getRight()) > kBoundsDrift || std::abs(maxY - box.getBottom()) > kBoundsDrift))
        setBounds(minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin);

    // Read again because setBounds may have moved the component, and the path is relative to its
    // corner.
    const juce::Point<int> origin = getPosition();
    mPath.clear();
    if (!mScreenPoints.empty())
        mPath.startNewSubPath((mScreenPoints.front() - origin).toFloat());
    for (std::size_t i = 0; i + 1 < mScreenPoints.size(); ++i)
        mPath.lineTo((mScreenPoints[i + 1] - origin).toFloat());
    dirty = dirty.getUnion(DrawnArea(origin));
    if (isVisible())
        repaint(dirty);
}

// Thickness 7 gives 4 strokes, as does 8.
int CableStyle::StrokeCount(int thickness)
{
    // The least count not below half the thickness.
    const float half = static_cast<float>(thickness) * 0.5f;
    return half > 0.0f ? static_cast<int>(std::ceil(half)) : 0;
}

float CableStyle::StrokeWidth(int thickness, int stroke)
{
    // Each stroke is one pixel narrower than the one before: thickness 9 has five strokes, 6, 5,
    // 4, 3 and 2 wide.
    return static_cast<float>(thickness) * 0.6666667f - static_cast<float>(stroke);
}

int CableStyle::StrokeShade(int thickness, int stroke)
{
    // A thickness of 2 divides 0 by 0: NaN is tested before any conversion.
    const float index = static_cast<float>(stroke * 512) / static_cast<float>(thickness - 2);
    // The negated test also catches NaN, and the negative divisor of thickness 1. For thickness
    // 10, stroke 2 gives 1024 / 8 = shade 128, and stroke 4 gives 256, held at 255 below.
    if (!(index > 0.0f))
        return 0;
    if (index >= static_cast<float>(kShadeCount - 1))
        return kShadeCount - 1;
    return static_cast<int>(index);
}

void CableStyle::PaintContent(juce::Graphics& g)
{
    ALookAndFeel& look = *CSingleton<ALookAndFeel>::GetInstance();
    const int strokes = StrokeCount(mThickness);
    const int drawn = std::min(strokes, kMaxStrokes);
    // Runs from the widest stroke to the narrowest, so that each lighter one lies on top of the
    // darker ones.
    for (int k = 0; k < drawn; ++k)
    {
        // At thickness 4096 there are 2048 strokes for 256 drawn: k = 0 gives stroke 0 and k = 255
        // gives 255 * 2047 / 255 = 2047. The divisor cannot be 0, since this branch needs more
        // than 256 strokes.
        const int i = drawn == strokes ? k : static_cast<int>(std::int64_t{k} * (strokes - 1) / (drawn - 1));
        juce::Colour colour = GetShade(StrokeShade(mThickness, i));
        // The outer stroke at half the shade's opacity: 127 for an opaque
        // cable, and nothing while no colour is set.
        if (i == 0)
            colour = colour.withAlpha(static_cast<juce::uint8>(colour.getAlpha() * kHalfOpaque / 255));
        look.DrawCableStroke(g, mPath, StrokeWidth(mThickness, i), colour);
    }
}

void CableStyle::GetBounds(juce::Rectangle<int>& bounds) const
{
    // Without points the extremes below would keep their starting values and the subtraction would
    // overflow.
    if (mScreenPoints.empty())
    {
        bounds = {};
        return;
    }
    int minX = INT_MAX;
    int minY = INT_MAX;
    // Starts at INT_MIN, unlike the maximum in Update, so a cable wholly at negative coordinates
    // still gets a tight box.
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    for (const juce::Point<int>& point : mScreenPoints)
    {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    bounds = {minX - kQueryMargin, minY - kQueryMargin, maxX - minX + 2 * kQueryMargin, maxY - minY + 2 * kQueryMargin};
}

bool CableStyle::Intersects(juce::Rectangle<int> area) const
{
    // Compares boxes, not lines: a rectangle in the empty corner beside a diagonal segment counts
    // as overlapping. Fewer than two points make no segment and give false.
    for (std::size_t i = 0; i + 1 < mScreenPoints.size(); ++i)
    {
        const juce::Point<int> a = mScreenPoints[i];
        const juce::Point<int> b = mScreenPoints[i + 1];
        if (std::min(a.x, b.x) - kQueryMargin <= area.getRight() && std::max(a.x, b.x) + kQueryMargin >= area.getX() &&
            std::min(a.y, b.y) - kQueryMargin <= area.getBottom() && std::max(a.y, b.y) + kQueryMargin >= area.getY())
            return true;
    }
    return false;
}

bool CableStyle::HitTestSegment(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A segment without length is tested as a square around its point. Past this test the larger
    // of the two differences is not 0, and only that one is divided by.
    if (std::abs(dx) == 0.0 && std::abs(dy) == 0.0)
        return std::abs(px - x1) < kHitTolerance && std::abs(py - y1) < kHitTolerance;
    if (std::abs(dx) > std::abs(dy))
    {
        if (px < std::min(x1, x2) - kHitTolerance || px > std::max(x1, x2) + kHitTolerance)
            return false;
        // For the segment (0,0) to (10,5) and the point (4,5), the line is at y 2 there, 3 away,
        // which is a hit.
        return std::abs(y1 + (px - x1) / dx * dy - py) < kHitTolerance;
    }
    if (py < std::min(y1, y2) - kHitTolerance || py > std::max(y1, y2) + kHitTolerance)
        return false;
    return std::abs(x1 + (py - y1) / dy * dx - px) < kHitTolerance;
}
} // namespace Quindel::JuceQuindelLib
