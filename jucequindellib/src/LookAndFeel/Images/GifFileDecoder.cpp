// GIF files through giflib, which reports every error by its result: the
// first one ends the decode. The first frame is the image, at its own size,
// transparent where the graphic control before it says so.
#include "LookAndFeel/Images/ImageDecoders.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Colour indices are bytes from 0 to 255, so -1 never equals one.
constexpr int kGifNoTransparency = -1;

// Lets the unique_ptr in DecodeGifFile release the decoder on every return path. The FILE stays
// open, as giflib only knows it through the read callback.
struct GifFileCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// giflib calls this for its input; UserData is the FILE handed to DGifOpen. At the end of the file
// the count comes back short, which giflib turns into an error.
int ReadGifFileBytes(GifFileType* gif, GifByteType* bytes, int count)
{
    return static_cast<int>(
        std::fread(bytes, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(gif->UserData)));
}

// Skips an extension; a graphic control that marks a transparent colour sets it.
bool ReadGifFileExtension(GifFileType& gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR)
        return false;
    GraphicsControlBlock control{};
    // The block's first byte is its length and the control data follows it, hence block[0] and
    // block + 1. An extension of another kind, or a control without a transparent colour, leaves
    // the value as it was.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
        DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK && control.TransparentColor != NO_TRANSPARENT_COLOR)
        transparent = control.TransparentColor;
    // The extension's remaining blocks must be read up to the null that ends them, or the next
    // record type would be read from the middle of the data.
    while (block != nullptr)
        if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// The rows in the order the file holds them: four passes when interlaced.
std::vector<int> GifFileRowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced)
    {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // For a height of 10 the passes give rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and
    // 9.
    constexpr int kStarts[] = {0, 4, 2, 1};
    constexpr int kSteps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStarts[pass]; y < height; y += kSteps[pass])
            order.push_back(y);
    return order;
}

juce::Image ReadGifFileFrame(GifFileType& gif, int transparent)
{
    if (DGifGetImageDesc(&gif) == GIF_ERROR)
        return {};
    const GifImageDesc& frame = gif.Image;
    // The frame's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* const colours = frame.ColorMap != nullptr ? frame.ColorMap : gif.SColorMap;
    // Negative sizes must be refused before the casts to unsigned, which would turn them into huge
    // values.
    if (colours == nullptr || frame.Width < 0 || frame.Height < 0 ||
        !IsWithinPixelBound(static_cast<std::uint64_t>(frame.Width), static_cast<std::uint64_t>(frame.Height)))
        return {};
    const bool withAlpha = transparent != kGifNoTransparency;
    // The image starts cleared, so pixels skipped below are transparent in an ARGB image and black
    // in an RGB one.
    juce::Image image(withAlpha ? juce::Image::ARGB : juce::Image::RGB, frame.Width, frame.Height, true);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    // The lines can only be read in the order of the file, so y tells which row of the image the
    // next one fills.
    for (const int y : GifFileRowOrder(frame.Height, frame.Interlace))
    {
        if (DGifGetLine(&gif, line.data(), frame.Width) == GIF_ERROR)
            return {};
        for (int x = 0; x < frame.Width; ++x)
        {
            const int index = line[static_cast<std::size_t>(x)];
            // The transparent colour, and one beyond the table, stay clear.
            if (index == transparent || index >= colours->ColorCount)
                continue;
            const GifColorType& colour = colours->Colors[index];
            std::uint8_t* const pixel = pixels.getPixelPointer(x, y);
            // At full alpha the premultiplied values equal the plain ones, so the table's colours
            // can be stored unchanged.
            if (withAlpha)
                reinterpret_cast<juce::PixelARGB*>(pixel)->setARGB(0xff, colour.Red, colour.Green, colour.Blue);
            else
                reinterpret_cast<juce::PixelRGB*>(pixel)->setARGB(0xff, colour.Red, colour.Green, colour.Blue);
        }
    }
    return image;
}
} // namespace

juce::Image DecodeGifFile(std::FILE* file)
{
    int error = 0;
    const std::unique_ptr<GifFileType, GifFileCloser> gif(DGifOpen(file, ReadGifFileBytes, &error));
    if (gif == nullptr)
        return {};
    int transparent = kGifNoTransparency;
    // The extensions before the first frame are read in turn, so a transparent colour is known by
    // the time the frame is decoded. The frame ends the loop. A file that ends without one gives a
    // null image.
    for (;;)
    {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return {};
        if (record == IMAGE_DESC_RECORD_TYPE)
            return ReadGifFileFrame(*gif, transparent);
        if (record != EXTENSION_RECORD_TYPE || !ReadGifFileExtension(*gif, transparent))
            return {};
    }
}
} // namespace Quindel::JuceQuindelLib
