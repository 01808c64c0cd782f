#include "SvgWorkerDocument.h"

#include "SvgWorkerProtocol.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Quindel::SvgWorker
{
namespace
{
// The sides a document without a viewBox is given: 512 pixels for a side
// not given, 100 for one not in pixels (a percentage).
constexpr double kWorkerDocumentUnsizedSide = 512.0;
constexpr double kWorkerDocumentUnusableSide = 100.0;
// Inches, centimetres and millimetres in pixels.
constexpr double kWorkerDocumentDotsPerInch = 96.0;
// The most pixels the region where a document paints is drawn in while its
// extent is found.
constexpr double kWorkerDocumentRegionPixels = 1 << 18;
// The pixels of the viewport at the scale of a record that draws nothing on
// surfaces of its own: a 256th of a unit for an icon of 24 units, finer for
// smaller ones (a finer record costs its strokes' outlines several times the
// document's reading), and the coordinates it reaches: cairo's fixed-point
// coordinates hold 2^23.
constexpr double kWorkerDocumentRecordPixels = double{1 << 13} * double{1 << 13};
constexpr double kWorkerDocumentRecordReach = 1 << 21;
// What may be drawn on surfaces of its own, as large as its region at the
// scale drawn.
constexpr const char* kWorkerDocumentSurfaceWords[] = {"filter", "mask", "pattern", "text"};

bool IsWithinExtent(const RsvgRectangle& rectangle, double limit = kMaxExtent)
{
    const double corners[] = {rectangle.x, rectangle.y, rectangle.x + rectangle.width, rectangle.y + rectangle.height};
    return std::all_of(std::begin(corners), std::end(corners),
                       [limit](double value) { return std::isfinite(value) && std::abs(value) <= limit; }) &&
           rectangle.width >= 0.0 && rectangle.height >= 0.0;
}

double WorkerDocumentSide(gboolean given, bool inPixels, double pixels)
{
    if (!given)
        return kWorkerDocumentUnsizedSide;
    return inPixels && pixels > 0.0 ? pixels : kWorkerDocumentUnusableSide;
}

// The rectangle the document's root is fitted to: its viewBox, so that its
// units are the viewBox's, else its own size in pixels.
RsvgRectangle WorkerDocumentViewport(RsvgHandle* handle)
{
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0.0 && viewBox.height > 0.0)
        return viewBox;
    double pixelWidth = 0.0;
    double pixelHeight = 0.0;
    const bool inPixels = rsvg_handle_get_intrinsic_size_in_pixels(handle, &pixelWidth, &pixelHeight);
    return {0.0, 0.0, WorkerDocumentSide(hasWidth, inPixels, pixelWidth),
            WorkerDocumentSide(hasHeight, inPixels, pixelHeight)};
}

struct WorkerDocumentSurfaceDestroy
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using WorkerDocumentSurface = std::unique_ptr<cairo_surface_t, WorkerDocumentSurfaceDestroy>;

RsvgRectangle WorkerDocumentUnion(const RsvgRectangle& a, const RsvgRectangle& b)
{
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}
} // namespace

std::unique_ptr<SvgWorkerDocument> SvgWorkerDocument::Read(const std::string& bytes, std::string& refusal)
{
    GError* error = nullptr;
    // No base file: nothing outside the bytes is loaded, and librsvg's limits
    // on nesting, elements and references hold.
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error));
    if (handle == nullptr)
    {
        refusal = std::string("librsvg cannot read it: ") + (error != nullptr ? error->message : "no reason given");
        if (error != nullptr)
            g_error_free(error);
        return nullptr;
    }
    rsvg_handle_set_dpi(handle.get(), kWorkerDocumentDotsPerInch);
    const RsvgRectangle viewport = WorkerDocumentViewport(handle.get());
    if (!IsWithinExtent(viewport))
    {
        refusal = "its size lies beyond 2^20 pixels";
        return nullptr;
    }
    // cairo's record of the drawing bounds the shapes (fills exactly, strokes
    // and text within their widest reach) in whole pixels of the record: at a
    // scale that makes them a small fraction of a unit within cairo's
    // fixed-point coordinates, but that keeps the viewport within 2^18
    // pixels where filters, masks, patterns or texts may be drawn on surfaces
    // of their own (whose extent it gives in whole pixels of their own, so
    // that only the pixels drawn tell it). What it claims is checked on the
    // pixels drawn, within it and the viewport.
    std::unique_ptr<SvgWorkerDocument> document(new SvgWorkerDocument(std::move(handle), viewport));
    const bool drawsSurfaces =
        std::any_of(std::begin(kWorkerDocumentSurfaceWords), std::end(kWorkerDocumentSurfaceWords),
                    [&bytes](const char* word) { return bytes.find(word) != std::string::npos; });
    const double reach = std::max({std::abs(viewport.x), std::abs(viewport.y), std::abs(viewport.x + viewport.width),
                                   std::abs(viewport.y + viewport.height), 1.0});
    const double pixels = drawsSurfaces ? kWorkerDocumentRegionPixels : kWorkerDocumentRecordPixels;
    const double recordScale = std::exp2(std::floor(std::log2(std::min(
        std::sqrt(pixels / std::max(viewport.width * viewport.height, 1e-12)), kWorkerDocumentRecordReach / reach))));
    RsvgRectangle recorded = document->RecordedExtent(recordScale);
    // Drawn beyond what the record's coordinates hold: found again in pixels.
    if (!IsWithinExtent(recorded, kWorkerDocumentRecordReach / recordScale / 2.0))
        recorded = document->RecordedExtent(1.0);
    const RsvgRectangle claimed = drawsSurfaces ? RsvgRectangle{} : recorded;
    const RsvgRectangle region =
        recorded.width > 0.0 && recorded.height > 0.0 ? WorkerDocumentUnion(viewport, recorded) : viewport;
    if (!IsWithinExtent(region))
    {
        refusal = "what it paints reaches beyond 2^20 pixels";
        return nullptr;
    }
    // As the region's drawing within 2^18 pixels at most.
    const double finest = std::exp2(
        std::floor(std::log2(std::sqrt(kWorkerDocumentRegionPixels / std::max(region.width * region.height, 1e-12)))));
    document->mPainted =
        FindPaintedBox([](cairo_t* context, void* drawn) { static_cast<SvgWorkerDocument*>(drawn)->Render(context); },
                       document.get(), {region.x, region.y, region.width, region.height},
                       {claimed.x, claimed.y, claimed.width, claimed.height}, finest);
    return document;
}

SvgWorkerDocument::SvgWorkerDocument(Handle handle, const RsvgRectangle& viewport)
    : mHandle(std::move(handle)), mViewport(viewport)
{
    mImagePixels.mLeft = kMaxEmbeddedImagePixels;
}

RsvgRectangle SvgWorkerDocument::RecordedExtent(double scale)
{
    const WorkerDocumentSurface record(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    cairo_t* const context = cairo_create(record.get());
    cairo_scale(context, scale, scale);
    const bool drawn = Render(context);
    cairo_destroy(context);
    RsvgRectangle extent{};
    if (!drawn || cairo_surface_status(record.get()) != CAIRO_STATUS_SUCCESS)
        return extent;
    cairo_recording_surface_ink_extents(record.get(), &extent.x, &extent.y, &extent.width, &extent.height);
    // What cairo cannot bound (a mask drawn from a surface) it gives a
    // negative size: nothing is claimed.
    if (extent.width < 0.0 || extent.height < 0.0)
        return {};
    return {extent.x / scale, extent.y / scale, extent.width / scale, extent.height / scale};
}

bool SvgWorkerDocument::Render(cairo_t* context)
{
    const EmbeddedImagePixels::Scope counted(mImagePixels);
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(mHandle.get(), context, &mViewport, &error);
    if (error != nullptr)
        g_error_free(error);
    return drawn && cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

bool SvgWorkerDocument::Draw(unsigned char* pixels, int width, int height, int stride, double scale, double offsetX,
                             double offsetY)
{
    const WorkerDocumentSurface surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    cairo_t* const context = cairo_create(surface.get());
    cairo_translate(context, offsetX, offsetY);
    cairo_scale(context, scale, scale);
    const bool drawn = Render(context);
    cairo_destroy(context);
    cairo_surface_flush(surface.get());
    return drawn;
}
} // namespace Quindel::SvgWorker
