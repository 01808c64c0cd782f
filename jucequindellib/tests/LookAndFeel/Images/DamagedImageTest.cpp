// Damaged image files end as null images with the cache's line, never as a
// crash or a hang: a header claiming huge pixels, a cut file, an SVG nested
// too deep, a PNG damaged after its pixels, a damaged JPEG frame, a JPEG of
// too many scans, SVGs that embed such images or hold what JUCE's SVG and XML
// readers did not survive, SVGs embedding images no skin bitmap may be or
// references that expand beyond any skin picture. Skin images are decoded
// with the system's
// libraries: good ones give the pixels that JUCE's own decoders gave, and
// mutated files never crash the decoders or the SVG renderer.
#include "LookAndFeelTestSupport.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include "LookAndFeel/Images/ImageFiles.h"
#include "LookAndFeel/Images/QuindelImageManager.h"
#include "LookAndFeel/Images/SvgDataImages.h"
#include "LookAndFeel/Images/SvgImageDrawable.h"
#include "core/PathHelpers.h"

#include <gif_lib.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <vector>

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

std::string Bytes(const juce::MemoryOutputStream& stream)
{
    return std::string(static_cast<const char*>(stream.getData()), stream.getDataSize());
}

// A picture whose every pixel differs: gradients, and alpha when asked.
juce::Image Gradient(int width, int height, bool withAlpha)
{
    juce::Image image(withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y,
                             juce::Colour(static_cast<juce::uint8>(x * 255 / width),
                                          static_cast<juce::uint8>(y * 255 / height),
                                          static_cast<juce::uint8>((x * 7 + y * 13) & 0xff),
                                          static_cast<juce::uint8>(withAlpha ? (x * 31 + y * 17) & 0xff : 0xff)));
    return image;
}

std::string JuceEncoded(juce::ImageFileFormat&& format, const juce::Image& image)
{
    juce::MemoryOutputStream bytes;
    EXPECT_TRUE(format.writeImageToStream(image, bytes));
    return Bytes(bytes);
}

// A PNG of the given form written by libpng itself, from samples that vary
// in every channel.
std::string LibpngEncoded(png_uint_32 format, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    std::vector<png_byte> samples(PNG_IMAGE_SIZE(image));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<png_byte>((i * 37 + i / 5) & 0xff);
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr), 0);
    std::string bytes(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr), 0);
    bytes.resize(size);
    return bytes;
}

// A good PNG with its end (the IEND chunk, the last 12 bytes) replaced: the
// pixels are whole, what follows them is damaged.
std::string PngEndingIn(const std::string& png, const std::string& end)
{
    return png.substr(0, png.size() - 12) + end;
}

// A good JPEG whose first component claims sampling factors of 0.
std::string JpegWithDamagedFrame(const std::string& jpeg)
{
    std::string bytes = jpeg;
    const std::size_t frame = bytes.find("\xFF\xC0");
    // Marker, length, precision, height, width, count, then the first
    // component's id and sampling factors.
    bytes[frame + 11] = '\0';
    return bytes;
}

// GIF89a, 1 x 1, a global table of red and blue, the pixel of index 1.
const std::string kOnePixelGif("GIF89a\x01\x00\x01\x00\x80\x00\x00"
                               "\xFF\x00\x00\x00\x00\xFF"
                               ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                               "\x02\x02\x4C\x01\x00;",
                               35);

int WriteGifBytes(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}

struct GifCase
{
    const char* mName;
    int mWidth;
    int mHeight;
    bool mInterlaced;
    int mTransparent; // -1 for none
    bool mLocalColours;
};

// The colour table of a written GIF: entry i is (i * 3, 255 - i, i * 7).
juce::Colour GifColour(int index)
{
    return juce::Colour(static_cast<juce::uint8>(index * 3), static_cast<juce::uint8>(255 - index),
                        static_cast<juce::uint8>(index * 7));
}

int GifIndexAt(int x, int y)
{
    return (x * 5 + y * 3) % 16;
}

// A GIF written by giflib: a graphic control with the transparent index
// when there is one, then one frame of GifIndexAt, rows in file order.
std::string GifEncoded(const GifCase& test)
{
    std::string bytes;
    int error = 0;
    GifFileType* const gif = EGifOpen(&bytes, WriteGifBytes, &error);
    EXPECT_NE(gif, nullptr);
    ColorMapObject* const colours = GifMakeMapObject(16, nullptr);
    for (int index = 0; index < 16; ++index)
    {
        const juce::Colour colour = GifColour(index);
        colours->Colors[index] = {colour.getRed(), colour.getGreen(), colour.getBlue()};
    }
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, test.mWidth, test.mHeight, 8, 0, test.mLocalColours ? nullptr : colours), GIF_OK);
    if (test.mTransparent >= 0)
    {
        GraphicsControlBlock control{};
        control.TransparentColor = test.mTransparent;
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
    }
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, test.mWidth, test.mHeight, test.mInterlaced,
                               test.mLocalColours ? colours : nullptr),
              GIF_OK);
    std::vector<int> rows;
    if (test.mInterlaced)
    {
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
            for (int y = start; y < test.mHeight; y += step)
                rows.push_back(y);
    }
    else
        for (int y = 0; y < test.mHeight; ++y)
            rows.push_back(y);
    std::vector<GifPixelType> line(static_cast<std::size_t>(test.mWidth));
    for (const int y : rows)
    {
        for (int x = 0; x < test.mWidth; ++x)
            line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(GifIndexAt(x, y));
        EXPECT_EQ(EGifPutLine(gif, line.data(), test.mWidth), GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(colours);
    return bytes;
}

// Every pixel as its ARGB value, row by row.
std::vector<juce::uint32> Pixels(const juce::Image& image)
{
    std::vector<juce::uint32> pixels;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels.push_back(image.getPixelAt(x, y).getARGB());
    return pixels;
}

// The scans of a grey picture: its DC first, then, in the order the format
// allows, single AC coefficients sent bit by bit (first at bit 10, then each
// lower bit), up to the count. Two scans: all of DC, then all of AC.
std::vector<jpeg_scan_info> GreyJpegScans(int count)
{
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    if (count == 2)
        scans.push_back({1, {0}, 1, 63, 0, 0});
    for (int coefficient = 1; coefficient < 64; ++coefficient)
        for (int bit = 10; bit >= 0; --bit)
            if (static_cast<int>(scans.size()) < count)
                scans.push_back({1, {0}, coefficient, coefficient, bit == 10 ? 0 : bit + 1, bit});
    EXPECT_EQ(static_cast<int>(scans.size()), count);
    return scans;
}

// How libjpeg codes a file and which segments it writes first.
struct LibjpegForm
{
    bool mArithmetic = false;
    bool mJfif = true;
    bool mAdobe = false;
    // A restart marker after every that many MCUs, or none.
    unsigned int mRestartInterval = 0;
    // The rows from that one on are mid grey (none are when negative).
    int mFlatFromRow = -1;
};

// A JPEG that libjpeg writes from the gradient's samples: grey or colour,
// sequential (no scans given), libjpeg's own progression (colour) or the
// scans given (grey), in the form given.
std::string LibjpegEncoded(int width, int height, bool grey, const std::vector<jpeg_scan_info>& scans,
                           bool simpleProgression = false, const LibjpegForm& form = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (simpleProgression)
        jpeg_simple_progression(&info);
    info.arith_code = form.mArithmetic ? TRUE : FALSE;
    info.write_JFIF_header = form.mJfif ? TRUE : FALSE;
    info.write_Adobe_marker = form.mAdobe ? TRUE : FALSE;
    info.restart_interval = form.mRestartInterval;
    if (!scans.empty())
    {
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    const juce::Image gradient = Gradient(width, height, false);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * info.input_components));
    while (info.next_scanline < info.image_height)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto y = static_cast<int>(info.next_scanline);
            const juce::Colour colour = form.mFlatFromRow >= 0 && y >= form.mFlatFromRow
                                            ? juce::Colour(juce::uint8{128}, juce::uint8{128}, juce::uint8{128})
                                            : gradient.getPixelAt(x, y);
            const juce::uint8 channels[] = {colour.getRed(), colour.getGreen(), colour.getBlue()};
            for (int channel = 0; channel < info.input_components; ++channel)
                row[static_cast<std::size_t>(x * info.input_components + channel)] = channels[channel];
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// A baseline colour JPEG whose frame claims width x height and whose coded
// data is cut after its first bytes: ended by the file, or by its end marker.
std::string JpegCutClaiming(int width, int height, bool endMarker)
{
    std::string bytes = LibjpegEncoded(64, 64, false, {});
    const std::size_t frame = bytes.find("\xFF\xC0");
    // Marker, length, precision, then height and width.
    for (const auto& [at, value] : {std::pair{frame + 5, height}, std::pair{frame + 7, width}})
    {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xff);
    }
    const std::size_t scan = bytes.find("\xFF\xDA");
    const std::size_t header = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[scan + 2])) << 8) +
                               static_cast<unsigned char>(bytes[scan + 3]);
    bytes.resize(scan + 2 + header + 30);
    return endMarker ? bytes + "\xFF\xD9" : bytes;
}

// libjpeg's own decode of a JPEG, every warning recorded in order.
struct LibjpegWarningRecord
{
    jpeg_error_mgr mManager;
    std::jmp_buf mJump;
    std::vector<int>* mWarnings;
};

// Only plain locals live here: an error jumps out of the library calls.
bool DecodeWithLibjpeg(jpeg_decompress_struct& info, LibjpegWarningRecord& record, const std::string& bytes,
                       std::vector<JSAMPLE>& row)
{
    if (setjmp(record.mJump) != 0)
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(static_cast<std::size_t>(info.output_width) * static_cast<std::size_t>(info.output_components));
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// The warnings libjpeg gives while it decodes the bytes, in order, or
// nothing when it ends at an error.
std::optional<std::vector<int>> LibjpegWarnings(const std::string& bytes)
{
    std::vector<int> warnings;
    LibjpegWarningRecord record{};
    record.mWarnings = &warnings;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&record.mManager);
    record.mManager.error_exit = [](j_common_ptr common)
    { std::longjmp(reinterpret_cast<LibjpegWarningRecord*>(common->err)->mJump, 1); };
    record.mManager.emit_message = [](j_common_ptr common, int level)
    {
        if (level < 0)
            reinterpret_cast<LibjpegWarningRecord*>(common->err)->mWarnings->push_back(common->err->msg_code);
    };
    jpeg_create_decompress(&info);
    std::vector<JSAMPLE> row;
    const bool decoded = DecodeWithLibjpeg(info, record, bytes, row);
    jpeg_destroy_decompress(&info);
    return decoded ? std::optional(warnings) : std::nullopt;
}

// The JPEG up to its first scan, and half of what follows.
std::string JpegCutInItsScans(const std::string& jpeg)
{
    const std::size_t scan = jpeg.find("\xFF\xDA");
    return jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
}

// libjpeg's text for a message, up to its first value.
std::string LibjpegMessageStart(int code)
{
    jpeg_error_mgr errors{};
    jpeg_std_error(&errors);
    const std::string text = errors.jpeg_message_table[code];
    return text.substr(0, text.find('%'));
}

// The JPEG with one byte of its first scan (its header or the start of its
// data) changed: the first change after which libjpeg decodes it to the end
// and its first warning is the one asked for.
std::string JpegDamagedToWarn(const std::string& jpeg, int warning)
{
    const std::size_t scan = jpeg.find("\xFF\xDA");
    for (std::size_t at = scan + 2; at < std::min(jpeg.size() - 2, scan + 96); ++at)
        for (int value = 0; value < 256; ++value)
        {
            std::string bytes = jpeg;
            bytes[at] = static_cast<char>(value);
            const std::optional<std::vector<int>> warnings = LibjpegWarnings(bytes);
            if (warnings.has_value() && !warnings->empty() && warnings->front() == warning)
                return bytes;
        }
    ADD_FAILURE() << "no change of a byte makes libjpeg warn " << LibjpegMessageStart(warning);
    return jpeg;
}

// A rectangle filling a viewBox of side x side under a blur or a mask.
std::string BlurredSvg(int side, int deviation)
{
    const std::string length = std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + length + " " + length +
           "\"><filter id=\"f\"><feGaussianBlur stdDeviation=\"" + std::to_string(deviation) +
           "\"/></filter><rect width=\"" + length + "\" height=\"" + length + "\" filter=\"url(#f)\"/></svg>";
}

std::string MaskedSvg(int side)
{
    const std::string length = std::to_string(side);
    const std::string rect = "<rect width=\"" + length + "\" height=\"" + length + "\"";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + length + " " + length + "\"><mask id=\"m\">" +
           rect + " fill=\"white\"/></mask>" + rect + " mask=\"url(#m)\"/></svg>";
}

// Written on first use: JUCE's writers run once the test runner started.
const std::string& GoodPng()
{
    static const std::string png = JuceEncoded(juce::PNGImageFormat(), Gradient(9, 7, true));
    return png;
}

const std::string& GoodJpeg()
{
    static const std::string jpeg = JuceEncoded(juce::JPEGImageFormat(), Gradient(21, 13, false));
    return jpeg;
}

// An SVG holding an image element of that type and bytes.
std::string SvgEmbedding(const std::string& type, const std::string& bytes)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"9\" "
           "height=\"7\"><image width=\"9\" height=\"7\" xlink:href=\"data:" +
           type + ";base64," + juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString() + "\"/></svg>";
}

// The picture libjpeg writes with its own progressive script (10 scans),
// the scans then repeated until there are count of them: libjpeg and
// gdk-pixbuf read each repeat as another scan, with a warning.
std::string JpegOfRepeatedScans(int count)
{
    const std::string jpeg = LibjpegEncoded(64, 64, false, {}, true);
    const std::size_t frame = jpeg.find("\xFF\xC2");
    const std::size_t scansBegin =
        frame + 2 + ((static_cast<unsigned char>(jpeg[frame + 2]) << 8) | static_cast<unsigned char>(jpeg[frame + 3]));
    const std::string scans = jpeg.substr(scansBegin, jpeg.size() - 2 - scansBegin);
    std::string repeated = jpeg.substr(0, scansBegin);
    for (std::size_t scan = 0; scan < static_cast<std::size_t>(count) / CountJpegScanMarkers(jpeg); ++scan)
        repeated += scans;
    return repeated + "\xFF\xD9";
}

std::string Deflated(z_stream& stream, const std::string& bytes, int flush)
{
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    do
    {
        unsigned char buffer[65536];
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        EXPECT_NE(deflate(&stream, flush), Z_STREAM_ERROR);
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    return out;
}

std::string LittleEndian32(std::uint32_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// A gzip SVG whose text, an element holding spaces, inflates to mebibytes
// MiB: a flushed block of one mebibyte of spaces, compressed once and
// repeated (each block stands alone after a full flush).
std::string GzipSvgOfMebibytes(std::uint32_t mebibytes)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><text>";
    const std::string spaces(std::size_t{1} << 20, ' ');
    const std::string tail = "</text></svg>";
    std::string deflated = Deflated(stream, head, Z_FULL_FLUSH);
    const std::string block = Deflated(stream, spaces, Z_FULL_FLUSH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
    const uLong spacesCrc = crc32(0, reinterpret_cast<const Bytef*>(spaces.data()), static_cast<uInt>(spaces.size()));
    for (std::uint32_t repeat = 0; repeat < mebibytes; ++repeat)
    {
        deflated += block;
        crc = crc32_combine(crc, spacesCrc, static_cast<z_off_t>(spaces.size()));
    }
    deflated += Deflated(stream, tail, Z_FINISH);
    deflateEnd(&stream);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(tail.data()), static_cast<uInt>(tail.size()));
    const auto size = static_cast<std::uint32_t>(head.size() + tail.size() + (std::uint64_t{mebibytes} << 20));
    return std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10) + deflated +
           LittleEndian32(static_cast<std::uint32_t>(crc)) + LittleEndian32(size);
}

// An XPM whose header claims width x height pixels of one colour, and one row.
std::string XpmClaiming(int width, int height)
{
    return "/* XPM */\nstatic char * huge[] = {\n\"" + std::to_string(width) + " " + std::to_string(height) +
           " 1 1\",\n\"a c #FF0000\",\n\"" + std::string(static_cast<std::size_t>(width), 'a') + "\"};\n";
}

// Groups of ten <use> each of the group below, levels deep, over one
// rectangle: 10^levels instances from a few kilobytes.
std::string NestedUses(int levels)
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"10\" height=\"10\"><defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= levels; ++level)
    {
        svg += "<g id=\"l" + std::to_string(level) + "\">";
        for (int use = 0; use < 10; ++use)
            svg += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        svg += "</g>";
    }
    return svg + "</defs><use xlink:href=\"#l" + std::to_string(levels) + "\"/></svg>";
}

using DamagedImageHangGuard = HangGuard;

// An address-space limit, not a memory check: a case that asks for far more
// memory than the pixel bound's fails its allocation instead of taking the
// machine's. None under the address sanitizer, whose shadow memory lies
// beyond any such limit.
class DamagedImageAddressSpaceLimit
{
public:
    DamagedImageAddressSpaceLimit()
    {
#if !defined(__SANITIZE_ADDRESS__)
        getrlimit(RLIMIT_AS, &mPrevious);
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        rlimit limit = mPrevious;
        limit.rlim_cur =
            std::min(mPrevious.rlim_cur, pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kAllowedBytes);
        setrlimit(RLIMIT_AS, &limit);
#endif
    }
    ~DamagedImageAddressSpaceLimit()
    {
#if !defined(__SANITIZE_ADDRESS__)
        setrlimit(RLIMIT_AS, &mPrevious);
#endif
    }
    DamagedImageAddressSpaceLimit(const DamagedImageAddressSpaceLimit&) = delete;
    DamagedImageAddressSpaceLimit& operator=(const DamagedImageAddressSpaceLimit&) = delete;

private:
    // The pixel bound's 256 MiB four times over: a decoder's rows, the image
    // made of them, the renderer's copy and its record's.
    static constexpr rlim_t kAllowedBytes = rlim_t{4} * static_cast<rlim_t>(kMaxImagePixelBytes);

    rlimit mPrevious{};
};

// Draws the drawable at two sizes; what is drawn is not checked, only that
// drawing returns.
void DrawAtTwoSizes(const juce::Drawable& drawable)
{
    for (const int size : {9, 40})
    {
        juce::Image image(juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        drawable.drawWithin(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)),
                            juce::RectanglePlacement::centred, 1.0f);
    }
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
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    std::vector<std::string> eightPngs;
    for (int index = 0; index < 8; ++index)
        eightPngs.push_back(
            OneColourPng(4096, juce::Colour::fromHSV(static_cast<float>(index) / 8.0f, 1.0f, 1.0f, 1.0f)));
    // What becomes of the file as a drawable: refused with the cache's line,
    // or drawn, the damaged part left out.
    enum Drawable
    {
        kRefused,
        kDrawn
    };
    struct Case
    {
        const char* mName;
        std::string mBytes;
        Drawable mDrawable;
        // The end of the SVG screening's line naming the file, if it gives one.
        const char* mLine = nullptr;
    };
    const Case cases[] = {
        {"huge.png", PngClaiming(png, 1000000, 1000000), kRefused},
        // Just above the bound: 8193 x 8192 pixels of 4 bytes.
        {"above.png", PngClaiming(png, 8193, 8192), kRefused},
        {"cut.png", png.substr(0, png.size() / 2), kRefused},
        {"header.png", png.substr(0, 30), kRefused},
        {"deep.svg", DeepSvg(200000), kRefused},
        {"deeper.png", DeepSvg(200000), kRefused},
        // Whole pixels, damaged after them: JUCE's PNG loader crashed there.
        {"end-crc.png", PngEndingIn(GoodPng(), std::string("\0\0\0\0IEND\0\0\0\0", 12)), kRefused},
        {"end-length.png", PngEndingIn(GoodPng(), std::string("\xFF\xFF\xFF\xFFIEND\xAE\x42\x60\x82", 12)), kRefused},
        {"end-cut.png", PngEndingIn(GoodPng(), ""), kRefused},
        {"end-critical.png", PngEndingIn(GoodPng(), PngChunk("QBAD", "x") + PngChunk("IEND", "")), kRefused},
        // Sampling factors of 0: JUCE's JPEG loader divided by zero.
        {"frame.jpg", JpegWithDamagedFrame(GoodJpeg()), kRefused},
        {"cut.gif", kOnePixelGif.substr(0, 30), kRefused},
        // The same damaged images inside SVGs, which JUCE's SVG drawable
        // handed to those loaders, and a GIF under a PNG's type.
        {"png-inside.svg",
         SvgEmbedding("image/png", PngEndingIn(GoodPng(), PngChunk("QBAD", "x") + PngChunk("IEND", ""))), kDrawn},
        {"png-end-inside.svg", SvgEmbedding("image/png", PngEndingIn(GoodPng(), "")), kDrawn},
        {"jpeg-inside.svg", SvgEmbedding("image/jpeg", JpegWithDamagedFrame(GoodJpeg())), kDrawn},
        {"gif-as-png.svg", SvgEmbedding("image/png", kOnePixelGif), kDrawn},
        // Embedded images claiming 30000 x 30000 pixels: left out before
        // their loader allocates for them.
        {"huge-inside.svg", SvgEmbedding("image/png", PngClaiming(GoodPng(), 30000, 30000)), kDrawn},
        {"huge-svg-inside.svg",
         SvgEmbedding("image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\">"
                                       "<rect width=\"30000\" height=\"30000\"/></svg>"),
         kDrawn, "of type image/svg+xml that is not a PNG, JPEG or GIF is left out"},
        // A valid embedded PNG is drawn as before.
        {"good-png-inside.svg", SvgEmbedding("image/png", GoodPng()), kDrawn},
        // Eight images each within the bound: four fill it, the rest are
        // left out.
        {"eight-inside.svg", SvgEmbeddingPngs(eightPngs, 8), kDrawn},
        // Filters and masks work on the whole viewport: drawn at a scale
        // that keeps it within what librsvg may fill.
        {"blur-30000.svg", BlurredSvg(30000, 5), kDrawn},
        {"blur-8000.svg", BlurredSvg(8000, 50), kDrawn},
        {"mask-30000.svg", MaskedSvg(30000), kDrawn},
        // Coded data ending before the last row of 16,660 x 3,584 pixels:
        // libjpeg filled the rest.
        {"cut-claim.jpg", JpegCutClaiming(16660, 3584, false), kRefused},
        {"ended-claim.jpg", JpegCutClaiming(16660, 3584, true), kRefused},
        // Embedded images are PNG, JPEG and GIF only, told by their bytes,
        // and JPEGs of no more scans than a skin JPEG: any other is left out
        // before gdk-pixbuf, which bounds no scans and allocates an XPM
        // without telling its size, or librsvg, which inflates an SVG.
        {"scans-inside.svg", SvgEmbedding("image/jpeg", JpegOfRepeatedScans(5000)), kDrawn,
         "of type image/jpeg that is a JPEG of more than 100 scans is left out"},
        {"gzip-svg-inside.svg", SvgEmbedding("image/svg+xml", GzipSvgOfMebibytes(2048)), kDrawn,
         "of type image/svg+xml that is not a PNG, JPEG or GIF is left out"},
        {"xpm-inside.svg", SvgEmbedding("image/x-xpixmap", XpmClaiming(20000, 20000)), kDrawn,
         "of type image/x-xpixmap that is not a PNG, JPEG or GIF is left out"},
        {"xpm-untyped-inside.svg", SvgEmbedding("", XpmClaiming(20000, 20000)), kDrawn,
         "of no type that is not a PNG, JPEG or GIF is left out"},
        // A few kilobytes of <use> that librsvg would expand a million times.
        {"nested-uses.svg", NestedUses(6), kRefused,
         "is refused: its elements and references expand to more than 10000 elements"},
        // JUCE's path reader read past the text.
        {"path-end.svg", svg + "<path d=\"M1 1 h\"/></svg>", kDrawn},
        // JUCE sized the drawable past int.
        {"far-path.svg", svg + "<path d=\"M0 0 L2.3e32 1 L0 2 Z\"/></svg>", kRefused},
        // JUCE's XML reader never returned.
        {"instruction.svg", svg + "<?x?>b</svg>", kDrawn},
        {"not-xml.svg", svg + "<path", kRefused},
        {"empty.svg", "", kRefused},
    };
    // The SVG worker starts at the first SVG: before the limit, which holds
    // what the cases allocate in this process.
    ASSERT_NE(SvgImageDrawable::FromBytes(BlurredSvg(100, 5), "warm-up.svg"), nullptr);
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        const DamagedImageHangGuard guard(row.mName);
        const DamagedImageAddressSpaceLimit limit;
        WriteFile(InTemp(row.mName), row.mBytes);
        Cache().ReloadImage(row.mName);
        ASSERT_NE(Cache().FindImage(row.mName), nullptr);
        EXPECT_FALSE(Cache().FindImage(row.mName)->isValid());
        EXPECT_EQ(Lines(std::string("image was not found : ") + row.mName + " ("), 1u);
        const juce::Drawable* const drawable = Cache().GetDrawable(row.mName);
        EXPECT_EQ(drawable == nullptr, row.mDrawable == kRefused);
        EXPECT_EQ(Lines(std::string("drawable image was not found : ") + row.mName),
                  row.mDrawable == kRefused ? 1u : 0u);
        if (row.mLine != nullptr)
        {
            EXPECT_EQ(mEnvironment.mLog.Matching({"SVG image " + InTemp(row.mName), row.mLine}).size(), 1u);
        }
        if (drawable != nullptr)
            DrawAtTwoSizes(*drawable);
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
// bitmap checks, and only what no bitmap header claims goes to the SVG
// renderer.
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
        // Its nesting is the SVG renderer's to refuse (the damaged-file table).
        {DeepSvg(200000), true, false},
    };
    for (const BoundCase& row : cases)
    {
        WriteFile(folder / "icon.svg", row.mBytes);
        EXPECT_EQ(IsDecodableImageFile(folder / "icon.svg"), row.mAccepted) << row.mBytes.size();
        EXPECT_EQ(DecodeImageFile(folder / "icon.svg").isValid(), row.mDecoded) << row.mBytes.size();
    }
}
// The one-pixel GIF that JUCE's loader read before its buffer for.
TEST_F(DamagedImageTest, AOnePixelGifLoadsItsPixel)
{
    WriteFile(InTemp("one.gif"), kOnePixelGif);
    Cache().ReloadImage("one.gif");
    const juce::Image& image = *Cache().FindImage("one.gif");
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), 1);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getPixelAt(0, 0).getARGB(), juce::Colours::blue.getARGB());
    EXPECT_NE(Cache().GetDrawable("one.gif"), nullptr);
}

// Good PNG and JPEG files of every form give what JUCE's own decoders gave:
// the same size, alpha channel and pixels.
TEST_F(DamagedImageTest, GoodFilesGiveThePixelsOfJucesDecoders)
{
    const std::pair<const char*, std::string> cases[] = {
        {"juce-argb.png", GoodPng()},
        {"juce-rgb.png", JuceEncoded(juce::PNGImageFormat(), Gradient(10, 6, false))},
        {"gray.png", LibpngEncoded(PNG_FORMAT_GRAY, 7, 5)},
        {"gray-alpha.png", LibpngEncoded(PNG_FORMAT_GA, 7, 5)},
        {"rgb.png", LibpngEncoded(PNG_FORMAT_RGB, 7, 5)},
        {"bgra.png", LibpngEncoded(PNG_FORMAT_BGRA, 7, 5)},
        {"16-bit.png", LibpngEncoded(PNG_FORMAT_LINEAR_RGB_ALPHA, 7, 5)},
        {"16-bit-gray.png", LibpngEncoded(PNG_FORMAT_LINEAR_Y, 7, 5)},
        {"odd.jpg", GoodJpeg()},
        {"small.jpg", JuceEncoded(juce::JPEGImageFormat(), Gradient(1, 1, false))},
        {"wide.jpg", JuceEncoded(juce::JPEGImageFormat(), Gradient(67, 3, false))},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        WriteFile(InTemp(name), bytes);
        const juce::Image juce = juce::ImageFileFormat::loadFrom(bytes.data(), bytes.size());
        ASSERT_TRUE(juce.isValid());
        const juce::Image decoded = DecodeImageFile(InTemp(name));
        ASSERT_TRUE(decoded.isValid());
        EXPECT_EQ(decoded.getFormat(), juce.getFormat());
        EXPECT_EQ(decoded.getBounds(), juce.getBounds());
        EXPECT_EQ(Pixels(decoded), Pixels(juce));
        // The cache gives the same.
        Cache().ReloadImage(name);
        EXPECT_EQ(Pixels(*Cache().FindImage(name)), Pixels(juce));
    }
}

// Each scan costs a pass over the whole picture, however few bytes it
// takes: a file of more scans than any encoder writes is refused with the
// cache's line, and real progressive files give the pixels of the same
// picture written sequentially.
TEST_F(DamagedImageTest, AJpegOfMoreScansThanARealImageHasIsRefused)
{
    struct Case
    {
        const char* mName;
        std::string mBytes;
        std::size_t mScans;
        // The pixels it must give, or empty when it is refused.
        std::string mSequential;
    };
    const std::string greySequential = LibjpegEncoded(16, 16, true, {});
    const std::string colourSequential = LibjpegEncoded(21, 13, false, {});
    const Case cases[] = {
        {"two.jpg", LibjpegEncoded(16, 16, true, GreyJpegScans(2)), 2, greySequential},
        {"simple.jpg", LibjpegEncoded(21, 13, false, {}, true), 10, colourSequential},
        {"bound.jpg", LibjpegEncoded(16, 16, true, GreyJpegScans(100)), 100, ""},
        {"above.jpg", LibjpegEncoded(16, 16, true, GreyJpegScans(101)), 101, ""},
        {"sliced.jpg", LibjpegEncoded(16, 16, true, GreyJpegScans(694)), 694, ""},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        ASSERT_EQ(CountJpegScanMarkers(row.mBytes), row.mScans);
        WriteFile(InTemp(row.mName), row.mBytes);
        Cache().ReloadImage(row.mName);
        const juce::Image& image = *Cache().FindImage(row.mName);
        const bool accepted = row.mScans <= 100;
        EXPECT_EQ(image.isValid(), accepted);
        EXPECT_EQ(Lines(std::string("image was not found : ") + row.mName + " ("), accepted ? 0u : 1u);
        EXPECT_EQ(Lines("Image " + InTemp(row.mName) + " is refused: it is a damaged JPEG file: more than 100 scans"),
                  accepted ? 0u : 1u);
        if (!row.mSequential.empty())
        {
            WriteFile(InTemp("sequential.jpg"), row.mSequential);
            EXPECT_EQ(Pixels(image), Pixels(DecodeImageFile(InTemp("sequential.jpg"))));
        }
    }
}

// A JPEG is decoded when libjpeg decodes it, whatever its first segment:
// JFIF, Exif, Adobe or none (its tables first), Huffman or arithmetic coded,
// sequential or progressive; each gives the pixels of the same picture in
// the plain form.
TEST_F(DamagedImageTest, JpegsDecodeWhateverTheirFirstSegment)
{
    const std::string jfif = LibjpegEncoded(21, 13, false, {});
    // The JFIF segment (after the image start) replaced by an Exif one.
    const std::size_t jfifEnd = 4 + ((static_cast<unsigned char>(jfif[4]) << 8) | static_cast<unsigned char>(jfif[5]));
    const std::string exif = jfif.substr(0, 2) +
                             std::string("\xFF\xE1\x00\x0E"
                                         "Exif\0\0",
                                         10) +
                             std::string(6, '\0') + jfif.substr(jfifEnd);
    // JUCE's writer, its JFIF segment stripped.
    const std::size_t juceEnd =
        4 + ((static_cast<unsigned char>(GoodJpeg()[4]) << 8) | static_cast<unsigned char>(GoodJpeg()[5]));
    struct Case
    {
        const char* mName;
        std::string mBytes;
        // The marker of its first segment, and the file of the same picture
        // whose pixels JUCE's own loader gives.
        unsigned char mFirstMarker;
        std::string mPlain;
    };
    const Case cases[] = {
        {"jfif.jpg", jfif, 0xE0, jfif},
        {"tables-first.jpg", LibjpegEncoded(21, 13, false, {}, false, {false, false}), 0xDB, jfif},
        {"adobe.jpg", LibjpegEncoded(21, 13, false, {}, false, {false, false, true}), 0xEE, jfif},
        {"exif.jpg", exif, 0xE1, jfif},
        {"stripped.jpg", GoodJpeg().substr(0, 2) + GoodJpeg().substr(juceEnd), 0xDB, GoodJpeg()},
        {"arithmetic.jpg", LibjpegEncoded(21, 13, false, {}, false, {true}), 0xE0, jfif},
        {"arithmetic-progressive.jpg", LibjpegEncoded(21, 13, false, {}, true, {true, false}), 0xDB, jfif},
        {"restarts.jpg", LibjpegEncoded(21, 13, false, {}, false, {false, true, false, 1}), 0xE0, jfif},
        // Rows of one colour code to no bytes at all at the end of
        // arithmetic-coded data: libjpeg meets the end marker rows before the
        // last and gives the rest from zero data, as the format has it.
        {"arithmetic-flat-end.jpg", LibjpegEncoded(96, 96, false, {}, false, {true, true, false, 0, 16}), 0xE0,
         LibjpegEncoded(96, 96, false, {}, false, {false, true, false, 0, 16})},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        ASSERT_EQ(static_cast<unsigned char>(row.mBytes[3]), row.mFirstMarker);
        const juce::Image plain = juce::ImageFileFormat::loadFrom(row.mPlain.data(), row.mPlain.size());
        ASSERT_TRUE(plain.isValid());
        WriteFile(InTemp(row.mName), row.mBytes);
        int width = 0;
        int height = 0;
        EXPECT_TRUE(GetImageFileSize(InTemp(row.mName), width, height));
        EXPECT_EQ(juce::Rectangle<int>(width, height), plain.getBounds());
        Cache().ReloadImage(row.mName);
        const juce::Image& image = *Cache().FindImage(row.mName);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getBounds(), plain.getBounds());
        EXPECT_EQ(Pixels(image), Pixels(plain));
        EXPECT_NE(Cache().GetDrawable(row.mName), nullptr);
        EXPECT_EQ(Lines("Image " + InTemp(row.mName) + " is refused"), 0u);
        EXPECT_EQ(Lines(std::string("image was not found : ") + row.mName), 0u);
    }
}

// Every libjpeg warning that says coded data is missing or wrong ends the
// decode: libjpeg would fill what the file does not hold. The file is
// refused with a line naming it and libjpeg's text, and the cache's line.
TEST_F(DamagedImageTest, JpegsWhoseCodedDataIsMissingOrWrongAreRefusedWithTheirLine)
{
    const std::string arithmetic = LibjpegEncoded(32, 32, false, {}, false, {true});
    const std::string arithmeticProgressive = LibjpegEncoded(32, 32, false, {}, true, {true});
    const std::string huffman = LibjpegEncoded(32, 32, false, {});
    struct Case
    {
        const char* mName;
        std::string mBytes;
        int mWarning;
    };
    const Case cases[] = {
        {"arithmetic-cut.jpg", JpegCutInItsScans(arithmetic), JWRN_JPEG_EOF},
        {"arithmetic-progressive-cut.jpg", JpegCutInItsScans(arithmeticProgressive), JWRN_JPEG_EOF},
        {"bad-arithmetic-code.jpg", JpegDamagedToWarn(arithmetic, JWRN_ARITH_BAD_CODE), JWRN_ARITH_BAD_CODE},
        {"progressive-bad-arithmetic-code.jpg", JpegDamagedToWarn(arithmeticProgressive, JWRN_ARITH_BAD_CODE),
         JWRN_ARITH_BAD_CODE},
        {"bad-huffman-code.jpg", JpegDamagedToWarn(huffman, JWRN_HUFF_BAD_CODE), JWRN_HUFF_BAD_CODE},
        {"marker-in-data.jpg", JpegDamagedToWarn(huffman, JWRN_HIT_MARKER), JWRN_HIT_MARKER},
        {"lost-restart.jpg",
         JpegDamagedToWarn(LibjpegEncoded(32, 32, false, {}, false, {false, true, false, 1}), JWRN_MUST_RESYNC),
         JWRN_MUST_RESYNC},
        {"not-sequential.jpg", JpegDamagedToWarn(huffman, JWRN_NOT_SEQUENTIAL), JWRN_NOT_SEQUENTIAL},
        {"bogus-progression.jpg", JpegDamagedToWarn(LibjpegEncoded(32, 32, false, {}, true), JWRN_BOGUS_PROGRESSION),
         JWRN_BOGUS_PROGRESSION},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        const std::optional<std::vector<int>> warnings = LibjpegWarnings(row.mBytes);
        ASSERT_TRUE(warnings.has_value() && !warnings->empty());
        ASSERT_EQ(warnings->front(), row.mWarning);
        WriteFile(InTemp(row.mName), row.mBytes);
        Cache().ReloadImage(row.mName);
        EXPECT_FALSE(Cache().FindImage(row.mName)->isValid());
        EXPECT_EQ(Lines(std::string("image was not found : ") + row.mName + " ("), 1u);
        const std::string refusal = "Image " + InTemp(row.mName) +
                                    " is refused: it is a damaged JPEG file: " + LibjpegMessageStart(row.mWarning);
        EXPECT_EQ(Lines(refusal), 1u);
        EXPECT_EQ(Cache().GetDrawable(row.mName), nullptr);
        EXPECT_EQ(Lines(refusal), 2u);
    }
}

// Every skin image that is refused gives one line naming its file and why,
// wherever it is asked for: an image, a frame of a strip, a drawable.
TEST_F(DamagedImageTest, EveryRefusedImageGivesALineNamingItAndWhy)
{
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
                            "height=\"8\"/></svg>";
    const std::string gzipSvg = GzipSvgOfMebibytes(1);
    WritePng(InTemp("good.png"), 8, 8, juce::Colours::red);
    const std::string png = ReadFile(InTemp("good.png"));
    struct Case
    {
        const char* mName;
        std::string mBytes;
        // How its line says why.
        const char* mWhy;
        // Whether it is drawn as a drawable all the same (an SVG).
        bool mDrawable = false;
    };
    const Case cases[] = {
        {"icon.svgz", gzipSvg, "it is compressed"},
        {"gzip.png", gzipSvg, "it is compressed"},
        {"text.png", "a text, not an image, of more than 24 bytes", "it is no PNG, JPEG or GIF file"},
        {"svg-named.png", svg, "it is no PNG, JPEG or GIF file"},
        {"icon.svg", svg, "it is no PNG, JPEG or GIF file (an SVG is drawn as a drawable only)", true},
        {"frameless.jpg", std::string("\xFF\xD8\xFF\xFE\x00\x04xx\xFF\xD9", 10) + std::string(20, '\0'),
         "its JPEG segments end before its frame size"},
        {"huge.png", PngClaiming(png, 1000000, 1000000),
         "its header claims 1000000 x 1000000 pixels, beyond the 256 MiB"},
        {"cut.png", png.substr(0, png.size() / 2), "it is a damaged PNG file"},
        {"cut.gif", kOnePixelGif.substr(0, 30), "it is a damaged GIF file"},
        {"frame.jpg", JpegWithDamagedFrame(GoodJpeg()), "it is a damaged JPEG file: "},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.mName);
        WriteFile(InTemp(row.mName), row.mBytes);
        const std::string line = "Image " + InTemp(row.mName) + " is refused: " + row.mWhy;
        Cache().ReloadImage(row.mName);
        EXPECT_FALSE(Cache().FindImage(row.mName)->isValid());
        EXPECT_EQ(Lines(line), 1u);
        EXPECT_EQ(Cache().GetDrawable(row.mName) != nullptr, row.mDrawable);
        EXPECT_EQ(Lines(line), row.mDrawable ? 1u : 2u);
        // A strip of that name whose first frame is the file.
        const std::string frame = RemoveExtension(row.mName) + "1" + GetFileExtension(row.mName);
        WriteFile(InTemp(frame), row.mBytes);
        Cache().ReloadImageStrip(row.mName);
        EXPECT_FALSE(Cache().GetImageStrip(row.mName, 1).isValid());
        EXPECT_EQ(Lines("Image " + InTemp(frame) + " is refused: " + row.mWhy), 1u);
    }
}

// GIFs written by giflib give their first frame's colours, clear where the
// graphic control marks the transparent index.
TEST(GifDecoding, FramesGiveTheirColoursInEveryForm)
{
    const Quindel::Testing::TempFolder folder;
    const GifCase cases[] = {
        {"plain", 5, 3, false, -1, false},
        {"interlaced", 6, 19, true, -1, false},
        {"transparent", 7, 9, false, 4, false},
        {"local colours", 4, 4, false, -1, true},
        {"interlaced transparent", 3, 10, true, 0, true},
    };
    for (const GifCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        WriteFile(folder / "frame.gif", GifEncoded(test));
        const juce::Image image = DecodeImageFile(folder / "frame.gif");
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(test.mWidth, test.mHeight));
        EXPECT_EQ(image.hasAlphaChannel(), test.mTransparent >= 0);
        std::vector<juce::uint32> expected;
        for (int y = 0; y < test.mHeight; ++y)
            for (int x = 0; x < test.mWidth; ++x)
                expected.push_back(GifIndexAt(x, y) == test.mTransparent ? 0u : GifColour(GifIndexAt(x, y)).getARGB());
        EXPECT_EQ(Pixels(image), expected);
    }
}

// A file changed in place is decoded again, never taken from the cache below.
TEST_F(DamagedImageTest, AFileDamagedInPlaceIsNotTakenFromTheCache)
{
    WriteFile(InTemp("changing.png"), GoodPng());
    Cache().ReloadImage("changing.png");
    ASSERT_TRUE(Cache().FindImage("changing.png")->isValid());
    WriteFile(InTemp("changing.png"), PngEndingIn(GoodPng(), ""));
    Cache().ReloadImage("changing.png");
    EXPECT_FALSE(Cache().FindImage("changing.png")->isValid());
}

// Fixed-seed mutations of good and damaged files of each kind: no crash and
// no read or write outside a buffer (the sanitizer build checks); what
// decodes has a size within the bound.
TEST(ImageDecodingFuzz, MutatedFilesDecodeSafely)
{
    const Quindel::Testing::TempFolder folder;
    const std::string seeds[] = {GoodPng(),
                                 PngEndingIn(GoodPng(), PngChunk("QBAD", "x") + PngChunk("IEND", "")),
                                 LibpngEncoded(PNG_FORMAT_GRAY, 5, 4),
                                 GoodJpeg(),
                                 JpegWithDamagedFrame(GoodJpeg()),
                                 LibjpegEncoded(21, 13, false, {}, true),
                                 kOnePixelGif,
                                 GifEncoded({"interlaced", 6, 9, true, 2, false}),
                                 LibjpegEncoded(21, 13, false, {}, false, {true, false, false, 2}),
                                 LibjpegEncoded(21, 13, false, {}, true, {true, false, true})};
    std::mt19937 random(20261217u);
    int decoded = 0;
    for (const std::string& seed : seeds)
    {
        for (int round = 0; round < 300; ++round)
        {
            const std::string bytes = Mutated(seed, random);
            WriteFile(folder / "mutated.img", bytes);
            const juce::Image image = DecodeImageFile(folder / "mutated.img");
            if (image.isValid())
            {
                ++decoded;
                EXPECT_LE(std::int64_t{image.getWidth()} * image.getHeight() * 4, kMaxImagePixelBytes);
            }
        }
    }
    EXPECT_GT(decoded, 0) << "the mutations left some files decodable";
}

// Fixed-seed mutations of SVGs, drawn and embedding each kind of image: no
// crash and no read or write outside a buffer in the drawable (the sanitizer
// build checks); what librsvg takes is drawn.
TEST(SvgImageFuzz, MutatedSvgsReadAndDrawSafely)
{
    const std::string seeds[] = {
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 40 20\">"
        "<g transform=\"rotate(10)\"><rect x=\"2\" y=\"3\" width=\"30\" height=\"12\" fill=\"#3060c0\"/>"
        "<path d=\"M4 4 C10 0 20 20 30 4 Q 35 10 38 18 z\" stroke=\"black\" stroke-width=\"2\"/></g></svg>",
        SvgEmbedding("image/png", GoodPng()), SvgEmbedding("image/jpeg", GoodJpeg()),
        SvgEmbedding("image/gif", kOnePixelGif),
        // What the screening reads: a style sheet's rules, styles and
        // references of every kind (not entities: libxml2 leaks each value
        // that librsvg declares).
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" height=\"10\">"
        "<style>.a{fill:url(#p)} rect, .b{marker-mid:url(#m)}</style><pattern id=\"p\" width=\"4\" height=\"4\">"
        "<rect width=\"2\" height=\"2\" fill=\"red\"/></pattern><marker id=\"m\"><circle r=\"1\"/></marker>"
        "<g class=\"a b\" style=\"stroke:url(#p);clip-path:url( '#c' )\"><use xlink:href=\"#r\"/>"
        "<path d=\"M0 0 L10 5 L20 0\" stroke=\"black\"/></g><clipPath id=\"c\"><rect id=\"r\" width=\"20\" "
        "height=\"10\"/></clipPath></svg>"};
    std::mt19937 random(20261217u);
    int drawn = 0;
    for (const std::string& seed : seeds)
    {
        for (int round = 0; round < 200; ++round)
        {
            const std::string bytes = Mutated(seed, random);
            if (const std::unique_ptr<SvgImageDrawable> drawable = SvgImageDrawable::FromBytes(bytes, "mutated.svg"))
            {
                ++drawn;
                DrawAtTwoSizes(*drawable);
            }
        }
    }
    EXPECT_GT(drawn, 0) << "the mutations left some files readable";
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
