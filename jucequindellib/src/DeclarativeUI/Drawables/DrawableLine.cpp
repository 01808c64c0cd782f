/*
 * Reads a line from its XML element and draws it, with or without an arrow head. Positions arrive
 * in pixels and are stored as fractions of the parent's size at that moment, then multiplied by
 * the current size on each draw, so the line follows a resize. The parent's size therefore has to
 * be set before the attributes are read. Thickness is not scaled.
 */
#include "DeclarativeUI/Drawables/DrawableLine.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Ground/TruncatedInt.h"

#include <cstdlib>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
constexpr const char* kDrawableLineLocation = "Quindel::JuceQuindelLib::DrawableLine::GetDrawableLineAttribute";
constexpr const char* kSetRelPointsLocation = "Quindel::JuceQuindelLib::DrawableLine::SetRelPoints";

constexpr const char* kX1 = "x1";
constexpr const char* kX2 = "x2";
constexpr const char* kY1 = "y1";
constexpr const char* kY2 = "y2";
constexpr const char* kLineColor = "line-color";
constexpr const char* kLineThickness = "line-thickness";
constexpr const char* kArrowWidth = "arrow-width";
constexpr const char* kArrowLength = "arrow-length";
} // namespace

DrawableLine::DrawableLine(const std::string& name) : IDrawable(name) {}

void DrawableLine::GetDrawableLineAttribute(const Ground::XmlNode& element, DrawableLine& line,
                                            const UIBuildContext& context)
{
    // Runs before anything is stored, so a parent without a size throws and leaves the line
    // unchanged.
    line.CheckParentBounds();
    const AttributeReader reader(element, context, line.GetName());
    int points[4] = {};
    // Same order as the parameters of SetRelPoints, both x values before both y values. The array
    // index is the only link between the two, so they must change together.
    const char* const names[] = {kX1, kX2, kY1, kY2};
    for (std::size_t index = 0; index < 4; ++index)
    {
        reader.Require(names[index], kDrawableLineLocation, __LINE__);
        points[index] = reader.Truncated(names[index], Ground::kPixelRange);
    }
    line.SetRelPoints(points[0], points[1], points[2], points[3]);
    if (reader.Has(kLineColor))
        line.mColour = reader.Colour(kLineColor);
    // A plain number: neither constants nor expressions.
    if (reader.Has(kLineThickness))
        line.mThickness = reader.DrawingNumber(kLineThickness, reader.LeadingNumber(kLineThickness, 0.0),
                                               Ground::kDrawingSize, line.mThickness);
    // One arrow attribute without the other is ignored, and the line stays plain.
    if (reader.Has(kArrowWidth) && reader.Has(kArrowLength))
        line.SetArrow(reader.WholeNumber(kArrowWidth, reader.LeadingInteger(kArrowWidth, 0), Ground::kPixelRange),
                      reader.WholeNumber(kArrowLength, reader.LeadingInteger(kArrowLength, 0), Ground::kPixelRange));
}

// The check comes first because the fractions divide by the parent's size. At a parent width of
// 200, x1 = 50 is stored as 0.25, and after a resize to 400 it is drawn at 100.
void DrawableLine::SetRelPoints(int x1, int x2, int y1, int y2)
{
    RequireParentBounds(kSetRelPointsLocation);
    mX1 = FractionOfWidth(x1);
    mX2 = FractionOfWidth(x2);
    mY1 = FractionOfHeight(y1);
    mY2 = FractionOfHeight(y2);
}

// Width scales with the parent's width and length with its height, whatever the direction of the
// line, so an uneven resize changes the head's proportions. Like SetRelPoints it divides by the
// parent's size, which must not be 0.
void DrawableLine::SetArrow(int width, int length)
{
    mArrow = true;
    mArrowWidth = FractionOfWidth(width);
    mArrowLength = FractionOfHeight(length);
}

void DrawableLine::Draw(juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState savedState(g);
    g.setColour(mColour);
    const auto width = static_cast<float>(mParentWidth);
    const auto height = static_cast<float>(mParentHeight);
    // The parent may have grown since the ends were read: the renderer gets
    // them within its range all the same.
    const juce::Line<float> line(Ground::BoundedPixel(mX1 * width), Ground::BoundedPixel(mY1 * height),
                                 Ground::BoundedPixel(mX2 * width), Ground::BoundedPixel(mY2 * height));
    if (mArrow)
        g.drawArrow(line, mThickness, Ground::BoundedPixel(mArrowWidth * width),
                    Ground::BoundedPixel(mArrowLength * height));
    else
        g.drawLine(line, mThickness);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
