#include "LookAndFeel/Images/SvgImageDrawable.h"

#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/SvgDocumentScreening.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Cairo's ARGB32 is premultiplied and native-endian, as JUCE's ARGB pixels
// are here: a raster is rendered straight into the image's memory.
static_assert(juce::PixelARGB::indexA == 3 && juce::PixelARGB::indexR == 2 && juce::PixelARGB::indexG == 1 &&
                  juce::PixelARGB::indexB == 0,
              "cairo's ARGB32 layout");

// The sides JUCE's SVG reader gave a document without a viewBox: 512 pixels
// for a side not given, 100 for one not in pixels (a percentage).
constexpr double kSvgImageDrawableUnsizedSide = 512.0;
constexpr double kSvgImageDrawableUnusableSide = 100.0;
// Sizes that compressed data does not bound are not taken.
constexpr unsigned char kSvgImageDrawableGzipMagic[] = {0x1f, 0x8b};
// The pixels of the largest skin bitmap (4 bytes a pixel): a raster never
// outgrows it, nor do the images a document embeds, all together.
constexpr std::int64_t kSvgImageDrawableMaxRasterPixels = kMaxImagePixelBytes / 4;
// The most pixels of the surfaces librsvg fills while it draws a document
// into its record: filters and masks are worked on surfaces of the whole
// viewport at the scale the record is drawn at, each a pass or more over
// every pixel, so a few bytes could ask for any number. A record of a larger
// viewport is drawn scaled down to it; its shapes stay sharp at any size,
// what was filtered or masked is scaled up from it.
constexpr double kSvgImageDrawableMaxRecordPixels = 1 << 20;

struct SvgImageDrawableObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct SvgImageDrawableErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};
using SvgImageDrawableError = std::unique_ptr<GError, SvgImageDrawableErrorFree>;

bool IsWithinSvgExtent(const RsvgRectangle& rectangle)
{
    const double limit = SvgImageDrawable::kMaxSvgExtent;
    const double corners[] = {rectangle.x, rectangle.y, rectangle.x + rectangle.width, rectangle.y + rectangle.height};
    return std::all_of(std::begin(corners), std::end(corners),
                       [limit](double value) { return std::isfinite(value) && std::abs(value) <= limit; }) &&
           rectangle.width >= 0.0 && rectangle.height >= 0.0;
}

double SvgImageDrawableSide(gboolean given, bool inPixels, double pixels)
{
    if (!given)
        return kSvgImageDrawableUnsizedSide;
    return inPixels && pixels > 0.0 ? pixels : kSvgImageDrawableUnusableSide;
}

// The rectangle the document's root is fitted to: its viewBox, so that its
// units are the viewBox's, else its own size in pixels.
RsvgRectangle SvgImageDrawableViewport(RsvgHandle* handle)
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
    return {0.0, 0.0, SvgImageDrawableSide(hasWidth, inPixels, pixelWidth),
            SvgImageDrawableSide(hasHeight, inPixels, pixelHeight)};
}

// Whether a premultiplied pixel shows the colour at some coverage, within
// one step of each channel's rounding.
bool ShowsSvgImageDrawableColour(const juce::PixelARGB& pixel, juce::Colour colour)
{
    const int alpha = pixel.getAlpha();
    if (alpha == 0 || alpha > colour.getAlpha())
        return false;
    const auto near = [alpha](int premultiplied, int channel)
    { return std::abs(premultiplied * 255 - channel * alpha) <= 255; };
    return near(pixel.getRed(), colour.getRed()) && near(pixel.getGreen(), colour.getGreen()) &&
           near(pixel.getBlue(), colour.getBlue());
}

void ReplaceSvgImageDrawableColours(juce::Image& raster,
                                    const std::vector<std::pair<juce::Colour, juce::Colour>>& replaced)
{
    if (replaced.empty() || !raster.isValid())
        return;
    const juce::Image::BitmapData pixels(raster, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < pixels.height; ++y)
    {
        auto* const row = reinterpret_cast<juce::PixelARGB*>(pixels.getLinePointer(y));
        for (int x = 0; x < pixels.width; ++x)
        {
            juce::PixelARGB& pixel = row[x];
            const auto found =
                std::find_if(replaced.begin(), replaced.end(),
                             [&pixel](const auto& entry) { return ShowsSvgImageDrawableColour(pixel, entry.first); });
            if (found == replaced.end())
                continue;
            const float coverage = static_cast<float>(pixel.getAlpha()) / found->first.getFloatAlpha() / 255.0f;
            pixel = found->second.withMultipliedAlpha(coverage).getPixelARGB();
        }
    }
}

// Where device pixels begin along one axis of the context's space, as a
// fraction of a unit, found from the clip's bounds (whole device pixels)
// seen through shifted spaces; 1/64 more, so that a raster placed there
// lies within JUCE's tolerance for a plain copy.
float SvgImageDrawableDevicePhase(juce::Graphics& g, bool alongX)
{
    const auto edge = [&g, alongX](float shift)
    {
        const juce::Graphics::ScopedSaveState state(g);
        g.addTransform(juce::AffineTransform::translation(alongX ? shift : 0.0f, alongX ? 0.0f : shift));
        const juce::Rectangle<int> clip = g.getClipBounds();
        return alongX ? clip.getX() : clip.getY();
    };
    const int start = edge(0.0f);
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 8; ++step)
    {
        const float middle = (low + high) / 2.0f;
        (edge(middle) == start ? low : high) = middle;
    }
    return low + 1.0f / 64.0f;
}

// The images an SVG embeds are decoded by gdk-pixbuf's loaders, which take
// the size an image claims: told a size of 0 when it is told the claim, a
// loader stops before it allocates. An image is left out of the drawing so
// when its claim is beyond the bound of a skin bitmap, and when it is beyond
// what the images of the document being read may still claim: together they
// hold no more pixels than one skin bitmap.
thread_local std::uint64_t* tSvgImageDrawableImagePixelsLeft = nullptr;

gboolean BoundSvgImageDrawableEmbeddedImage(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count != 3)
        return TRUE;
    const auto width = static_cast<std::uint64_t>(std::max(g_value_get_int(&values[1]), 0));
    const auto height = static_cast<std::uint64_t>(std::max(g_value_get_int(&values[2]), 0));
    std::uint64_t* const left = tSvgImageDrawableImagePixelsLeft;
    if (!IsWithinPixelBound(width, height) || (left != nullptr && width * height > *left))
        gdk_pixbuf_loader_set_size(GDK_PIXBUF_LOADER(g_value_get_object(&values[0])), 0, 0);
    else if (left != nullptr)
        *left -= width * height;
    return TRUE;
}

// The pixels the images of one document may claim, counted while it is read
// and drawn on this thread.
class SvgImageDrawableImagePixels
{
public:
    SvgImageDrawableImagePixels() { tSvgImageDrawableImagePixelsLeft = &mLeft; }
    ~SvgImageDrawableImagePixels() { tSvgImageDrawableImagePixelsLeft = nullptr; }
    SvgImageDrawableImagePixels(const SvgImageDrawableImagePixels&) = delete;
    SvgImageDrawableImagePixels& operator=(const SvgImageDrawableImagePixels&) = delete;

private:
    std::uint64_t mLeft = static_cast<std::uint64_t>(kSvgImageDrawableMaxRasterPixels);
};

// Every loader of the process is watched, once: gdk-pixbuf serves only
// librsvg here.
void BoundSvgImageDrawableEmbeddedImages()
{
    static const gulong hook = []
    {
        // The class, and so its signals, exists once referenced; the
        // reference is kept.
        g_type_class_ref(GDK_TYPE_PIXBUF_LOADER);
        return g_signal_add_emission_hook(g_signal_lookup("size-prepared", GDK_TYPE_PIXBUF_LOADER), 0,
                                          BoundSvgImageDrawableEmbeddedImage, nullptr, nullptr);
    }();
    static_cast<void>(hook);
}
} // namespace

class SvgImageDrawable::Document
{
public:
    // Null when librsvg refuses the bytes or the sizes lie beyond the bound.
    static std::shared_ptr<const Document> Read(const std::string& bytes)
    {
        if (bytes.empty() ||
            (bytes.size() >= 2 &&
             std::equal(std::begin(kSvgImageDrawableGzipMagic), std::end(kSvgImageDrawableGzipMagic), bytes.begin(),
                        [](unsigned char magic, char byte) { return magic == static_cast<unsigned char>(byte); })))
            return nullptr;
        BoundSvgImageDrawableEmbeddedImages();
        const SvgImageDrawableImagePixels imagePixels;
        GError* rawError = nullptr;
        // No base file: nothing outside the bytes is loaded, and librsvg's
        // limits on nesting, elements and references hold.
        const Handle handle(
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &rawError));
        SvgImageDrawableError error(rawError);
        if (handle == nullptr)
            return nullptr;
        rsvg_handle_set_dpi(handle.get(), kDotsPerInch);
        const RsvgRectangle viewport = SvgImageDrawableViewport(handle.get());
        if (!IsWithinSvgExtent(viewport))
            return nullptr;
        // Drawn once, by librsvg, into cairo's record of the drawing: what is
        // drawn later replays the record at the size drawn, and the record's
        // extent is what the document paints. The record's space has the
        // viewport's top left at 0, at a scale that keeps the viewport within
        // the pixels librsvg may fill.
        const RecordPlace place{
            {viewport.x, viewport.y},
            std::min(1.0, std::sqrt(kSvgImageDrawableMaxRecordPixels / (viewport.width * viewport.height)))};
        Recording recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
        cairo_t* const context = cairo_create(recording.get());
        cairo_scale(context, place.mScale, place.mScale);
        cairo_translate(context, -viewport.x, -viewport.y);
        rawError = nullptr;
        const bool drawn = rsvg_handle_render_document(handle.get(), context, &viewport, &rawError);
        error.reset(rawError);
        cairo_destroy(context);
        if (!drawn || cairo_surface_status(recording.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        RsvgRectangle painted{};
        cairo_recording_surface_ink_extents(recording.get(), &painted.x, &painted.y, &painted.width, &painted.height);
        // What cairo cannot bound (a mask drawn from a surface) it gives a
        // negative size: the viewport is taken for it.
        if (painted.width < 0.0 || painted.height < 0.0)
            painted = {0.0, 0.0, viewport.width * place.mScale, viewport.height * place.mScale};
        painted = {painted.x / place.mScale + place.mOrigin.x, painted.y / place.mScale + place.mOrigin.y,
                   painted.width / place.mScale, painted.height / place.mScale};
        if (!IsWithinSvgExtent(painted))
            return nullptr;
        return std::make_shared<const Document>(std::move(recording), place, painted);
    }

    struct SurfaceDestroy
    {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Recording = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

    // Where the record lies in the document's units: the point its origin
    // is, and the scale it is drawn at.
    struct RecordPlace
    {
        juce::Point<double> mOrigin;
        double mScale = 1.0;
    };

    Document(Recording recording, const RecordPlace& place, const RsvgRectangle& painted)
        : mRecording(std::move(recording)), mRecordPlace(place),
          mBounds(juce::Rectangle<double>(painted.x, painted.y, painted.width, painted.height).toFloat())
    {
    }

    const juce::Rectangle<float>& Bounds() const { return mBounds; }

    // Renders into the raster the pixels of the place: in raster space, one
    // unit a device pixel and the bounds' top left at minus the phase; false
    // when cairo stops.
    bool Render(juce::Image& raster, const SvgImageDrawable::RasterPlace& place) const
    {
        const juce::Image::BitmapData pixels(raster, juce::Image::BitmapData::writeOnly);
        cairo_surface_t* const surface = cairo_image_surface_create_for_data(
            pixels.data, CAIRO_FORMAT_ARGB32, pixels.width, pixels.height, pixels.lineStride);
        cairo_t* const context = cairo_create(surface);
        const double scale = place.mScale;
        cairo_translate(context, -place.mArea.getX() - place.mPhase.x - mBounds.getX() * scale,
                        -place.mArea.getY() - place.mPhase.y - mBounds.getY() * scale);
        cairo_scale(context, scale, scale);
        cairo_translate(context, mRecordPlace.mOrigin.x, mRecordPlace.mOrigin.y);
        cairo_scale(context, 1.0 / mRecordPlace.mScale, 1.0 / mRecordPlace.mScale);
        cairo_set_source_surface(context, mRecording.get(), 0.0, 0.0);
        cairo_paint(context);
        const bool rendered = cairo_status(context) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(context);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        return rendered;
    }

private:
    using Handle = std::unique_ptr<RsvgHandle, SvgImageDrawableObjectUnref>;
    // JUCE's SVG reader's too: inches, centimetres and millimetres in pixels.
    static constexpr double kDotsPerInch = 96.0;

    Recording mRecording;
    RecordPlace mRecordPlace;
    // What it paints, in the viewport's units.
    juce::Rectangle<float> mBounds;
};

std::unique_ptr<SvgImageDrawable> SvgImageDrawable::FromBytes(const std::string& bytes, const std::string& source)
{
    const std::optional<std::string> screened = ScreenSvgDocument(bytes, source);
    std::shared_ptr<const Document> document = screened.has_value() ? Document::Read(*screened) : nullptr;
    if (document == nullptr)
        return nullptr;
    return std::unique_ptr<SvgImageDrawable>(new SvgImageDrawable(std::move(document)));
}

SvgImageDrawable::SvgImageDrawable(std::shared_ptr<const Document> document) : mDocument(std::move(document))
{
    setBoundsToEnclose(getDrawableBounds());
}

SvgImageDrawable::SvgImageDrawable(const SvgImageDrawable& other)
    : juce::Drawable(other), mDocument(other.mDocument), mReplacedColours(other.mReplacedColours),
      mRaster(other.mRaster), mRasterPlace(other.mRasterPlace), mRasterCurrent(other.mRasterCurrent)
{
    setBoundsToEnclose(getDrawableBounds());
}

SvgImageDrawable::~SvgImageDrawable() = default;

std::unique_ptr<juce::Drawable> SvgImageDrawable::createCopy() const
{
    return std::make_unique<SvgImageDrawable>(*this);
}

juce::Rectangle<float> SvgImageDrawable::getDrawableBounds() const
{
    return mDocument->Bounds();
}

juce::Path SvgImageDrawable::getOutlineAsPath() const
{
    juce::Path outline;
    outline.addRectangle(getDrawableBounds());
    return outline;
}

bool SvgImageDrawable::replaceColour(juce::Colour original, juce::Colour replacement)
{
    bool changed = false;
    for (auto& [from, to] : mReplacedColours)
        if (to == original && to != replacement)
        {
            to = replacement;
            changed = true;
        }
    const bool known = std::any_of(mReplacedColours.begin(), mReplacedColours.end(),
                                   [original](const auto& entry) { return entry.first == original; });
    if (!known && original != replacement)
    {
        mReplacedColours.emplace_back(original, replacement);
        changed = true;
    }
    mRasterCurrent = mRasterCurrent && !changed;
    return changed;
}

void SvgImageDrawable::paint(juce::Graphics& g)
{
    transformContextToCorrectOrigin(g);
    const juce::Rectangle<float>& bounds = mDocument->Bounds();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (bounds.isEmpty() || !std::isfinite(scale) || scale <= 0.0f)
        return;
    // Raster space: one unit a device pixel, the bounds' top left at 0; then
    // shifted so that whole units fall on device pixels, and the raster is
    // copied to them as it was rendered.
    g.addTransform(juce::AffineTransform::scale(1.0f / scale).translated(bounds.getX(), bounds.getY()));
    const juce::Point<float> phase(SvgImageDrawableDevicePhase(g, true), SvgImageDrawableDevicePhase(g, false));
    g.addTransform(juce::AffineTransform::translation(phase.x, phase.y));
    const auto side = [scale](float length)
    { return static_cast<int>(std::min(std::ceil(static_cast<double>(length) * scale), double{1 << 30})) + 1; };
    const juce::Rectangle<int> area =
        g.getClipBounds().getIntersection({-1, -1, side(bounds.getWidth()), side(bounds.getHeight())});
    if (area.isEmpty() || std::int64_t{area.getWidth()} * area.getHeight() > kSvgImageDrawableMaxRasterPixels)
        return;
    if (!mRasterCurrent || scale != mRasterPlace.mScale || phase != mRasterPlace.mPhase ||
        !mRasterPlace.mArea.contains(area))
        RenderRaster({area, phase, scale});
    if (!mRaster.isValid())
        return;
    // JUCE's drawables painted with their own colours, whatever the context's opacity.
    g.setOpacity(1.0f);
    g.drawImageAt(mRaster, mRasterPlace.mArea.getX(), mRasterPlace.mArea.getY());
}

void SvgImageDrawable::RenderRaster(const RasterPlace& place)
{
    juce::Image raster(juce::Image::ARGB, place.mArea.getWidth(), place.mArea.getHeight(), true,
                       juce::SoftwareImageType());
    // What librsvg could not render is not tried again at the same place.
    mRaster = mDocument->Render(raster, place) ? raster : juce::Image();
    ReplaceSvgImageDrawableColours(mRaster, mReplacedColours);
    mRasterPlace = place;
    mRasterCurrent = true;
}
} // namespace Quindel::JuceQuindelLib
