/*
 * Checks the small helpers that tell an SVG by its path and a fully transparent image by its
 * pixels.
 */
#include "LookAndFeel/Images/ImageFiles.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib
{
namespace
{
TEST(ImageFilesTest, FileExtensionIsTakenFromTheLastPathElement)
{
    // Only the last dot after the last slash counts: "folder.d/file" has no extension, while
    // "a/.hidden" is all extension.
    const std::vector<std::pair<std::string, std::string>> cases{{"a/b.png", ".png"},
                                                                 {"x.tar.gz", ".gz"},
                                                                 {"folder.d/file", ""},
                                                                 {"plain", ""},
                                                                 {"a/.hidden", ".hidden"},
                                                                 {"trailing.", "."},
                                                                 {"", ""}};
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(GetFileExtension(path), extension) << path;
}

TEST(ImageFilesTest, SvgIsRecognisedByItsExactExtension)
{
    // The comparison is case-sensitive and covers the whole extension, so "a.SVG" and "a.svgz" are
    // not taken as SVG.
    const std::vector<std::pair<std::string, bool>> cases{{"icons/a.svg", true}, {"a.SVG", false},   {"", false},
                                                          {"a.svgz", false},     {"a.svg/b", false}, {".svg", true}};
    for (const auto& [path, svg] : cases)
        EXPECT_EQ(IsSvgFile(path), svg) << path;
}

TEST(ImageFilesTest, TransparentOnlyWithoutAnyOpaquePixel)
{
    // An image without pixels counts as transparent.
    EXPECT_TRUE(IsImageTransparent(juce::Image()));
    juce::Image image(juce::Image::ARGB, 6, 4, true);
    EXPECT_TRUE(IsImageTransparent(image));
    // Alpha 1 of 255 in the last pixel of the 6 x 4 image: the faintest value, where a scan that
    // stops early would miss it.
    image.setPixelAt(5, 3, juce::Colour(0x01000000));
    EXPECT_FALSE(IsImageTransparent(image));
    EXPECT_FALSE(IsImageTransparent(juce::Image(juce::Image::RGB, 2, 2, true))) << "no alpha channel: opaque";
}
} // namespace
} // namespace Quindel::JuceQuindelLib
