/*
 * Checks how a vertical strip image is cut into numbered PNG files beside a given path. The tests
 * make a strip with a different grey in each frame, have it written into a temporary folder and
 * read the files back, so that a pixel's level tells which frame it came from. The writer returns
 * the number of frames written, and 0 when there is nothing to cut or the folder is missing.
 */
#include "DeclarativeUI/Components/StripFrameFiles.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
// A strip whose frame i (from 1) is filled with grey level 50 * i.
juce::Image MakeStrip(int width, int height, unsigned frames)
{
    juce::Image strip(juce::Image::ARGB, width, height, true);
    // Integer division can leave transparent rows at the bottom: 10 rows in 3 frames fill rows 0
    // to 8 and leave row 9 clear.
    const int frameHeight = height / static_cast<int>(frames);
    for (unsigned i = 1; i <= frames; ++i)
    {
        // Up to 5 frames fit in a byte (250); a sixth would wrap from 300 to 44.
        const auto level = static_cast<juce::uint8>(50 * i);
        strip.clear({0, static_cast<int>(i - 1) * frameHeight, width, frameHeight}, juce::Colour(level, level, level));
    }
    return strip;
}

juce::Image ReadBack(const std::string& path)
{
    return juce::ImageFileFormat::loadFrom(juce::File(juce::String(path)));
}

TEST(StripFrameFiles, FrameNamesReplaceTheExtension)
{
    // The last dot of the file name starts the extension, so ".strip" stays below, and the dot in
    // the folder "a.b" is not taken for one.
    EXPECT_EQ(StripFrameFileName("/a/knob.png", 3), "/a/knob3.png");
    EXPECT_EQ(StripFrameFileName("/a/knob.strip.gif", 1), "/a/knob.strip1.png");
    EXPECT_EQ(StripFrameFileName("/a.b/knob", 12), "/a.b/knob12.png");
}

TEST(StripFrameFiles, CutsAStripIntoValidPngFramesEvenOverLargerOldFiles)
{
    Quindel::Testing::TempFolder temp;
    const std::string path = temp / "strip.png";
    // Old frame files larger than the new ones: an appending writer would
    // leave their bytes behind the new image.
    for (unsigned i = 1; i <= 4; ++i)
        Quindel::Testing::WriteFile(StripFrameFileName(path, i), std::string(100000, 'x'));

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // The first round replaces the 100000-byte files, the second its own output.
        ASSERT_EQ(WriteStripFrameFiles(MakeStrip(8, 40, 4), 4, path), 4u);
        for (unsigned i = 1; i <= 4; ++i)
        {
            const juce::Image frame = ReadBack(StripFrameFileName(path, i));
            ASSERT_TRUE(frame.isValid()) << "frame " << i;
            EXPECT_EQ(frame.getWidth(), 8);
            EXPECT_EQ(frame.getHeight(), 10);
            // The first and the last row both carry the frame's grey, which pins the cut at both
            // ends.
            EXPECT_EQ(frame.getPixelAt(3, 0).getRed(), 50 * i);
            EXPECT_EQ(frame.getPixelAt(3, 9).getRed(), 50 * i);
        }
    }
    // Only the four frames: no temporary file stays behind.
    EXPECT_EQ(temp.EntryNames().size(), 4u);
}

TEST(StripFrameFiles, UnevenHeightDropsTheRemainderRows)
{
    Quindel::Testing::TempFolder temp;
    const std::string path = temp / "odd.png";
    // 10 / 3 gives 3 rows a frame, and the tenth row gets no file of its own.
    ASSERT_EQ(WriteStripFrameFiles(MakeStrip(4, 10, 3), 3, path), 3u);
    EXPECT_EQ(ReadBack(StripFrameFileName(path, 3)).getHeight(), 3);
    EXPECT_FALSE(std::filesystem::exists(StripFrameFileName(path, 4)));
}

TEST(StripFrameFiles, NothingToCutWritesNothing)
{
    Quindel::Testing::TempFolder temp;
    const std::string path = temp / "none.png";
    EXPECT_EQ(WriteStripFrameFiles(juce::Image(), 4, path), 0u);
    EXPECT_EQ(WriteStripFrameFiles(MakeStrip(4, 4, 1), 0, path), 0u);
    // 8 frames out of 4 rows would be 0 rows high.
    EXPECT_EQ(WriteStripFrameFiles(MakeStrip(4, 4, 1), 8, path), 0u);
    EXPECT_EQ(WriteStripFrameFiles(MakeStrip(4, 4, 1), 1, temp / "missing/folder/x.png"), 0u);
    EXPECT_TRUE(temp.EntryNames().empty());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
