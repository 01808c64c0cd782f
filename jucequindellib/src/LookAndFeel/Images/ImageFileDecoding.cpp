// Skin images are decoded with the system's libraries directly: JUCE 7.0.5's
// PNG and JPEG loaders return from their error handlers into the library
// (a crash on a damaged file) and its GIF loader reads before its buffer.
#include "Ground/LibraryLog.h"
#include "Ground/LocatedLog.h"
#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"

#include <cstring>
#include <memory>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct ImageFileCloser
{
    // unique_ptr calls its deleter only for a pointer that is not null, so a failed fopen never
    // reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

bool IsWithinPixelBound(std::uint64_t width, std::uint64_t height)
{
    constexpr std::uint64_t kBytesPerPixel = 4;
    constexpr auto kBound = static_cast<std::uint64_t>(kMaxImagePixelBytes);
    // Divides the bound instead of multiplying the sides, so no claimed size can overflow the
    // test, and the zero checks come before the division. For a width of 8192 the bound leaves
    // 268435456 / 8192 / 4 = 8192 rows: 8192 x 8192 passes, 8192 x 8193 does not.
    return width > 0 && height > 0 && width <= kBound && height <= kBound / width / kBytesPerPixel;
}

// The image behind pixels must be ARGB when withAlpha is set and RGB otherwise, as each pixel is
// written through that type. With alpha, bytesPerPixel must be at least 4; without it a fourth
// byte is stepped over unread.
void PutImageSampleRow(const juce::Image::BitmapData& pixels, int y, const unsigned char* samples, int bytesPerPixel,
                       bool withAlpha)
{
    const unsigned char* sample = samples;
    for (int x = 0; x < pixels.width; ++x, sample += bytesPerPixel)
    {
        std::uint8_t* const pixel = pixels.getPixelPointer(x, y);
        if (withAlpha)
        {
            auto* const argb = reinterpret_cast<juce::PixelARGB*>(pixel);
            argb->setARGB(sample[3], sample[0], sample[1], sample[2]);
            // JUCE's ARGB pixels hold colours already multiplied by their alpha, while the samples
            // hold them plain.
            argb->premultiply();
        }
        else
            reinterpret_cast<juce::PixelRGB*>(pixel)->setARGB(0xff, sample[0], sample[1], sample[2]);
    }
}

juce::Image MakeImageFromSamples(const unsigned char* samples, int width, int height, int bytesPerPixel, bool withAlpha)
{
    // The memory is left uncleared (false) because the loop below writes every pixel. The samples
    // must be packed, with no padding between rows.
    juce::Image image(withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    for (int y = 0; y < height; ++y)
        PutImageSampleRow(pixels, y, samples + rowBytes * static_cast<std::size_t>(y), bytesPerPixel, withAlpha);
    return image;
}

namespace
{
// The image, or a null image and why.
juce::Image DecodeImageFileOrRefuse(const std::string& path, std::string& why)
{
    why = GetImageFileHeaderRefusal(path);
    if (!why.empty())
        return {};
    const std::unique_ptr<std::FILE, ImageFileCloser> file(std::fopen(path.c_str(), "rb"));
    unsigned char signature[3] = {};
    if (file == nullptr || std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature)
    {
        why = "it cannot be read";
        return {};
    }
    // The decoders read from the file's current position, so the three bytes taken for the
    // signature are given back first.
    std::rewind(file.get());
    juce::Image image;
    // One byte is enough to tell a PNG here: the header check above has let through PNG, GIF and
    // JPEG only, which also makes the last branch JPEG.
    if (signature[0] == 0x89)
    {
        image = DecodePngFile(file.get());
        why = "it is a damaged PNG file";
    }
    else if (std::memcmp(signature, "GIF", 3) == 0)
    {
        image = DecodeGifFile(file.get());
        why = "it is a damaged GIF file";
    }
    else
    {
        std::string jpegWhy;
        image = DecodeJpegFile(file.get(), jpegWhy);
        why = "it is a damaged JPEG file: " + jpegWhy;
    }
    // Each branch sets its reason before the outcome is known; a valid image clears it.
    if (image.isValid())
        why.clear();
    return image;
}
} // namespace

juce::Image DecodeImageFile(const std::string& path)
{
    std::string why;
    juce::Image image = DecodeImageFileOrRefuse(path, why);
    if (image.isNull())
        Ground::LogLocated(Ground::kGuiLog, CLog::kError, QUINDEL_HERE, "Image ", path, " is refused: ", why);
    return image;
}
} // namespace Quindel::JuceQuindelLib
