// What an image file must show before it is decoded: a bitmap's pixels are
// allocated from its header's size, and JUCE reads SVG with a recursive
// parser.
#include "LookAndFeel/ImageFiles.h"

#include "Xml/XmlTree.h"

#include <fstream>
#include <sstream>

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
} // namespace

bool IsDecodableImageFile(const std::string& path)
{
    // JUCE tells a bitmap by its content, whatever the file's name: only what
    // no bitmap header claims goes to its SVG parser.
    int width = 0;
    int height = 0;
    if (GetImageFileSize(path, width, height))
        return static_cast<std::int64_t>(width) * height * kBytesPerPixel <= kMaxImagePixelBytes;
    return IsSvgFile(path) && IsSvgWithinDepth(path);
}
} // namespace Quindel::JuceQuindelLib
