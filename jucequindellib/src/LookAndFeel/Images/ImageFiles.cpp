/*
 * Tells an SVG by its path and a transparent image by its pixels. GetFileExtension returns what
 * follows the part RemoveExtension keeps, and IsSvgFile compares it case-sensitively, so "a.SVG"
 * is no SVG.
 */
#include "LookAndFeel/Images/ImageFiles.h"

#include "core/PathHelpers.h"

namespace Quindel::JuceQuindelLib
{
bool IsSvgFile(const std::string& path)
{
    return !path.empty() && GetFileExtension(path) == ".svg";
}

bool IsImageTransparent(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

std::string GetFileExtension(const std::string& path)
{
    const std::string withoutExtension = RemoveExtension(path);
    return path.substr(withoutExtension.size());
}
} // namespace Quindel::JuceQuindelLib
