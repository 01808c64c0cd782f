// What an image file must show before JUCE decodes it: JUCE allocates a
// bitmap's pixels from its header's size, its PNG reader does not survive an
// error of the system's libpng, and it reads SVG with a recursive parser.
#include "LookAndFeel/ImageFiles.h"

#include "Xml/XmlTree.h"

#include <png.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int64_t kBytesPerPixel = 4;

bool IsSvgWithinDepth(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    try
    {
        Xml::ParseXml(text.str());
        return true;
    }
    catch (const Xml::XmlParseError&)
    {
        return false;
    }
}
bool IsPngFile(const std::string& path)
{
    unsigned char signature[8] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(signature), sizeof signature);
    return file.gcount() == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0;
}

// Decodes the whole file once with libpng's own error handling: a cut or
// damaged file fails here instead of inside JUCE.
bool IsReadablePng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}
} // namespace

bool IsDecodableImageFile(const std::string& path)
{
    // JUCE tells a bitmap by its content, whatever the file's name: only what
    // no bitmap header claims goes to its SVG parser.
    int width = 0;
    int height = 0;
    if (GetImageFileSize(path, width, height))
        return static_cast<std::int64_t>(width) * height * kBytesPerPixel <= kMaxImagePixelBytes &&
               (!IsPngFile(path) || IsReadablePng(path));
    return IsSvgFile(path) && IsSvgWithinDepth(path);
}
} // namespace Quindel::JuceQuindelLib
