#include "LookAndFeel/Images/SvgImageDrawable.h"

#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/SvgDocumentScreening.h"

#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/Images/SvgWorkerClient.h"
#include "SvgWorkerProtocol.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The worker's pixels are premultiplied ARGB, native-endian, as JUCE's ARGB
// pixels are here: a raster is received straight into the image's memory.
static_assert(juce::PixelARGB::indexA == 3 && juce::PixelARGB::indexR == 2 && juce::PixelARGB::indexG == 1 &&
                  juce::PixelARGB::indexB == 0,
              "the worker's ARGB layout");

// Sizes that compressed data does not bound are not taken.
constexpr unsigned char kSvgImageDrawableGzipMagic[] = {0x1f, 0x8b};
// The pixels of the largest raster the worker draws: a raster never
// outgrows it.
constexpr std::int64_t kSvgImageDrawableMaxRasterPixels =
    std::min<std::int64_t>(kMaxImagePixelBytes / 4, Quindel::SvgWorker::kMaxRasterPixels);
// The rasters a drawable keeps, for the sizes it was last drawn at.
constexpr std::size_t kSvgImageDrawableKeptRasters = 4;

bool IsSvgImageDrawableGzip(const std::string& bytes)
{
    return bytes.size() >= 2 &&
           std::equal(std::begin(kSvgImageDrawableGzipMagic), std::end(kSvgImageDrawableGzipMagic), bytes.begin(),
                      [](unsigned char magic, char byte) { return magic == static_cast<unsigned char>(byte); });
}

void LogSvgImageDrawableRefusal(const std::string& source, const std::string& why)
{
    Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "SVG image ", source, " is refused: ", why);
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

} // namespace

// A document read by the worker, kept there while its drawables live; read
// again by a fresh worker when the one that read it has ended. Once a
// request for it passes its budget or ends a worker, it draws nothing.
class SvgImageDrawable::Document
{
public:
    // Null, with a line, when the worker refuses the bytes or cannot serve.
    static std::shared_ptr<const Document> Read(const std::string& bytes, const std::string& source)
    {
        if (bytes.empty() || IsSvgImageDrawableGzip(bytes))
            return nullptr;
        std::shared_ptr<SvgWorkerClient> worker = SvgWorkerClient::Shared();
        if (worker->IsRefused(source))
            return nullptr;
        SvgWorkerClient::DocumentKey key;
        SvgWorkerClient::Painted painted;
        std::string reason;
        const SvgWorkerClient::Outcome outcome = worker->Read(bytes, key, painted, reason);
        if (outcome != SvgWorkerClient::Outcome::kDone)
        {
            if (outcome == SvgWorkerClient::Outcome::kFailed)
                worker->MarkRefused(source);
            LogSvgImageDrawableRefusal(source, reason);
            return nullptr;
        }
        return std::make_shared<const Document>(std::move(worker), bytes, source, key, painted);
    }

    Document(std::shared_ptr<SvgWorkerClient> worker, const std::string& bytes, const std::string& source,
             const SvgWorkerClient::DocumentKey& key, const SvgWorkerClient::Painted& painted)
        : mWorker(std::move(worker)), mBytes(bytes), mSource(source), mKey(key),
          mBounds(juce::Rectangle<double>(painted.mX, painted.mY, painted.mWidth, painted.mHeight).toFloat())
    {
    }

    ~Document() { mWorker->Forget(mKey); }

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const juce::Rectangle<float>& Bounds() const { return mBounds; }

    // Draws into the raster the pixels of the place: in raster space, one
    // unit a device pixel and the bounds' top left at minus the phase; false
    // when nothing was drawn.
    bool Render(juce::Image& raster, const SvgImageDrawable::RasterPlace& place) const
    {
        if (mRefused)
            return false;
        const juce::Image::BitmapData pixels(raster, juce::Image::BitmapData::writeOnly);
        const double scale = place.mScale;
        const double offsetX = -place.mArea.getX() - place.mPhase.x - mBounds.getX() * scale;
        const double offsetY = -place.mArea.getY() - place.mPhase.y - mBounds.getY() * scale;
        std::string reason;
        SvgWorkerClient::Outcome outcome = SvgWorkerClient::Outcome::kUnavailable;
        // A fresh worker reads the document again, once.
        for (int attempt = 0; attempt < 2 && outcome == SvgWorkerClient::Outcome::kUnavailable; ++attempt)
        {
            if (!mWorker->Keeps(mKey) && !ReadAgain(reason, outcome))
                break;
            outcome = mWorker->Draw(mKey, pixels.width, pixels.height, scale, offsetX, offsetY, pixels.data,
                                    pixels.lineStride, reason);
        }
        if (outcome == SvgWorkerClient::Outcome::kDone)
            return true;
        if (outcome == SvgWorkerClient::Outcome::kFailed)
        {
            mRefused = true;
            mWorker->MarkRefused(mSource);
            LogSvgImageDrawableRefusal(mSource, reason);
        }
        return false;
    }

private:
    bool ReadAgain(std::string& reason, SvgWorkerClient::Outcome& outcome) const
    {
        SvgWorkerClient::Painted painted;
        outcome = mWorker->Read(mBytes, mKey, painted, reason);
        return outcome == SvgWorkerClient::Outcome::kDone;
    }

    std::shared_ptr<SvgWorkerClient> mWorker;
    // What the worker reads again when the one that read it has ended.
    std::string mBytes;
    std::string mSource;
    mutable SvgWorkerClient::DocumentKey mKey;
    mutable bool mRefused = false;
    // What it paints, in the document's units.
    juce::Rectangle<float> mBounds;
};

std::unique_ptr<SvgImageDrawable> SvgImageDrawable::FromBytes(const std::string& bytes, const std::string& source)
{
    const std::optional<std::string> screened = ScreenSvgDocument(bytes, source);
    std::shared_ptr<const Document> document = screened.has_value() ? Document::Read(*screened, source) : nullptr;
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
      mRasters(other.mRasters)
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
    if (changed)
        mRasters.clear();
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
    const auto kept = std::find_if(mRasters.begin(), mRasters.end(),
                                   [&](const Raster& raster) {
                                       return raster.mPlace.mScale == scale && raster.mPlace.mPhase == phase &&
                                              raster.mPlace.mArea.contains(area);
                                   });
    const Raster& raster = kept != mRasters.end() ? *kept : RenderRaster({area, phase, scale});
    if (!raster.mImage.isValid())
        return;
    // JUCE's drawables painted with their own colours, whatever the context's opacity.
    g.setOpacity(1.0f);
    g.drawImageAt(raster.mImage, raster.mPlace.mArea.getX(), raster.mPlace.mArea.getY());
}

const SvgImageDrawable::Raster& SvgImageDrawable::RenderRaster(const RasterPlace& place)
{
    // Not cleared: a drawing writes every pixel, and one that fails is dropped.
    juce::Image image(juce::Image::ARGB, place.mArea.getWidth(), place.mArea.getHeight(), false,
                      juce::SoftwareImageType());
    // What could not be drawn is not asked again at the same place.
    if (!mDocument->Render(image, place))
        image = juce::Image();
    ReplaceSvgImageDrawableColours(image, mReplacedColours);
    if (mRasters.size() >= kSvgImageDrawableKeptRasters)
        mRasters.pop_back();
    mRasters.insert(mRasters.begin(), Raster{image, place});
    return mRasters.front();
}
} // namespace Quindel::JuceQuindelLib
