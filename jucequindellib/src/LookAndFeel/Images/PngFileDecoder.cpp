// PNG files through libpng, with an error handler that ends the decode: it
// jumps back to the step that was running, which then fails.
#include "LookAndFeel/Images/ImageDecoders.h"

#include <png.h>

#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
class PngFileReading
{
public:
    PngFileReading()
        : mPng(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFileReading::Error, PngFileReading::Warning)),
          mInfo(mPng == nullptr ? nullptr : png_create_info_struct(mPng))
    {
    }
    ~PngFileReading() { png_destroy_read_struct(&mPng, mInfo == nullptr ? nullptr : &mInfo, nullptr); }
    PngFileReading(const PngFileReading&) = delete;
    PngFileReading& operator=(const PngFileReading&) = delete;

    bool IsReady() const { return mInfo != nullptr; }
    png_structp Png() const { return mPng; }
    png_infop Info() const { return mInfo; }

private:
    [[noreturn]] static void Error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void Warning(png_structp, png_const_charp) {}

    png_structp mPng;
    png_infop mInfo;
};

struct PngFileShape
{
    png_uint_32 mWidth = 0;
    png_uint_32 mHeight = 0;
    bool mAlpha = false;
};

// Reads up to the pixels and asks for 8-bit red, green, blue, alpha rows,
// whatever the file's own form. Only plain locals live here: an error jumps
// out of the library calls.
bool ReadPngFileHeader(png_structp png, png_infop info, std::FILE* file, PngFileShape& shape)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_init_io(png, file);
    png_read_info(png, info);
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &shape.mWidth, &shape.mHeight, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    shape.mAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8 || transparentColour)
        png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<std::size_t>(shape.mWidth) * 4;
}

// Reads the pixels and the chunks after them, which must be whole too.
bool ReadPngFileRows(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}
} // namespace

juce::Image DecodePngFile(std::FILE* file)
{
    const PngFileReading reading;
    PngFileShape shape;
    if (!reading.IsReady() || !ReadPngFileHeader(reading.Png(), reading.Info(), file, shape) ||
        !IsWithinPixelBound(shape.mWidth, shape.mHeight))
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(shape.mWidth) * 4;
    std::vector<png_byte> samples(rowBytes * shape.mHeight);
    std::vector<png_bytep> rows(shape.mHeight);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = samples.data() + rowBytes * y;
    if (!ReadPngFileRows(reading.Png(), reading.Info(), rows.data()))
        return {};
    return MakeImageFromSamples(samples.data(), static_cast<int>(shape.mWidth), static_cast<int>(shape.mHeight), 4,
                                shape.mAlpha);
}
} // namespace Quindel::JuceQuindelLib
