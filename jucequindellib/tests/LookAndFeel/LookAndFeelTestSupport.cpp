/*
 * Gives the tests a resources folder of their own and builds the files they read.
 * LookAndFeelEnvironment kills the singletons and registers its temporary folder, so it has to
 * exist before a test first asks for one of them. The PNG helpers build on each other: numbers and
 * checksums make chunks, chunks make an image, and images are embedded in an SVG. SvgImageFixture
 * writes such text into the folder and loads it through the image cache.
 */
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"

#include "LookAndFeel/AColour.h"
#include "LookAndFeel/AFont.h"
#include "LookAndFeel/ALookAndFeel.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace Quindel::JuceQuindelLib::Testing
{
using namespace Quindel::Testing;

// The paths come from macros that the build defines. They are strings set up at program start, so
// no static initialiser of another file may read them.
const std::string kTextFontFile = QUINDEL_TEXT_FONT_FILE;
const std::string kBoldTextFontFile = QUINDEL_BOLD_TEXT_FONT_FILE;
const std::string kIconFontFile = QUINDEL_ICON_FONT_FILE;

namespace
{
// The default look is reset first, so that JUCE no longer uses it when it is deleted. Resources
// goes last and is still there while the others are destroyed. This also runs when no singleton
// has been created yet.
void KillAll()
{
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    CSingleton<ALookAndFeel>::Kill();
    CSingleton<QuindelImageManager>::Kill();
    CSingleton<AColour>::Kill();
    CSingleton<AFont>::Kill();
    CSingleton<Resources>::Kill();
}
} // namespace

QuindelImageManager& SvgImageFixture::Cache()
{
    return *CSingleton<QuindelImageManager>::GetInstance();
}

std::string SvgImageFixture::InTemp(const std::string& relative) const
{
    return mEnvironment.mTemp / relative;
}

// The cache finds the file by its relative name because the temporary folder is on the resources
// search list.
juce::Drawable* SvgImageFixture::Loaded(const std::string& name, const std::string& svg)
{
    Quindel::Testing::WriteFile(InTemp(name), svg);
    return Cache().GetDrawable(name);
}

// The thread takes its future from mEnded, so mEnded must stay declared before mThread in the
// class.
HangGuard::HangGuard(std::string name, int seconds)
    : mThread(
          [name = std::move(name), seconds, ended = mEnded.get_future()]
          {
              if (ended.wait_for(std::chrono::seconds(seconds)) == std::future_status::timeout)
              {
                  std::cerr << "The case " << name << " has not returned: a hang" << std::endl;
                  // A hung case cannot be stopped from another thread, so the whole test program
                  // ends.
                  std::abort();
              }
          })
{
}

HangGuard::~HangGuard()
{
    // Wakes the thread at once; without it the join would wait for the limit and the guard would
    // abort a case that had finished.
    mEnded.set_value();
    mThread.join();
}

bool StartsWith(const std::string& text, const std::string& start)
{
    // Searching backwards from position 0 tries that position alone. An empty start matches any
    // text.
    return text.rfind(start, 0) == 0;
}

// An exception that does not derive from std::exception passes through to the caller.
std::string ThrownText(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no exception";
}

ParsedXml::ParsedXml(const std::string& text) : mText(text.begin(), text.end())
{
    // The parser needs a terminating zero and writes into the buffer, hence the copy of the text,
    // which the nodes point into.
    mText.push_back('\0');
    mDocument.parse<0>(mText.data());
}

LookAndFeelEnvironment::LookAndFeelEnvironment()
{
    SetLogThresholds(mTemp, "gui debug\ndescription debug\n");
    // Goes before the path is added: killing Resources afterwards would drop the path with it.
    KillAll();
    CSingleton<Resources>::GetInstance()->AddNewResourcesPath(mTemp.Path());
}

LookAndFeelEnvironment::~LookAndFeelEnvironment()
{
    // Runs before the members are destroyed, so the folder and the log capture outlive the
    // singletons.
    KillAll();
}

std::uint32_t PngCrc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes)
    {
        // Without the cast a negative char would be sign-extended and change the upper 24 bits
        // too.
        crc ^= static_cast<unsigned char>(byte);
        // The subtraction gives a mask of all ones when the lowest bit is set and 0 otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// 258 becomes the bytes 00 00 01 02; zero bytes are kept.
std::string BigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the data alone, the checksum covers type and data. An empty chunk therefore
// has 12 bytes.
std::string PngChunk(const std::string& type, const std::string& data)
{
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian32(PngCrc32(type + data));
}

// A row is rounded up to whole bytes: side 10 takes 1 + 2 bytes a row, 30 bytes before
// compression. The lengths given to the string literals keep embedded zeros from ending them.
std::string OneColourPng(int side, juce::Colour colour)
{
    const auto length = static_cast<std::uint32_t>(side);
    // Bit depth 1, palette colours, deflate, no filter, no interlace.
    const std::string header = BigEndian32(length) + BigEndian32(length) + std::string("\x01\x03\x00\x00\x00", 5);
    const std::string palette{static_cast<char>(colour.getRed()), static_cast<char>(colour.getGreen()),
                              static_cast<char>(colour.getBlue())};
    // Each row: its filter byte, then one bit a pixel, all of index 0.
    const std::string rows((1 + (length + 7) / 8) * length, '\0');
    juce::MemoryOutputStream compressed;
    {
        // The inner scope matters: the compressor writes the end of its stream when it is
        // destroyed, before the bytes are read below.
        juce::GZIPCompressorOutputStream zlib(compressed, 9);
        zlib.write(rows.data(), rows.size());
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("PLTE", palette) +
           PngChunk("IDAT", std::string(static_cast<const char*>(compressed.getData()), compressed.getDataSize())) +
           PngChunk("IEND", "");
}

// Three images of side 16 stand at x = 0, 16 and 32 in a drawing of 48 x 16.
std::string SvgEmbeddingPngs(const std::vector<std::string>& pngs, int side)
{
    const std::string size = "width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) + "\"";
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
        std::to_string(side * static_cast<int>(pngs.size())) + "\" height=\"" + std::to_string(side) + "\">";
    for (std::size_t index = 0; index < pngs.size(); ++index)
        svg += "<image x=\"" + std::to_string(side * static_cast<int>(index)) + "\" " + size +
               " xlink:href=\"data:image/png;base64," +
               juce::Base64::toBase64(pngs[index].data(), pngs[index].size()).toStdString() + "\"/>";
    return svg + "</svg>";
}

// Uses the generator's raw numbers, so a given generator state yields the same bytes on each
// platform. Both limits must be above 0.
std::string Mutated(const std::string& seed, std::mt19937& random, int maxChanges, int cutOneIn)
{
    std::string bytes = seed;
    const int flips = 1 + static_cast<int>(random() % static_cast<unsigned>(maxChanges));
    // One position can be hit twice or receive the value it had, so fewer bytes may differ, or
    // none.
    for (int flip = 0; flip < flips; ++flip)
        bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    // The new length is drawn from 0 to the full size, so the result can be empty or uncut.
    if (random() % static_cast<unsigned>(cutOneIn) == 0)
        bytes.resize(random() % (bytes.size() + 1));
    return bytes;
}

void WritePng(const std::string& path, int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, false);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream bytes;
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, bytes));
    WriteFile(path, std::string(static_cast<const char*>(bytes.getData()), bytes.getDataSize()));
}

void LookAndFeelEnvironment::AddFont(const std::string& installedFile, const std::string& name) const
{
    const std::string bytes = ReadFile(installedFile);
    // A missing package is a failure, never a skipped check.
    ASSERT_FALSE(bytes.empty()) << installedFile << " is missing: install the packages of scripts/packages.txt";
    WriteFont(name, bytes);
}

void LookAndFeelEnvironment::WriteFont(const std::string& name, const std::string& bytes) const
{
    WriteFile(FontPath(name), bytes);
}

std::string LookAndFeelEnvironment::FontPath(const std::string& name) const
{
    return mTemp / ("fonts/" + name);
}

void LookAndFeelEnvironment::AddLookAndFeelFonts() const
{
    // The target names are the ones the look asks for, whatever the installed files are called.
    AddFont(kTextFontFile, "DejaVuSans.ttf");
    AddFont(kIconFontFile, "fontawesome-webfont.ttf");
}
} // namespace Quindel::JuceQuindelLib::Testing
