// SVG skin images are read and drawn by librsvg in the SVG worker: an
// ordinary image draws the pixels JUCE's own SVG drawable drew, at the size
// it is drawn, in the colours it is tinted with; an icon is placed on the
// shapes it paints and draws librsvg's own pixels at every size; an embedded
// PNG is drawn, the images of one document within the pixels granted to it,
// and no other file is read; filters and masks are drawn directly at the size
// asked; the raster covers only what is drawn.
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/Images/QuindelImageManager.h"

#include <gtest/gtest.h>

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdlib>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::WriteFile;

// The program's own information icon: a stroked circle and two rectangles.
const std::string kIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<circle cx=\"12\" cy=\"12\" r=\"10\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>"
    "<rect x=\"11\" y=\"10\" width=\"2\" height=\"8\"/><rect x=\"11\" y=\"6\" width=\"2\" height=\"2\"/></svg>";

// A skin picture in pixels: a coloured frame round a black disc and a
// stroked, coloured path, with no viewBox.
const std::string kPictureSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
    "<rect x=\"2\" y=\"3\" width=\"36\" height=\"24\" fill=\"#3060c0\"/>"
    "<circle cx=\"14\" cy=\"15\" r=\"8\"/>"
    "<path d=\"M24 8 L34 22 L24 22 Z\" fill=\"#e0a020\" stroke=\"#202020\" stroke-width=\"1.5\"/></svg>";

// The antialiasing of JUCE's renderer and cairo's differs on the pixels a
// shape's edge crosses: for the disc, ring and polygons below, measured, by
// up to 37 of 255 in one channel (a ring's edge scaled to a fractional
// placement). Every other pixel, inside shapes and outside them, is equal
// within a rounding step.
constexpr int kEdgeTolerance = 48;
constexpr int kRoundingStep = 2;
// librsvg's own pixels against the worker's, both drawn by librsvg: an edge
// pixel differs by what the raster's shift of a 64th of a pixel changes in
// cairo's coverage, sampled on 15 rows a pixel (one row is 17 of 255).
constexpr int kPlacementEdgeTolerance = 20;

juce::Image Drawn(const juce::Drawable& drawable, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    drawable.drawWithin(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                        juce::RectanglePlacement::centred, 1.0f);
    return image;
}

std::unique_ptr<juce::Drawable> JuceDrawable(const std::string& svg)
{
    const std::unique_ptr<juce::XmlElement> xml = juce::parseXML(svg);
    return juce::Drawable::createFromSVG(*xml);
}

int ChannelDifference(juce::Colour a, juce::Colour b)
{
    const juce::PixelARGB x = a.getPixelARGB();
    const juce::PixelARGB y = b.getPixelARGB();
    return std::max({std::abs(x.getAlpha() - y.getAlpha()), std::abs(x.getRed() - y.getRed()),
                     std::abs(x.getGreen() - y.getGreen()), std::abs(x.getBlue() - y.getBlue())});
}

// The largest difference on the reference's edge pixels (those that differ
// from a neighbour) and elsewhere.
struct Difference
{
    int mOnEdges = 0;
    int mElsewhere = 0;
};

Difference Compare(const juce::Image& ours, const juce::Image& reference)
{
    Difference difference;
    for (int y = 0; y < reference.getHeight(); ++y)
        for (int x = 0; x < reference.getWidth(); ++x)
        {
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || reference.getPixelAt(x + dx, y + dy) != reference.getPixelAt(x, y);
            int& largest = edge ? difference.mOnEdges : difference.mElsewhere;
            largest = std::max(largest, ChannelDifference(ours.getPixelAt(x, y), reference.getPixelAt(x, y)));
        }
    return difference;
}

void ExpectSamePixels(const juce::Image& ours, const juce::Image& reference)
{
    const Difference difference = Compare(ours, reference);
    EXPECT_LE(difference.mOnEdges, kEdgeTolerance);
    EXPECT_LE(difference.mElsewhere, kRoundingStep);
}

// An 8 x 8 SVG whose image element holds the href text, marked black in two
// corners so that its bounds stay whatever the image draws.
std::string SvgWithImageHref(const std::string& attribute, const std::string& href)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"8\" "
           "height=\"8\"><image x=\"0\" y=\"0\" width=\"8\" height=\"8\" " +
           attribute + "=\"" + href +
           "\"/><rect width=\"1\" height=\"1\"/><rect x=\"7\" y=\"7\" width=\"1\" height=\"1\"/></svg>";
}

std::string Base64(const std::string& bytes)
{
    return juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString();
}

// Every byte as a percent escape.
std::string PercentEncoded(const std::string& bytes)
{
    std::string text;
    for (const char byte : bytes)
        text += juce::String::formatted("%%%02X", static_cast<unsigned char>(byte)).toStdString();
    return text;
}

class SvgImageTest : public SvgImageFixture
{
};

// Drawn at its own size and scaled to a fractional placement, with and
// without the tint the components give black.
TEST_F(SvgImageTest, AnOrdinaryImageDrawsThePixelsOfJucesDrawable)
{
    struct Case
    {
        const char* mName;
        const std::string& mSvg;
        int mWidth;
        int mHeight;
        bool mTinted;
    };
    const Case cases[] = {
        {"icon.svg", kIconSvg, 24, 24, false},       {"icon.svg", kIconSvg, 61, 40, false},
        {"icon.svg", kIconSvg, 24, 24, true},        {"icon.svg", kIconSvg, 61, 40, true},
        {"picture.svg", kPictureSvg, 40, 30, false}, {"picture.svg", kPictureSvg, 97, 71, false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(std::string(row.mName) + " at " + std::to_string(row.mWidth) + " x " +
                     std::to_string(row.mHeight) + (row.mTinted ? ", tinted" : ""));
        const juce::Drawable* const cached = Loaded(row.mName, row.mSvg);
        ASSERT_NE(cached, nullptr);
        const std::unique_ptr<juce::Drawable> ours = cached->createCopy();
        const std::unique_ptr<juce::Drawable> reference = JuceDrawable(row.mSvg);
        EXPECT_NEAR(ours->getDrawableBounds().getWidth(), reference->getDrawableBounds().getWidth(), 0.01f);
        EXPECT_NEAR(ours->getDrawableBounds().getHeight(), reference->getDrawableBounds().getHeight(), 0.01f);
        if (row.mTinted)
        {
            ours->replaceColour(juce::Colours::black, juce::Colours::lime);
            reference->replaceColour(juce::Colours::black, juce::Colours::lime);
        }
        ExpectSamePixels(Drawn(*ours, row.mWidth, row.mHeight), Drawn(*reference, row.mWidth, row.mHeight));
    }
}

// An icon of a 16-unit viewBox whose shapes begin off its origin: a
// rectangle from (3, 2) to (12, 12.5) and a disc about (9.5, 9) of radius 4,
// which together paint from (3, 2) to (13.5, 13).
const std::string kOffOriginIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
    "<rect x=\"3\" y=\"2\" width=\"9\" height=\"10.5\" fill=\"#2a6fdb\"/>"
    "<circle cx=\"9.5\" cy=\"9\" r=\"4\" fill=\"#e04030\" fill-opacity=\"0.8\"/>"
    "<path d=\"M4 11 L11 4\" stroke=\"#fff\" stroke-width=\"0.75\"/></svg>";
const juce::Rectangle<float> kOffOriginIconPainted(3.0f, 2.0f, 10.5f, 11.0f);

// librsvg's own drawing of the document at side x side, what it paints
// fitted to the square and centred as drawWithin places it.
juce::Image LibrsvgDrawn(const std::string& svg, const juce::Rectangle<float>& painted, int side)
{
    juce::Image image(juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
    const juce::AffineTransform place = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                                            .getTransformToFit(painted, image.getBounds().toFloat());
    GError* error = nullptr;
    RsvgHandle* const handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr)
        return image;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    cairo_surface_t* const surface = cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_ARGB32, pixels.width,
                                                                         pixels.height, pixels.lineStride);
    cairo_t* const context = cairo_create(surface);
    const cairo_matrix_t matrix{place.mat00, place.mat10, place.mat01, place.mat11, place.mat02, place.mat12};
    cairo_set_matrix(context, &matrix);
    const RsvgRectangle viewport{0.0, 0.0, 16.0, 16.0};
    EXPECT_TRUE(rsvg_handle_render_document(handle, context, &viewport, &error));
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return image;
}

// Its bounds are what it paints, to a small fraction of a unit, and at 16,
// 64 and 512 pixels it draws librsvg's pixels at that placement: the edges
// differ by the raster's placement on device pixels (a 64th of a pixel), by
// no more than a rounding step elsewhere. So does it at 1600 pixels, a raster
// larger than the memory the worker draws into, whose pixels come over the
// pipe.
TEST_F(SvgImageTest, AnIconIsPlacedOnWhatItPaintsAndDrawsLibrsvgsPixels)
{
    const juce::Drawable* const icon = Loaded("off-origin.svg", kOffOriginIconSvg);
    ASSERT_NE(icon, nullptr);
    const juce::Rectangle<float> bounds = icon->getDrawableBounds();
    EXPECT_NEAR(bounds.getX(), kOffOriginIconPainted.getX(), 1.0f / 256.0f);
    EXPECT_NEAR(bounds.getY(), kOffOriginIconPainted.getY(), 1.0f / 256.0f);
    EXPECT_NEAR(bounds.getRight(), kOffOriginIconPainted.getRight(), 1.0f / 256.0f);
    EXPECT_NEAR(bounds.getBottom(), kOffOriginIconPainted.getBottom(), 1.0f / 256.0f);
    for (const int side : {16, 64, 512, 1600})
    {
        SCOPED_TRACE(side);
        const Difference difference =
            Compare(Drawn(*icon, side, side), LibrsvgDrawn(kOffOriginIconSvg, kOffOriginIconPainted, side));
        EXPECT_LE(difference.mOnEdges, kPlacementEdgeTolerance);
        EXPECT_LE(difference.mElsewhere, kRoundingStep);
    }
}

// An embedded PNG is drawn whatever form its data: URL takes (librsvg is
// handed it again in plain form), and whatever its label says; an image in
// another file is not read, whether named by a path or an absolute URL.
TEST_F(SvgImageTest, AnEmbeddedPngIsDrawnAndNoOtherFileIsRead)
{
    juce::Image halves(juce::Image::ARGB, 8, 8, true);
    halves.clear({0, 0, 4, 8}, juce::Colours::red);
    halves.clear({4, 0, 4, 8}, juce::Colours::blue);
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(halves, stream));
    const std::string png(static_cast<const char*>(stream.getData()), stream.getDataSize());
    WriteFile(InTemp("halves.png"), png);
    std::string wrapped = Base64(png);
    for (std::size_t at = 16; at < wrapped.size(); at += 17)
        wrapped.insert(at, at % 2 == 0 ? "\n" : "&#10; ");
    struct Case
    {
        const char* mName;
        std::string mSvg;
        bool mDrawn;
    };
    const Case cases[] = {
        {"plain.svg", SvgWithImageHref("xlink:href", "data:image/png;base64," + Base64(png)), true},
        {"href.svg", SvgWithImageHref("href", "data:image/png;base64," + Base64(png)), true},
        {"wrapped.svg", SvgWithImageHref("xlink:href", " data:image/png;base64,\n" + wrapped), true},
        {"percent.svg", SvgWithImageHref("xlink:href", "data:image/png," + PercentEncoded(png)), true},
        {"labelled-jpeg.svg", SvgWithImageHref("xlink:href", "DATA:image/jpeg;BASE64," + Base64(png)), true},
        {"path.svg", SvgWithImageHref("xlink:href", "halves.png"), false},
        {"file-url.svg", SvgWithImageHref("xlink:href", "file://" + InTemp("halves.png")), false},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        const juce::Drawable* const drawable = Loaded(row.mName, row.mSvg);
        ASSERT_NE(drawable, nullptr);
        EXPECT_EQ(drawable->getDrawableBounds(), juce::Rectangle<float>(0.0f, 0.0f, 8.0f, 8.0f));
        const juce::Image drawn = Drawn(*drawable, 8, 8);
        EXPECT_EQ(drawn.getPixelAt(1, 4), row.mDrawn ? juce::Colours::red : juce::Colours::transparentBlack);
        EXPECT_EQ(drawn.getPixelAt(6, 4), row.mDrawn ? juce::Colours::blue : juce::Colours::transparentBlack);
        EXPECT_GT(drawn.getPixelAt(7, 7).getAlpha(), 200) << "the corner mark is drawn";
    }
}

// The images of one SVG claim together no more pixels than the worker grants
// a document (a quarter of a skin bitmap's): of eight of 2048 x 2048, each
// within the bound, four fill it and the others are left out. The next
// document's images have their own.
TEST_F(SvgImageTest, TheImagesOfOneSvgHoldTogetherNoMoreThanOneBitmap)
{
    std::vector<juce::Colour> colours;
    std::vector<std::string> pngs;
    for (int index = 0; index < 8; ++index)
    {
        colours.push_back(juce::Colour::fromHSV(static_cast<float>(index) / 8.0f, 1.0f, 1.0f, 1.0f));
        pngs.push_back(OneColourPng(2048, colours.back()));
    }
    const juce::Drawable* const eight = Loaded("eight.svg", SvgEmbeddingPngs(pngs, 8));
    ASSERT_NE(eight, nullptr);
    // Drawn at its own units: each image on its own 8 x 8 cell.
    juce::Image drawn(juce::Image::ARGB, 64, 8, true, juce::SoftwareImageType());
    {
        juce::Graphics g(drawn);
        eight->draw(g, 1.0f);
    }
    int shown = 0;
    for (int index = 0; index < 8; ++index)
    {
        const juce::Colour pixel = drawn.getPixelAt(index * 8 + 4, 4);
        if (pixel.isTransparent())
            continue;
        ++shown;
        EXPECT_LE(ChannelDifference(pixel, colours[static_cast<std::size_t>(index)]), kRoundingStep) << index;
    }
    EXPECT_EQ(shown, 4);
    const juce::Drawable* const one = Loaded("one.svg", SvgEmbeddingPngs({pngs.back()}, 8));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Drawn(*one, 8, 8).getPixelAt(4, 4), colours.back());
}

// A filter works on the whole viewport: a filtered picture of a viewport
// larger than any raster is drawn directly at the size asked, and fills the
// area as a small one does, wherever its viewBox begins. Marks in the
// viewport's corners make both paint the whole viewport.
TEST_F(SvgImageTest, AFilteredViewportOfAnySizeIsDrawnAtTheSizeAsked)
{
    const auto blurred = [](int side, int origin)
    {
        const auto text = [](int value) { return std::to_string(value); };
        const std::string mark = "\" width=\"" + text(side / 100) + "\" height=\"" + text(side / 100) + "\"/>";
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + text(origin) + " " + text(origin) + " " +
               text(side) + " " + text(side) + "\"><filter id=\"f\"><feGaussianBlur stdDeviation=\"" +
               text(side / 100) + "\"/></filter><rect x=\"" + text(origin + side / 4) + "\" y=\"" +
               text(origin + side / 4) + "\" width=\"" + text(side / 2) + "\" height=\"" + text(side / 2) +
               "\" fill=\"#204080\" filter=\"url(#f)\"/><rect x=\"" + text(origin) + "\" y=\"" + text(origin) + mark +
               "<rect x=\"" + text(origin + side - side / 100) + "\" y=\"" + text(origin + side - side / 100) + mark +
               "</svg>";
    };
    const juce::Drawable* const small = Loaded("small.svg", blurred(400, 0));
    const juce::Drawable* const large = Loaded("large.svg", blurred(3000, 1000));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->getDrawableBounds(), juce::Rectangle<float>(1000.0f, 1000.0f, 3000.0f, 3000.0f));
    // The blur's edge is soft at either scale; inside the rectangle (10 to 30)
    // and outside it they agree.
    const juce::Image reference = Drawn(*small, 40, 40);
    const juce::Image scaled = Drawn(*large, 40, 40);
    EXPECT_LE(ChannelDifference(reference.getPixelAt(20, 20), juce::Colour(0xff204080)), kRoundingStep);
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{15, 15}, std::pair{2, 2}, std::pair{37, 20}})
        EXPECT_LE(ChannelDifference(scaled.getPixelAt(x, y), reference.getPixelAt(x, y)), kRoundingStep)
            << x << ", " << y;
}

// A mask's extent is not bounded in cairo's record: the drawable's bounds are
// those of the pixels the mask lets through, and the masked part is drawn.
TEST_F(SvgImageTest, AMaskedImageIsBoundedByWhatItsMaskLetsThrough)
{
    const juce::Drawable* const masked =
        Loaded("masked.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><mask id=\"m\">"
                             "<rect width=\"50\" height=\"100\" fill=\"white\"/></mask>"
                             "<rect width=\"100\" height=\"100\" mask=\"url(#m)\"/></svg>");
    ASSERT_NE(masked, nullptr);
    // To a fraction of a unit: the mask's edge is drawn with its coverage.
    const juce::Rectangle<float> bounds = masked->getDrawableBounds();
    EXPECT_EQ(bounds.getPosition(), juce::Point<float>(0.0f, 0.0f));
    EXPECT_NEAR(bounds.getWidth(), 50.0f, 0.125f);
    EXPECT_EQ(bounds.getHeight(), 100.0f);
    // Centred in 20 x 20: the left half fills 5 to 15.
    const juce::Image drawn = Drawn(*masked, 20, 20);
    EXPECT_EQ(drawn.getPixelAt(7, 10), juce::Colours::black);
    EXPECT_EQ(drawn.getPixelAt(13, 10), juce::Colours::black);
    EXPECT_TRUE(drawn.getPixelAt(3, 10).isTransparent());
    EXPECT_TRUE(drawn.getPixelAt(16, 10).isTransparent());
}

// The tint follows JUCE's drawables: black turns into the replacement, a
// colour already replaced is not found again, and a chain of replacements
// ends in the last colour.
TEST_F(SvgImageTest, ReplacedColoursFollowJucesDrawables)
{
    juce::Drawable* const drawable = Loaded("picture.svg", kPictureSvg);
    ASSERT_NE(drawable, nullptr);
    const std::unique_ptr<juce::Drawable> copy = drawable->createCopy();
    EXPECT_TRUE(copy->replaceColour(juce::Colours::black, juce::Colours::red));
    EXPECT_FALSE(copy->replaceColour(juce::Colours::black, juce::Colours::green)) << "no black is left";
    // Disc centre, frame, triangle inside.
    const juce::Image red = Drawn(*copy, 40, 30);
    EXPECT_EQ(red.getPixelAt(14, 15), juce::Colours::red);
    EXPECT_EQ(red.getPixelAt(4, 5), juce::Colour(0xff3060c0));
    EXPECT_EQ(red.getPixelAt(27, 19), juce::Colour(0xffe0a020));
    EXPECT_TRUE(copy->replaceColour(juce::Colours::red, juce::Colours::yellow));
    EXPECT_EQ(Drawn(*copy, 40, 30).getPixelAt(14, 15), juce::Colours::yellow);
    // The cached original is untouched by its copy.
    EXPECT_EQ(Drawn(*drawable, 40, 30).getPixelAt(14, 15), juce::Colours::black);
}

// The drawable's own transform and a caller's are both followed, and a
// raster made at one size is not reused at another.
TEST_F(SvgImageTest, TransformsAndSizesGiveTheirOwnRaster)
{
    juce::Drawable* const drawable = Loaded("picture.svg", kPictureSvg);
    ASSERT_NE(drawable, nullptr);
    const std::unique_ptr<juce::Drawable> reference = JuceDrawable(kPictureSvg);
    for (juce::Drawable* const subject : {drawable, reference.get()})
        subject->setTransform(juce::AffineTransform::scale(2.0f).translated(3.0f, 1.0f));
    const auto drawnAt = [](const juce::Drawable& subject, float scale)
    {
        juce::Image image(juce::Image::ARGB, 100, 80, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        subject.draw(g, 1.0f, juce::AffineTransform::scale(scale));
        return image;
    };
    for (const float scale : {1.0f, 0.75f, 1.0f})
    {
        SCOPED_TRACE(scale);
        ExpectSamePixels(drawnAt(*drawable, scale), drawnAt(*reference, scale));
    }
    drawable->setTransform({});
}

// A picture a million pixels wide drawn at its size into a small image: the
// raster covers the pixels drawn, not the picture.
TEST_F(SvgImageTest, TheRasterCoversOnlyWhatIsDrawn)
{
    const juce::Drawable* const drawable =
        Loaded("wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000000\" height=\"1000000\">"
                           "<rect x=\"0\" y=\"0\" width=\"1000000\" height=\"1000000\" fill=\"#ff0000\"/></svg>");
    ASSERT_NE(drawable, nullptr);
    // Found to within 1/10,000 of its extent.
    EXPECT_NEAR(drawable->getDrawableBounds().getWidth(), 1000000.0f, 100.0f);
    juce::Image image(juce::Image::ARGB, 30, 20, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    drawable->drawAt(g, -400000.0f, -300000.0f, 1.0f);
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(image.getPixelAt(29, 19), juce::Colours::red);
}

// The document's size and what it paints stay within the bound; beyond it,
// the image is refused with the cache's line.
TEST_F(SvgImageTest, SizesBeyondTheBoundAreRefused)
{
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    const std::pair<const char*, std::string> refused[] = {
        {"width.svg", head + "width=\"1e30\" height=\"10\"/>"},
        {"viewbox.svg", head + "viewBox=\"0 0 3e6 10\"/>"},
        {"far.svg", head + "width=\"10\" height=\"10\"><rect x=\"3e6\" width=\"1\" height=\"1\"/></svg>"},
        {"gzip.svg", std::string("\x1f\x8b\x08\x00", 4) + std::string(20, '\0')},
    };
    for (const auto& [name, svg] : refused)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Loaded(name, svg), nullptr);
        EXPECT_EQ(mEnvironment.mLog.Matching({std::string("drawable image was not found : ") + name}).size(), 1u);
    }
    EXPECT_NE(Loaded("edge.svg", head + "width=\"10\" height=\"10\"><rect x=\"1e6\" width=\"1\" height=\"1\"/></svg>"),
              nullptr);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
