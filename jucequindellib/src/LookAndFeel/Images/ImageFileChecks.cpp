// What an image file must show before it is decoded: a bitmap's pixels are
// allocated from its header's size.
#include "LookAndFeel/Images/ImageDecoders.h"
#include "LookAndFeel/Images/ImageFiles.h"

#include <fstream>

namespace Quindel::JuceQuindelLib
{
std::string GetImageFileHeaderRefusal(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return "it cannot be opened";
    char start[3] = {};
    file.read(start, sizeof start);
    // A compressed SVG (".svgz") or any gzip data: its size would be the
    // inflated data's, and no skin image is inflated.
    if (file.gcount() >= 2 && start[0] == '\x1f' && start[1] == '\x8b')
        return "it is compressed (gzip data, as a compressed SVG is)";
    int width = 0;
    int height = 0;
    if (!GetImageStreamSize(file, width, height))
    {
        if (std::string(start, 3) == "\xFF\xD8\xFF")
            return "its JPEG segments end before its frame size";
        return IsSvgFile(path) ? "it is no PNG, JPEG or GIF file (an SVG is drawn as a drawable only)"
                               : "it is no PNG, JPEG or GIF file";
    }
    if (!IsWithinPixelBound(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, beyond the 256 MiB of pixels a skin image may take";
    return {};
}

bool IsDecodableImageFile(const std::string& path)
{
    // A bitmap is told by its content, whatever the file's name: only what
    // no bitmap header claims goes to the SVG renderer, which keeps its own
    // limits on nesting, elements and references.
    int width = 0;
    int height = 0;
    if (GetImageFileSize(path, width, height))
        return GetImageFileHeaderRefusal(path).empty();
    return IsSvgFile(path);
}
} // namespace Quindel::JuceQuindelLib
