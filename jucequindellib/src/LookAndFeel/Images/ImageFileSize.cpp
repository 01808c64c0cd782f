// Image sizes read from file headers. The bytes come from outside files:
// every read is checked against the bytes the stream holds.
#include "LookAndFeel/Images/ImageFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kSegmentWindow = 12;

using Bytes = const unsigned char*;

std::uint32_t BigEndian32(Bytes at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

std::uint16_t BigEndian16(Bytes at)
{
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

std::uint16_t LittleEndian16(Bytes at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

bool Matches(Bytes at, const char* text)
{
    return std::memcmp(at, text, std::strlen(text)) == 0;
}

// Reads count bytes at offset; false when the stream holds fewer.
bool ReadAt(std::istream& stream, std::uint64_t offset, unsigned char* out, std::size_t count)
{
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(offset));
    stream.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return stream.gcount() == static_cast<std::streamsize>(count);
}

bool StoreSize(std::uint32_t w, std::uint32_t h, int& width, int& height)
{
    constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (w > kLargest || h > kLargest)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool IsStartOfFrame(unsigned char marker)
{
    return (marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC9 && marker <= 0xCB);
}

// Markers that stand alone, without a length: restarts and TEM.
bool IsJpegStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the segments from the first one at offset 2 to a start-of-frame
// segment, which holds the height and width. The first segment may be any:
// JFIF, Exif, Adobe or none (a file may start with its tables), as libjpeg
// reads them. Fill bytes (0xFF) before a marker are skipped as libjpeg skips
// them; a scan, an image end or a second image start before the frame ends
// the walk, as it ends libjpeg's read.
bool ReadJpegSize(std::istream& stream, Bytes header, int& width, int& height)
{
    std::array<unsigned char, kSegmentWindow> segment{};
    std::memcpy(segment.data(), header + 2, kSegmentWindow);
    std::uint64_t offset = 2;
    while (!IsStartOfFrame(segment[1]))
    {
        if (segment[1] == 0xD8 || segment[1] == 0xD9 || segment[1] == 0xDA)
            return false;
        if (segment[1] == 0xFF)
            offset += static_cast<std::uint64_t>(
                std::find_if(segment.begin() + 1, segment.end(), [](unsigned char byte) { return byte != 0xFF; }) -
                segment.begin() - 1);
        else if (IsJpegStandaloneMarker(segment[1]))
            offset += 2;
        else
            offset += BigEndian16(&segment[2]) + 2u;
        if (!ReadAt(stream, offset, segment.data(), kSegmentWindow) || segment[0] != 0xFF)
            return false;
    }
    return StoreSize(BigEndian16(&segment[7]), BigEndian16(&segment[5]), width, height);
}
} // namespace

bool GetImageStreamSize(std::istream& stream, int& width, int& height)
{
    std::array<unsigned char, kHeaderSize> header{};
    if (!ReadAt(stream, 0, header.data(), kHeaderSize))
        return false;
    const Bytes bytes = header.data();
    if (Matches(bytes, "\x89PNG\r\n\x1a\n") && Matches(bytes + 12, "IHDR"))
        return StoreSize(BigEndian32(bytes + 16), BigEndian32(bytes + 20), width, height);
    if (Matches(bytes, "GIF"))
        return StoreSize(LittleEndian16(bytes + 6), LittleEndian16(bytes + 8), width, height);
    if (Matches(bytes, "\xFF\xD8\xFF"))
        return ReadJpegSize(stream, bytes, width, height);
    return false;
}

bool GetImageFileSize(const std::string& path, int& width, int& height)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    return GetImageStreamSize(file, width, height);
}
} // namespace Quindel::JuceQuindelLib
