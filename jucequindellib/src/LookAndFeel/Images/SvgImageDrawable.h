#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// An SVG skin image, read and drawn by librsvg in the SVG worker
// (SvgWorkerClient) alone: neither JUCE's XML and SVG readers nor its image
// decoders, nor this process, see the file's bytes or the images it embeds.
// The worker reads the document once and keeps it while its drawables live;
// it is painted from rasters the worker draws directly at the size it is
// drawn at, the last few kept until the colours change. A request that
// passes its budget or ends the worker refuses the image for good, with a
// line.
//
// Its bounds are those of what it paints (the box of its inked pixels, found
// by the worker to a small fraction of a unit), in the document's units (its
// viewBox's when it has one, else pixels), so that drawWithin fits the
// painted shapes to the area as JUCE's own SVG drawable did.
class SvgImageDrawable : public juce::Drawable
{
public:
    // The drawable of the SVG document in bytes, as ScreenSvgDocument leaves
    // it (source names the file in its lines); null when the screening or
    // librsvg refuses them (not XML, nested too deep, beyond its own limits),
    // for compressed data, whose size the file does not bound, when the
    // document's size or the extent of what it paints lies beyond
    // kMaxSvgExtent, when reading it passes the worker's budget, for a file
    // refused so before and when no worker can start.
    static std::unique_ptr<SvgImageDrawable> FromBytes(const std::string& bytes, const std::string& source);

    // The furthest coordinate, in pixels from the origin, that a document's
    // size and painted extent may reach: beyond any screen, within what the
    // renderers hold.
    static constexpr double kMaxSvgExtent = 1 << 20;

    SvgImageDrawable(const SvgImageDrawable& other);
    SvgImageDrawable& operator=(const SvgImageDrawable&) = delete;
    ~SvgImageDrawable() override;

    std::unique_ptr<juce::Drawable> createCopy() const override;
    juce::Rectangle<float> getDrawableBounds() const override;
    juce::Path getOutlineAsPath() const override;
    // Pixels of the original colour (antialiased edges included, in
    // proportion to their coverage) are painted in the replacement; an edge
    // blended over another colour keeps its blend. As with JUCE's drawables,
    // a colour already replaced is no longer found, and what was replaced
    // into the original follows it.
    bool replaceColour(juce::Colour original, juce::Colour replacement) override;
    void paint(juce::Graphics& g) override;

private:
    // What a raster holds: the pixels of area, in the space whose unit is a
    // device pixel at that scale and whose whole units fall on device pixels,
    // the painted extent's top left at minus the phase.
    struct RasterPlace
    {
        juce::Rectangle<int> mArea;
        juce::Point<float> mPhase;
        float mScale = 0.0f;
    };
    struct Raster
    {
        juce::Image mImage;
        RasterPlace mPlace;
    };
    class Document;
    explicit SvgImageDrawable(std::shared_ptr<const Document> document);

    const Raster& RenderRaster(const RasterPlace& place);

    // Read once, shared by the copies.
    std::shared_ptr<const Document> mDocument;
    std::vector<std::pair<juce::Colour, juce::Colour>> mReplacedColours;
    // The last rasters drawn, the latest first, kept while the colours stay.
    std::vector<Raster> mRasters;

    JUCE_LEAK_DETECTOR(SvgImageDrawable)
};
} // namespace Quindel::JuceQuindelLib
