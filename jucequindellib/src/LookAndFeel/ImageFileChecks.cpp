// What an image file must show before JUCE decodes it: JUCE allocates a
// bitmap's pixels from its header's size, and reads SVG with a recursive parser.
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
    if (IsSvgFile(path))
        return IsSvgWithinDepth(path);
    int width = 0;
    int height = 0;
    return GetImageFileSize(path, width, height) &&
           static_cast<std::int64_t>(width) * height * kBytesPerPixel <= kMaxImagePixelBytes;
}
} // namespace Quindel::JuceQuindelLib
