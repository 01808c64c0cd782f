#include "SvgPaintedBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Quindel::SvgWorker
{
namespace
{
// Pixels of the coarse drawing and of each strip, and the longest side
// cairo's surfaces take.
constexpr double kPaintedBoundsCoarsePixels = 1 << 12;
constexpr double kPaintedBoundsStripPixels = 1 << 17;
constexpr double kPaintedBoundsLongestSide = 32000.0;
constexpr int kPaintedBoundsPasses = 2;

// Scales are powers of two and strips begin on whole pixels of their scale:
// edges at whole or binary-fraction units are found exactly.
double PaintedBoundsScale(double width, double height, double pixels, double finest)
{
    constexpr double longestSide = kPaintedBoundsLongestSide;
    const double fit = std::min(
        {std::sqrt(pixels / (width * height)), longestSide / width, longestSide / height, finest, double{1 << 20}});
    return std::exp2(std::floor(std::log2(fit)));
}

// Columns and rows with ink of one replay.
struct PaintedBoundsPixels
{
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;
};

// The drawing of region (its top left on a whole pixel of scale) at scale: the
// inked pixels' box, none when nothing is painted there.
std::optional<PaintedBoundsPixels> InkedPixels(UnitDrawing draw, void* drawing, double left, double top, int width,
                                               int height, double scale)
{
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* const context = cairo_create(surface);
    cairo_scale(context, scale, scale);
    cairo_translate(context, -left, -top);
    draw(context, drawing);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    std::optional<PaintedBoundsPixels> inked;
    const unsigned char* const data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data != nullptr && y < height; ++y)
    {
        const unsigned char* const row = data + static_cast<std::ptrdiff_t>(y) * stride;
        const unsigned char* const first = std::find_if(row, row + width, [](unsigned char a) { return a != 0; });
        if (first == row + width)
            continue;
        const unsigned char* const last =
            std::find_if(std::make_reverse_iterator(row + width), std::make_reverse_iterator(row),
                         [](unsigned char a) { return a != 0; })
                .base();
        const int from = static_cast<int>(first - row);
        const int to = static_cast<int>(last - row);
        if (!inked)
            inked = PaintedBoundsPixels{from, y, to, y + 1};
        inked->mLeft = std::min(inked->mLeft, from);
        inked->mRight = std::max(inked->mRight, to);
        inked->mBottom = y + 1;
    }
    cairo_surface_destroy(surface);
    return inked;
}

// A drawing of the box at the finest scale its pixels allow, inked pixels in
// units; none when nothing is painted there.
std::optional<UnitBox> DrawnBox(UnitDrawing draw, void* drawing, const UnitBox& box, double pixels, double finest,
                                double& precision)
{
    const double scale = PaintedBoundsScale(box.mWidth, box.mHeight, pixels, finest);
    const double left = std::floor(box.mX * scale) / scale;
    const double top = std::floor(box.mY * scale) / scale;
    const int width = static_cast<int>(std::ceil((box.mX + box.mWidth - left) * scale));
    const int height = static_cast<int>(std::ceil((box.mY + box.mHeight - top) * scale));
    const std::optional<PaintedBoundsPixels> inked = InkedPixels(draw, drawing, left, top, width, height, scale);
    precision = 1.0 / scale;
    if (!inked)
        return std::nullopt;
    return UnitBox{left + inked->mLeft / scale, top + inked->mTop / scale, (inked->mRight - inked->mLeft) / scale,
                   (inked->mBottom - inked->mTop) / scale};
}
} // namespace

UnitBox FindPaintedBox(UnitDrawing draw, void* drawing, const UnitBox& region, const UnitBox& claimed, double finest)
{
    if (!(region.mWidth > 0.0 && region.mHeight > 0.0))
        return {};
    double coarse = 0.0;
    const std::optional<UnitBox> found = DrawnBox(draw, drawing, region, kPaintedBoundsCoarsePixels, finest, coarse);
    // What is too fine for the coarse drawing is taken as claimed.
    if (!found)
        return claimed;
    double edges[4] = {found->mX, found->mX + found->mWidth, found->mY, found->mY + found->mHeight};
    const double claims[4] = {claimed.mX, claimed.mX + claimed.mWidth, claimed.mY, claimed.mY + claimed.mHeight};
    // Each edge lies within one coarse pixel of where it was found: a strip
    // of that pixel either side, along the whole box, is drawn finer.
    double margins[4] = {coarse, coarse, coarse, coarse};
    bool settled[4] = {};
    for (int edge = 0; edge < 4; ++edge)
        if (claimed.mWidth > 0.0 && claimed.mHeight > 0.0 && std::abs(claims[edge] - edges[edge]) <= coarse)
        {
            edges[edge] = claims[edge];
            settled[edge] = true;
        }
    for (int pass = 0; pass < kPaintedBoundsPasses; ++pass)
    {
        const double spanX = edges[1] - edges[0] + 2.0 * coarse;
        const double spanY = edges[3] - edges[2] + 2.0 * coarse;
        const UnitBox strips[4] = {{edges[0] - margins[0], edges[2] - coarse, 2.0 * margins[0], spanY},
                                   {edges[1] - margins[1], edges[2] - coarse, 2.0 * margins[1], spanY},
                                   {edges[0] - coarse, edges[2] - margins[2], spanX, 2.0 * margins[2]},
                                   {edges[0] - coarse, edges[3] - margins[3], spanX, 2.0 * margins[3]}};
        for (int edge = 0; edge < 4; ++edge)
        {
            if (settled[edge])
                continue;
            double precision = margins[edge];
            const std::optional<UnitBox> strip =
                DrawnBox(draw, drawing, strips[edge], kPaintedBoundsStripPixels, finest, precision);
            if (!strip || precision >= margins[edge])
            {
                settled[edge] = true;
                continue;
            }
            margins[edge] = precision;
            const double values[4] = {strip->mX, strip->mX + strip->mWidth, strip->mY, strip->mY + strip->mHeight};
            edges[edge] = values[edge];
        }
    }
    return {edges[0], edges[2], edges[1] - edges[0], edges[3] - edges[2]};
}
} // namespace Quindel::SvgWorker
