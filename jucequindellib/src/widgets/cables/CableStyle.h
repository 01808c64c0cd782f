#pragma once

#include "DeclarativeUI/Components/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class CablePoint;

// The component that draws one patch cable as a shaded tube: concentric
// strokes, widest and darkest outside, from a table of 256 shades of the
// cable's colour. It covers only the cable's box plus a margin, redraws only
// when the points moved noticeably, and lets every mouse event through.
class CableStyle : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kShadeCount = 256;
    // Positions beyond this many pixels are no cable on any screen: the
    // curve lays such a cable out again, and the drawing holds them at it
    // before they become integers.
    static constexpr double kCoordinateLimit = 1.0e5;

    CableStyle(const std::string& name, int thickness, int pointCount);
    ~CableStyle() override;

    // Builds the shade table: entry 0 is the colour at half brightness,
    // entry 255 at double brightness and half saturation.
    void SetColour(juce::Colour colour);
    // The tube's thickness; neither resizes nor repaints.
    void SetWidth(int width) override;
    int GetThickness() const { return mThickness; }
    juce::Colour GetShade(int index) const { return mShades[static_cast<std::size_t>(index)]; }

    // Whether the points moved far enough from the drawn ones to redraw.
    bool NeedsUpdate(const std::vector<CablePoint>& points) const;
    // Takes the points as the drawn ones, follows them with the bounds when
    // they drifted, rebuilds the path and repaints what changed.
    void Update(const std::vector<CablePoint>& points);
    void PaintContent(juce::Graphics& g) override;

    // The box of the drawn points grown by 5 on every side, in the parent's
    // coordinates.
    void GetBounds(juce::Rectangle<int>& bounds) const;
    // Whether the rectangle overlaps some segment's box grown by 5; touching
    // edges count.
    bool Intersects(juce::Rectangle<int> area) const;
    const std::vector<juce::Point<int>>& GetScreenPoints() const { return mScreenPoints; }
    const juce::Path& GetPath() const { return mPath; }

    // Whether the point lies within 4 of the segment, measured vertically for
    // shallow and horizontally for steep segments.
    static bool HitTestSegment(double px, double py, double x1, double y1, double x2, double y2);
    // light − trunc((light − dark) × weight / 255) per channel, light's alpha.
    static juce::Colour MixColours(juce::Colour dark, juce::Colour light, int weight);
    // The strokes of a tube that thick: how many, how wide and which shade.
    static int StrokeCount(int thickness);
    static float StrokeWidth(int thickness, int stroke);
    static int StrokeShade(int thickness, int stroke);
    // A physics coordinate as a drawn one: x + 0.5 truncated toward zero,
    // NaN as 0.
    static int ToScreen(double coordinate);

private:
    // The area a segment's stroke may cover, relative to the component at
    // the origin.
    juce::Rectangle<int> SegmentArea(juce::Point<int> a, juce::Point<int> b, juce::Point<int> origin) const;
    juce::Rectangle<int> DrawnArea(juce::Point<int> origin) const;
    // The room the bounds leave around the cable's points.
    int BoundsMargin() const;

    std::array<juce::Colour, kShadeCount> mShades;
    int mThickness;
    int mPointCount;
    std::vector<juce::Point<int>> mScreenPoints;
    juce::Path mPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CableStyle)
};
} // namespace Quindel::JuceQuindelLib
