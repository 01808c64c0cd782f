// The image cache's skin switch over 500 cached placeholder images, with
// and without the decoded images kept below; the skin switch over 100 SVG
// images, read and drawn once, and their repaint, by the cache's drawable
// (drawn by the SVG worker) and by JUCE's SVG drawable; the same switch and a
// repaint at a new size against librsvg drawing the documents in this
// process, with the ratio of the two; a JPEG skin image read into the cache
// and made into its drawable; the header reading of the three image kinds.
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"

#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Quindel::CSingleton;
using Quindel::Resources;
using Quindel::JuceQuindelLib::QuindelImageManager;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

constexpr int kImageCount = 500;

std::string PngBytes(int size, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, size, size, false);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat().writeImageToStream(image, bytes);
    return std::string(static_cast<const char*>(bytes.getData()), bytes.getDataSize());
}

// A switch that finds the cache below empty: every image is decoded again.
void SkinSwitch(benchmark::State& state, bool decodeAgain)
{
    const TempFolder folder;
    const std::string dark = PngBytes(8, juce::Colours::black);
    const std::string light = PngBytes(16, juce::Colours::white);
    for (int index = 0; index < kImageCount; ++index)
    {
        WriteFile(folder / ("dark/image" + std::to_string(index) + ".png"), dark);
        WriteFile(folder / ("light/image" + std::to_string(index) + ".png"), light);
    }
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath(folder.Path());
    QuindelImageManager& cache = *CSingleton<QuindelImageManager>::GetInstance();
    cache.SetSkin("dark");
    for (int index = 0; index < kImageCount; ++index)
        cache.ReloadImage("__SKIN__/image" + std::to_string(index) + ".png");

    bool toLight = true;
    for (auto _ : state)
    {
        cache.SetSkin(toLight ? "light" : "dark");
        toLight = !toLight;
        if (decodeAgain)
            juce::ImageCache::releaseUnusedImages();
    }
    state.counters["images"] = kImageCount;
    CSingleton<QuindelImageManager>::Kill();
    CSingleton<Resources>::Kill();
}
BENCHMARK_CAPTURE(SkinSwitch, cached, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SkinSwitch, decoded, true)->Unit(benchmark::kMillisecond);

constexpr int kSvgCount = 100;
constexpr int kSvgSide = 24;

// An icon of the program's kind, its colour and one coordinate varying.
std::string IconSvg(int index, const char* colour)
{
    const std::string x = std::to_string(4 + index % 8);
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                       "<circle cx=\"12\" cy=\"12\" r=\"10\" fill=\"none\" stroke=\"") +
           colour + "\" stroke-width=\"2\"/><path d=\"M" + x +
           " 6h2v10h3l-4 5-4-5h3z\"/><rect x=\"11\" y=\"6\" width=\"2\" height=\"2\"/></svg>";
}

std::string SvgPath(int index)
{
    return "__SKIN__/icon" + std::to_string(index) + ".svg";
}

// The 100 icons of both skins in a resources folder, and a surface to draw on.
class SvgSkins
{
public:
    SvgSkins()
    {
        for (int index = 0; index < kSvgCount; ++index)
        {
            WriteFile(mFolder / ("dark/icon" + std::to_string(index) + ".svg"), IconSvg(index, "#000"));
            WriteFile(mFolder / ("light/icon" + std::to_string(index) + ".svg"), IconSvg(index, "#fff"));
        }
        CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mFolder.Path());
    }
    ~SvgSkins()
    {
        CSingleton<QuindelImageManager>::Kill();
        CSingleton<Resources>::Kill();
    }
    SvgSkins(const SvgSkins&) = delete;
    SvgSkins& operator=(const SvgSkins&) = delete;

    // The skin's drawables: the cache's own, or JUCE's SVG drawable of the
    // file the cache finds, as the cache made them before.
    std::vector<std::unique_ptr<juce::Drawable>> Load(const std::string& skin, bool juceDrawable)
    {
        CSingleton<QuindelImageManager>::Kill();
        QuindelImageManager& cache = *CSingleton<QuindelImageManager>::GetInstance();
        cache.SetSkin(skin);
        std::vector<std::unique_ptr<juce::Drawable>> drawables;
        for (int index = 0; index < kSvgCount; ++index)
        {
            if (juceDrawable)
            {
                const juce::File file(juce::String::fromUTF8(cache.GetImageFullPath(SvgPath(index)).c_str()));
                const std::unique_ptr<juce::XmlElement> svg =
                    juce::parseXMLIfTagMatches(file.loadFileAsString(), "svg");
                drawables.push_back(juce::Drawable::createFromSVG(*svg));
            }
            else
                drawables.push_back(cache.GetDrawable(SvgPath(index))->createCopy());
        }
        return drawables;
    }

    void Draw(const std::vector<std::unique_ptr<juce::Drawable>>& drawables)
    {
        mSurface.clear(mSurface.getBounds());
        juce::Graphics g(mSurface);
        for (const auto& drawable : drawables)
            drawable->drawWithin(g, mSurface.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }

private:
    TempFolder mFolder;
    juce::Image mSurface{juce::Image::ARGB, kSvgSide, kSvgSide, true};
};

// A switch: every image read for the other skin and drawn once at its size.
void SvgSkinSwitch(benchmark::State& state, bool juceDrawable)
{
    SvgSkins skins;
    bool toLight = true;
    for (auto _ : state)
    {
        skins.Draw(skins.Load(toLight ? "light" : "dark", juceDrawable));
        toLight = !toLight;
    }
    state.counters["images"] = kSvgCount;
}
BENCHMARK_CAPTURE(SvgSkinSwitch, worker, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SvgSkinSwitch, juce, true)->Unit(benchmark::kMillisecond);

// The same images drawn again at the same size.
void SvgRepaint(benchmark::State& state, bool juceDrawable)
{
    SvgSkins skins;
    const std::vector<std::unique_ptr<juce::Drawable>> drawables = skins.Load("dark", juceDrawable);
    for (auto _ : state)
        skins.Draw(drawables);
    state.counters["images"] = kSvgCount;
}
BENCHMARK_CAPTURE(SvgRepaint, worker, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SvgRepaint, juce, true)->Unit(benchmark::kMillisecond);

// librsvg drawing the skin's documents in this process: each read from its
// file, placed on librsvg's extent of its shapes as drawWithin places a
// drawable, drawn into the surface.
class InProcessSvgs
{
public:
    void Load(const std::string& skin)
    {
        Clear();
        for (int index = 0; index < kSvgCount; ++index)
        {
            const juce::File file(juce::String::fromUTF8(
                CSingleton<QuindelImageManager>::GetInstance()->GetImageFullPath(SvgPath(index)).c_str()));
            juce::MemoryBlock bytes;
            file.loadFileAsData(bytes);
            RsvgHandle* const handle =
                rsvg_handle_new_from_data(static_cast<const guint8*>(bytes.getData()), bytes.getSize(), nullptr);
            RsvgRectangle ink{};
            RsvgRectangle logical{};
            rsvg_handle_get_geometry_for_layer(handle, nullptr, &kViewport, &ink, &logical, nullptr);
            mDocuments.push_back({handle, juce::Rectangle<double>(ink.x, ink.y, ink.width, ink.height).toFloat()});
        }
    }
    void Draw(juce::Image& surface) const
    {
        surface.clear(surface.getBounds());
        const juce::Image::BitmapData pixels(surface, juce::Image::BitmapData::readWrite);
        cairo_surface_t* const target = cairo_image_surface_create_for_data(
            pixels.data, CAIRO_FORMAT_ARGB32, pixels.width, pixels.height, pixels.lineStride);
        for (const auto& [handle, painted] : mDocuments)
        {
            const juce::AffineTransform place = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                                                    .getTransformToFit(painted, surface.getBounds().toFloat());
            cairo_t* const context = cairo_create(target);
            const cairo_matrix_t matrix{place.mat00, place.mat10, place.mat01, place.mat11, place.mat02, place.mat12};
            cairo_set_matrix(context, &matrix);
            rsvg_handle_render_document(handle, context, &kViewport, nullptr);
            cairo_destroy(context);
        }
        cairo_surface_destroy(target);
    }
    ~InProcessSvgs() { Clear(); }

private:
    void Clear()
    {
        for (const auto& document : mDocuments)
            g_object_unref(document.first);
        mDocuments.clear();
    }
    static constexpr RsvgRectangle kViewport{0.0, 0.0, 24.0, 24.0};
    std::vector<std::pair<RsvgHandle*, juce::Rectangle<float>>> mDocuments;
};

// The skin switch (every image read for the other skin and drawn once) and
// the repaint of the same images at a size not drawn before, by the cache's
// drawables and by librsvg in this process, one after the other in each
// iteration: the counters give both and the ratio.
void SvgAgainstLibrsvg(benchmark::State& state)
{
    const bool repaint = state.range(0) == 1;
    SvgSkins skins;
    InProcessSvgs inProcess;
    std::vector<std::unique_ptr<juce::Drawable>> drawables = skins.Load("dark", false);
    inProcess.Load("dark");
    using Clock = std::chrono::steady_clock;
    Clock::duration worker{};
    Clock::duration librsvg{};
    bool toLight = true;
    int side = kSvgSide;
    for (auto _ : state)
    {
        const std::string skin = toLight ? "light" : "dark";
        toLight = !toLight;
        side = repaint ? kSvgSide + (side - kSvgSide + 1) % 200 : kSvgSide;
        juce::Image surface(juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        const Clock::time_point start = Clock::now();
        if (!repaint)
            drawables = skins.Load(skin, false);
        {
            juce::Graphics g(surface);
            for (const auto& drawable : drawables)
                drawable->drawWithin(g, surface.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }
        const Clock::time_point between = Clock::now();
        if (!repaint)
            inProcess.Load(skin);
        inProcess.Draw(surface);
        worker += between - start;
        librsvg += Clock::now() - between;
    }
    const auto milliseconds = [&state](Clock::duration total)
    { return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations()); };
    state.counters["worker_ms"] = milliseconds(worker);
    state.counters["librsvg_ms"] = milliseconds(librsvg);
    state.counters["ratio"] = milliseconds(worker) / milliseconds(librsvg);
    state.counters["images"] = kSvgCount;
    state.SetLabel(repaint ? "repaint at a new size" : "skin switch");
}
BENCHMARK(SvgAgainstLibrsvg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A JPEG skin image of 1024 x 768 read into a fresh cache and made into its
// drawable: the pixels are decoded for the image, then found for the drawable.
void JpegImageAndDrawable(benchmark::State& state)
{
    const TempFolder folder;
    juce::Image picture(juce::Image::RGB, 1024, 768, false);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt(x, y, juce::Colour(static_cast<juce::uint8>(x), static_cast<juce::uint8>(y), 128));
    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat().writeImageToStream(picture, jpeg);
    WriteFile(folder / "skin.jpg", std::string(static_cast<const char*>(jpeg.getData()), jpeg.getDataSize()));
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath(folder.Path());
    for (auto _ : state)
    {
        CSingleton<QuindelImageManager>::Kill();
        juce::ImageCache::releaseUnusedImages();
        QuindelImageManager& cache = *CSingleton<QuindelImageManager>::GetInstance();
        cache.ReloadImage("skin.jpg");
        benchmark::DoNotOptimize(cache.GetDrawable("skin.jpg"));
    }
    CSingleton<QuindelImageManager>::Kill();
    CSingleton<Resources>::Kill();
}
BENCHMARK(JpegImageAndDrawable)->Unit(benchmark::kMillisecond);

std::string JpegHeader()
{
    const std::string app0("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    const std::string app2 = std::string("\xFF\xE2\x01\x02", 4) + std::string(256, 'a');
    const std::string sof0("\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    return std::string("\xFF\xD8", 2) + app0 + app2 + sof0 + std::string("\xFF\xD9", 2);
}

void HeaderSize(benchmark::State& state)
{
    const std::pair<const char*, std::string> kinds[] = {
        {"png", PngBytes(4, juce::Colours::red)},
        {"gif", "GIF89a" + std::string("\x40\x00\x20\x00", 4) + std::string(20, '\0')},
        {"jpeg", JpegHeader()}};
    const auto& [label, bytes] = kinds[state.range(0)];
    const TempFolder folder;
    const std::string path = folder / "header.img";
    WriteFile(path, bytes);
    int width = 0;
    int height = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Quindel::JuceQuindelLib::GetImageFileSize(path, width, height));
    state.SetLabel(label);
}
BENCHMARK(HeaderSize)->Arg(0)->Arg(1)->Arg(2);
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
