#pragma once

#include "SvgEmbeddedImageBound.h"
#include "SvgPaintedBounds.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <string>

namespace Quindel::SvgWorker
{
// One document read by librsvg, kept for its drawings: where it paints, and
// its pixels drawn directly at each size asked.
class SvgWorkerDocument
{
public:
    // The document of the bytes, or null with the reason in refusal.
    static std::unique_ptr<SvgWorkerDocument> Read(const std::string& bytes, std::string& refusal);

    const UnitBox& PaintedBox() const { return mPainted; }

    // Draws into the premultiplied ARGB pixels of a raster of width x height
    // (stride bytes a row), unit * scale + offset landing on raster pixels;
    // false when cairo or librsvg stops.
    bool Draw(unsigned char* pixels, int width, int height, int stride, double scale, double offsetX, double offsetY);

private:
    struct ObjectUnref
    {
        void operator()(gpointer object) const { g_object_unref(object); }
    };
    using Handle = std::unique_ptr<RsvgHandle, ObjectUnref>;

    SvgWorkerDocument(Handle handle, const RsvgRectangle& viewport);
    // The extent of what the document draws, in its units, as cairo's record
    // of its drawing at that scale bounds it; empty when unbounded.
    RsvgRectangle RecordedExtent(double scale);
    // Draws the document into the context, in its units.
    bool Render(cairo_t* context);

    Handle mHandle;
    RsvgRectangle mViewport;
    EmbeddedImagePixels mImagePixels;
    UnitBox mPainted;
};
} // namespace Quindel::SvgWorker
