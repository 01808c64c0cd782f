/*
 * Writes each kind of fixture to disk, loads it back and checks the pixels, so that widget tests
 * can rely on the colours surviving the PNG format. Paths come from a WidgetEnvironment created at
 * the start of each test.
 */
#include "PngFixtures.h"
#include "WidgetEnvironment.h"

#include <gtest/gtest.h>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
juce::Image Load(const std::string& path)
{
    return juce::ImageFileFormat::loadFrom(juce::File(path));
}

TEST(PngFixtures, EveryBandOfAStripHasItsOwnColour)
{
    const WidgetEnvironment widgets;
    const std::string path = widgets.PathOf("strips/knob_48.png");
    WriteStrip(path, 48, 6, 5);
    const juce::Image strip = Load(path);
    // 48 frames of 5 rows each.
    ASSERT_EQ(strip.getHeight(), 240);
    for (int frame = 1; frame <= 48; ++frame)
        for (const int row : {0, 4})
            EXPECT_EQ(BandOfColour(strip.getPixelAt(3, (frame - 1) * 5 + row), 48), frame) << frame;
}

TEST(PngFixtures, CornersAreTransparentTheRestOpaque)
{
    const WidgetEnvironment widgets;
    const std::string path = widgets.PathOf("off.png");
    WriteImageWithTransparentCorners(path, 20, 10, juce::Colours::green, 3);
    const juce::Image image = Load(path);
    // The point (2, 2) is the innermost pixel of the top left square of 3, while (3, 0) and (16,
    // 9) below lie just outside a corner square.
    for (const juce::Point<int> corner : {juce::Point<int>(0, 0), {19, 0}, {0, 9}, {19, 9}, {2, 2}})
        EXPECT_EQ(image.getPixelAt(corner.x, corner.y).getAlpha(), 0) << corner.toString();
    for (const juce::Point<int> inside : {juce::Point<int>(3, 0), {10, 5}, {16, 9}})
        EXPECT_EQ(image.getPixelAt(inside.x, inside.y).getARGB(), juce::Colours::green.getARGB());
}

TEST(PngFixtures, NumberedAndKeyFolders)
{
    const WidgetEnvironment widgets;
    WriteNumberedFolder(widgets.PathOf("drawer"), 8, 4, 4);
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(BandOfColour(Load(widgets.PathOf("drawer/" + std::to_string(index) + ".png")).getPixelAt(1, 1), 8),
                  index);
    WriteKeyFolder(widgets.PathOf("keys"), "keys 2\n", {"key_up_60_bounds_0_40.png", "key_down_60_bounds_0_40.png"}, 5,
                   8);
    EXPECT_EQ(juce::File(widgets.PathOf("keys/info.txt")).loadFileAsString(), "keys 2\n");
    // The colour follows the order of the list, not of the file names: "key_down" sorts before
    // "key_up" but was given second, so it has band 2.
    EXPECT_EQ(BandOfColour(Load(widgets.PathOf("keys/key_down_60_bounds_0_40.png")).getPixelAt(0, 0), 2), 2);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
