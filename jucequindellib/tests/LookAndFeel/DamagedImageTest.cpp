// Damaged image files end as null images with the cache's line, never as a
// crash: a header claiming huge pixels, a cut file, an SVG nested too deep.
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/ImageFiles.h"
#include "LookAndFeel/QuindelImageManager.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::ReadFile;
using Quindel::Testing::WriteFile;

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

// A real PNG whose header, with a matching checksum, claims width x height.
std::string PngClaiming(const std::string& png, std::uint32_t width, std::uint32_t height)
{
    std::string bytes = png;
    // Signature (8), IHDR length (4), then "IHDR" and its 13 bytes, then the CRC.
    PutBigEndian32(bytes, 16, width);
    PutBigEndian32(bytes, 20, height);
    PutBigEndian32(bytes, 29, PngCrc32(bytes.substr(12, 17)));
    return bytes;
}

std::string DeepSvg(int depth)
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    for (int i = 0; i < depth; ++i)
        svg += "<g>";
    svg += "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"black\"/>";
    for (int i = 0; i < depth; ++i)
        svg += "</g>";
    return svg + "</svg>";
}

class DamagedImageTest : public ::testing::Test
{
protected:
    QuindelImageManager& Cache() { return *CSingleton<QuindelImageManager>::GetInstance(); }
    std::string InTemp(const std::string& relative) const { return mEnvironment.mTemp / relative; }
    std::size_t Lines(const std::string& text) const { return mEnvironment.mLog.Matching({text}).size(); }

    LookAndFeelEnvironment mEnvironment;
};

TEST_F(DamagedImageTest, DamagedFilesGiveNullImagesAndTheCacheLine)
{
    WritePng(InTemp("good.png"), 8, 8, juce::Colours::red);
    const std::string png = ReadFile(InTemp("good.png"));
    struct Case
    {
        const char* mName;
        std::string mBytes;
    };
    const Case cases[] = {
        {"huge.png", PngClaiming(png, 1000000, 1000000)},
        // Just above the bound: 8193 x 8192 pixels of 4 bytes.
        {"above.png", PngClaiming(png, 8193, 8192)},
        {"cut.png", png.substr(0, png.size() / 2)},
        {"header.png", png.substr(0, 30)},
        {"deep.svg", DeepSvg(200000)},
        {"deeper.png", DeepSvg(200000)},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        WriteFile(InTemp(row.mName), row.mBytes);
        Cache().ReloadImage(row.mName);
        ASSERT_NE(Cache().FindImage(row.mName), nullptr);
        EXPECT_FALSE(Cache().FindImage(row.mName)->isValid());
        EXPECT_EQ(Lines(std::string("image was not found : ") + row.mName + " ("), 1u);
        EXPECT_EQ(Cache().GetDrawable(row.mName), nullptr);
        EXPECT_EQ(Lines(std::string("drawable image was not found : ") + row.mName), 1u);
    }
    // The good file and an SVG within the bound still load.
    Cache().ReloadImage("good.png");
    EXPECT_TRUE(Cache().FindImage("good.png")->isValid());
    WriteFile(InTemp("nested.svg"), DeepSvg(200));
    EXPECT_NE(Cache().GetDrawable("nested.svg"), nullptr);
}

// A GIF header of that size; JUCE is handed no GIF that it could not hold.
std::string GifClaiming(int width, int height)
{
    std::string bytes = "GIF89a";
    for (const int value : {width, height})
        bytes += {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)};
    return bytes + std::string(16, '\0');
}

struct BoundCase
{
    std::string mBytes;
    // Whether the header passes the checks, and whether the file decodes.
    bool mAccepted;
    bool mDecoded;
};

// The header decides what may be decoded; the decoder refuses the rest.
TEST(ImageFileBound, HeadersAtAndAboveTheBoundAndDamagedPngs)
{
    const Quindel::Testing::TempFolder folder;
    WritePng(folder / "good.png", 2, 2, juce::Colours::red);
    const std::string png = ReadFile(folder / "good.png");
    const BoundCase cases[] = {
        {GifClaiming(8192, 8192), true, false},
        {GifClaiming(8193, 8192), false, false},
        {GifClaiming(1, 1), true, false},
        {GifClaiming(65535, 65535), false, false},
        {png, true, true},
        {png.substr(0, png.size() / 2), true, false},
        {PngClaiming(png, 8193, 8192), false, false},
        {"no image", false, false},
    };
    for (const BoundCase& row : cases)
    {
        WriteFile(folder / "claim.img", row.mBytes);
        EXPECT_EQ(IsDecodableImageFile(folder / "claim.img"), row.mAccepted) << row.mBytes.size();
        EXPECT_EQ(DecodeImageFile(folder / "claim.img").isValid(), row.mDecoded) << row.mBytes.size();
    }
}

// As for JUCE, the content decides: a bitmap under an SVG name keeps the
// bitmap checks, and only text goes through the nesting check.
TEST(ImageFileBound, ABitmapNamedSvgIsCheckedAsABitmap)
{
    const Quindel::Testing::TempFolder folder;
    WritePng(folder / "good.png", 2, 2, juce::Colours::red);
    const std::string png = ReadFile(folder / "good.png");
    const BoundCase cases[] = {
        {png, true, true},
        {PngClaiming(png, 1000000, 1000000), false, false},
        {png.substr(0, png.size() / 2), true, false},
        {DeepSvg(20), true, false},
        {DeepSvg(200000), false, false},
    };
    for (const BoundCase& row : cases)
    {
        WriteFile(folder / "icon.svg", row.mBytes);
        EXPECT_EQ(IsDecodableImageFile(folder / "icon.svg"), row.mAccepted) << row.mBytes.size();
        EXPECT_EQ(DecodeImageFile(folder / "icon.svg").isValid(), row.mDecoded) << row.mBytes.size();
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
