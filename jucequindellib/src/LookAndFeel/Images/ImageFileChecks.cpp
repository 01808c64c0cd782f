// What an image file must show before it is decoded: a bitmap's pixels are
// allocated from its header's size.
#include "LookAndFeel/Images/ImageFiles.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::int64_t kBytesPerPixel = 4;
} // namespace

bool IsDecodableImageFile(const std::string& path)
{
    // A bitmap is told by its content, whatever the file's name: only what
    // no bitmap header claims goes to the SVG renderer, which keeps its own
    // limits on nesting, elements and references.
    int width = 0;
    int height = 0;
    if (GetImageFileSize(path, width, height))
        return static_cast<std::int64_t>(width) * height * kBytesPerPixel <= kMaxImagePixelBytes;
    return IsSvgFile(path);
}
} // namespace Quindel::JuceQuindelLib
