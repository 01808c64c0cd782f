#pragma once

#include <cairo.h>

namespace Quindel::SvgWorker
{
struct UnitBox
{
    double mX = 0.0;
    double mY = 0.0;
    double mWidth = 0.0;
    double mHeight = 0.0;
};

// The box of what a drawing paints (every pixel with any ink), in the
// drawing's units, found within region to a small fraction of a unit. The
// drawing is drawn coarsely over the region: an edge of claimed (the
// renderer's own extent of its shapes, exact where it is right) that lies on
// the edge found is taken, any other edge is found again on drawings of a
// thin strip along it, finer at each pass. draw paints the drawing into the
// context it is given, in units. No drawing is finer than finest pixels a
// unit: filters and masks are worked on surfaces of their whole region at
// the scale drawn. Empty when nothing is painted.
using UnitDrawing = void (*)(cairo_t* context, void* drawing);
UnitBox FindPaintedBox(UnitDrawing draw, void* drawing, const UnitBox& region, const UnitBox& claimed, double finest);
} // namespace Quindel::SvgWorker
