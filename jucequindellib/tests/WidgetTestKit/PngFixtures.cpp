/*
 * Writes PNG files whose colours encode a frame or image number, so a test can tell from one
 * painted pixel which picture was used. BandColour turns the number into a colour and BandOfColour
 * finds it again; the writers for strips, numbered folders and key folders number their pictures
 * from 1 with it.
 */
#include "PngFixtures.h"

#include "ImageFixtures.h"
#include "TestSupport/FileBytes.h"

namespace Quindel::JuceQuindelLib::Testing
{
juce::Colour BandColour(int band)
{
    // Red and green carry the number in steps of 16, blue stays high so that
    // no band is black.
    const int value = band % 4096;
    // The number is split into three base-16 digits, and a digit d becomes d * 16 + 8, between 8
    // and 248. Band 300 is 1, 2, 12 from the highest digit, which gives red 200, green 40 and blue
    // 24.
    return juce::Colour(static_cast<juce::uint8>((value % 16) * 16 + 8),
                        static_cast<juce::uint8>(((value / 16) % 16) * 16 + 8),
                        static_cast<juce::uint8>((value / 256) * 16 + 8));
}

int BandOfColour(juce::Colour colour, int bands)
{
    // The match is exact, so a blended or scaled pixel gives 0.
    for (int band = 1; band <= bands; ++band)
        if (BandColour(band) == colour)
            return band;
    return 0;
}

void WriteStrip(const std::string& path, int frames, int width, int frameHeight)
{
    juce::Image image(juce::Image::ARGB, width, frames * frameHeight, true);
    for (int frame = 1; frame <= frames; ++frame)
        image.clear({0, (frame - 1) * frameHeight, width, frameHeight}, BandColour(frame));
    DeclarativeUI::Testing::WriteImage(path, image);
}

void WriteImageWithTransparentCorners(const std::string& path, int width, int height, juce::Colour colour, int corner)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    // Clearing replaces pixels instead of blending, so the corners really lose the fill. For 20 by
    // 10 with corner 3, the squares start at x 0 or 17 and y 0 or 7.
    for (const juce::Point<int> origin :
         {juce::Point<int>(0, 0), {width - corner, 0}, {0, height - corner}, {width - corner, height - corner}})
        image.clear({origin.x, origin.y, corner, corner}, juce::Colours::transparentBlack);
    DeclarativeUI::Testing::WriteImage(path, image);
}

void WriteNumberedFolder(const std::string& folder, int count, int width, int height)
{
    for (int index = 1; index <= count; ++index)
        DeclarativeUI::Testing::WritePng(folder + "/" + std::to_string(index) + ".png", width, height,
                                         BandColour(index));
}

void WriteKeyFolder(const std::string& folder, const std::string& info, const std::vector<std::string>& images,
                    int width, int height)
{
    Quindel::Testing::WriteFile(folder + "/info.txt", info);
    int index = 0;
    for (const std::string& name : images)
        DeclarativeUI::Testing::WritePng(folder + "/" + name, width, height, BandColour(++index));
}
} // namespace Quindel::JuceQuindelLib::Testing
