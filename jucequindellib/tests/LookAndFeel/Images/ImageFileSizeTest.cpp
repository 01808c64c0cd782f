/*
 * Builds PNG, GIF and JPEG headers byte by byte and checks the width and height read from them.
 * Small helpers write numbers in each format's byte order and wrap JPEG payloads in segments; the
 * table joins these into whole, cut and damaged files for GetImageFileSize. Files from JUCE's own
 * writers confirm that the result does not depend on the hand-made bytes alone. Randomly changed
 * headers go through GetImageStreamSize in memory, without a file.
 */
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/Images/ImageFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

// High byte first, as PNG and JPEG store numbers: 640 is 0x0280 and gives 02 80.
std::string Big16(int value)
{
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// Joins two big-endian halves: 70000 is 0x00011170 and gives 00 01 11 70. The parameter is
// unsigned so that a size beyond int, such as 0x80000000, can be written too.
std::string Big32(std::uint32_t value)
{
    return Big16(static_cast<int>(value >> 16)) + Big16(static_cast<int>(value & 0xFFFF));
}

// Low byte first, as GIF stores its size: 513 is 0x0201 and gives 01 02. Read in the wrong order
// it would be 258, so the GIF case in the table catches a swap.
std::string Little16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A JPEG segment: marker, big-endian length (counting itself) and payload.
std::string Segment(unsigned char marker, const std::string& payload)
{
    return std::string{'\xFF', static_cast<char>(marker)} + Big16(static_cast<int>(payload.size()) + 2) + payload;
}

// The signature, chunk length and type take 16 bytes, then width and height fill bytes 16 to 23,
// so 24 bytes are enough to know the size. The checksum is written as 0, so a reader that verified
// it would fail the cases expected to succeed.
std::string Png(std::uint32_t width, std::uint32_t height)
{
    // The lengths are passed explicitly because a zero byte would otherwise end the literal.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(width) + Big32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + Big32(0);
}

std::string Gif(int width, int height)
{
    return "GIF89a" + Little16(width) + Little16(height) + std::string(16, '\0');
}

// JPEG stores the height before the width, after one byte of sample precision. The marker is a
// parameter because several frame types carry the size in this same layout.
std::string StartOfFrame(unsigned char marker, int width, int height)
{
    return Segment(marker, "\x08" + Big16(height) + Big16(width) + std::string("\x03\x01\x22\x00\x02\x11\x01", 7));
}

const std::string kSoi("\xFF\xD8", 2);
// The explicit 14 keeps the zero bytes inside the payload; without it the string would end after
// "JFIF".
const std::string kJfif = Segment(0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
const std::string kExif = Segment(0xE1, std::string("Exif\0\0", 6) + std::string(40, 'e'));
const std::string kApp2 = Segment(0xE2, std::string(30, 'p'));
const std::string kTables = Segment(0xDB, std::string(65, 'q'));
const std::string kEnd("\xFF\xD9", 2);

std::string Jfif(const std::string& body)
{
    return kSoi + kJfif + body;
}

struct HeaderCase
{
    const char* mName;
    std::string mBytes;
    bool mResult;
    // Compared only when mResult is true; the failing cases merely carry zeros.
    int mWidth;
    int mHeight;
};

std::vector<HeaderCase> HeaderCases()
{
    const std::string sof0 = StartOfFrame(0xC0, 640, 480);
    // One byte short of the end of the height field.
    const std::string cutPng = Png(10, 20).substr(0, 23);
    // Keeps 8 bytes of the frame segment: marker 2, length 2, precision 1, height 2 and the first
    // of the two width bytes. The cut thus falls inside the width.
    const std::string truncatedJpeg = Jfif(kApp2 + sof0).substr(0, kSoi.size() + kJfif.size() + kApp2.size() + 8);
    // Some cases sit right at a limit: 0x80000000 is one more than the largest 32-bit int, and the
    // segment length 0x7FFF announces 32767 bytes where about 20 follow. A scan or an end marker
    // stops the search, even when a valid frame comes after it.
    return {
        {"png ihdr", Png(300, 70000), true, 300, 70000},
        {"png of exactly 24 bytes", Png(5, 6).substr(0, 24), true, 5, 6},
        {"png of 23 bytes", cutPng, false, 0, 0},
        {"png without ihdr", std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDX" + Big32(1) + Big32(1), false, 0,
         0},
        {"png width beyond int", Png(0x80000000u, 1), false, 0, 0},
        {"gif", Gif(513, 2), true, 513, 2},
        {"jfif with app segments before sof0", Jfif(kApp2 + kTables + sof0 + kEnd), true, 640, 480},
        {"jfif progressive sof2", Jfif(kTables + StartOfFrame(0xC2, 33, 44) + kEnd), true, 33, 44},
        {"jfif arithmetic sof9", Jfif(StartOfFrame(0xC9, 7, 9) + std::string(4, '\0')), true, 7, 9},
        {"exif with app segments before sof0", kSoi + kExif + kApp2 + StartOfFrame(0xC0, 1920, 1080) + kEnd, true, 1920,
         1080},
        {"jpeg without sof", Jfif(kApp2 + kTables + kEnd + std::string(12, '\0')), false, 0, 0},
        {"jpeg cut inside a segment", truncatedJpeg, false, 0, 0},
        {"jpeg segment length past the end", Jfif(Segment(0xE2, "x").substr(0, 2) + "\x7F\xFF" + std::string(20, 'x')),
         false, 0, 0},
        {"jpeg segment not starting with ff", Jfif(std::string(12, 'z') + sof0), false, 0, 0},
        // The first segment may be any, as libjpeg reads it: another
        // application's, Adobe's, or the tables.
        {"jpeg neither jfif nor exif", kSoi + kApp2 + sof0 + kEnd, true, 640, 480},
        {"jpeg starting with its tables", kSoi + kTables + StartOfFrame(0xC0, 17, 5) + kEnd, true, 17, 5},
        {"jpeg starting with adobe", kSoi + Segment(0xEE, std::string("Adobe\0\x64\0\0\0\0\x01", 12)) + sof0, true, 640,
         480},
        {"jpeg with fill bytes and a restart before sof", kSoi + kTables + "\xFF\xFF\xFF\xFF\xD0" + sof0, true, 640,
         480},
        {"jpeg with a scan before sof", kSoi + kTables + Segment(0xDA, std::string(10, '\0')) + sof0, false, 0, 0},
        {"jpeg with an end before sof", kSoi + kTables + kEnd + sof0, false, 0, 0},
        {"text file", "this is a plain text file, no image", false, 0, 0},
        {"empty file", "", false, 0, 0},
    };
}

TEST(ImageFileSizeTest, HeaderTable)
{
    const TempFolder folder;
    for (const HeaderCase& header : HeaderCases())
    {
        // The case name becomes a file name, so it must not hold a slash or another character that
        // file systems refuse.
        const std::string path = folder / (std::string(header.mName) + ".img");
        WriteFile(path, header.mBytes);
        // Reset for each case, so a size left by the one before cannot make a check pass.
        int width = 0;
        int height = 0;
        EXPECT_EQ(GetImageFileSize(path, width, height), header.mResult) << header.mName;
        if (header.mResult)
        {
            EXPECT_EQ(width, header.mWidth) << header.mName;
            EXPECT_EQ(height, header.mHeight) << header.mName;
        }
    }
}

TEST(ImageFileSizeTest, MissingFileIsFalse)
{
    const TempFolder folder;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(GetImageFileSize(folder / "absent.png", width, height));
}

TEST(ImageFileSizeTest, AgreesWithJuceWriters)
{
    const TempFolder folder;
    // Width and height differ, so a reader that swapped them would fail.
    juce::Image image(juce::Image::RGB, 37, 19, true);
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    for (juce::ImageFileFormat* format : std::initializer_list<juce::ImageFileFormat*>{&png, &jpeg})
    {
        juce::MemoryOutputStream bytes;
        ASSERT_TRUE(format->writeImageToStream(image, bytes));
        // The name ends in the format's name without a dot, so there is no extension to go by and
        // the content has to tell the format.
        const std::string path = folder / ("written" + format->getFormatName().toStdString());
        WriteFile(path, std::string(static_cast<const char*>(bytes.getData()), bytes.getDataSize()));
        int width = 0;
        int height = 0;
        ASSERT_TRUE(GetImageFileSize(path, width, height)) << format->getFormatName();
        EXPECT_EQ(width, 37);
        EXPECT_EQ(height, 19);
    }
}

// Mutated and cut headers of each kind: no crash and no read beyond the bytes
// (the sanitizer build checks); a size read is never negative.
TEST(ImageFileSizeTest, MutatedHeadersAreReadSafely)
{
    // With the files that crashed JUCE's decoders: a PNG damaged after its
    // pixels, a JPEG frame with sampling factors of 0, a 1 x 1 GIF.
    const std::vector<std::string> seeds{
        Png(64, 32),
        Gif(64, 32),
        Jfif(kApp2 + kTables + StartOfFrame(0xC0, 64, 32) + kEnd),
        kSoi + kExif + StartOfFrame(0xC1, 64, 32),
        kSoi + kTables + "\xFF\xFF\xD3" + StartOfFrame(0xC9, 64, 32) + kEnd,
        Png(1, 1) + Big32(1) + "QBAD" + "x" + Big32(0),
        Jfif(kTables + Segment(0xC0, "\x08" + Big16(32) + Big16(64) + std::string("\x01\x01\x00\x00", 4)) + kEnd),
        std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                    "\x02\x02\x4C\x01\x00;",
                    35)};
    // A fixed seed makes the mt19937 sequence the same on each run, so a failing input can be
    // produced again.
    std::mt19937 random(20261215u);
    int successes = 0;
    for (const std::string& seed : seeds)
    {
        for (int round = 0; round < 3000; ++round)
        {
            std::istringstream stream(Mutated(seed, random, 6, 3));
            // Starts at -1, so returning true without setting both sizes fails the checks below.
            int width = -1;
            int height = -1;
            if (GetImageStreamSize(stream, width, height))
            {
                ++successes;
                EXPECT_GE(width, 0);
                EXPECT_GE(height, 0);
            }
        }
    }
    // Without this the loop would also pass if each mutated header were rejected and no size were
    // ever checked.
    EXPECT_GT(successes, 0) << "the mutations left some headers readable";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
