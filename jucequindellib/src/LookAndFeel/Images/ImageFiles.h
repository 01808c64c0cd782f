#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <istream>
#include <string>

namespace Quindel::JuceQuindelLib
{
// True for a non-empty path whose extension is exactly ".svg".
bool IsSvgFile(const std::string& path);

// True when no pixel has any opacity; an empty image counts as transparent.
bool IsImageTransparent(const juce::Image& image);

// The text from the last "." on, dot included, when that dot lies in the last
// path element; otherwise empty. The counterpart of RemoveExtension.
std::string GetFileExtension(const std::string& path);

// Reads a PNG, GIF or JPEG file's size from its header without decoding it.
// False for a file that cannot be opened, is shorter than 24 bytes, has no
// known header or, for JPEG, ends before its start-of-frame segment (a JPEG's
// first segment may be any).
bool GetImageFileSize(const std::string& path, int& width, int& height);

// GetImageFileSize over the bytes of a stream; nothing is read beyond its end.
bool GetImageStreamSize(std::istream& stream, int& width, int& height);

// The most pixel memory (4 bytes a pixel) that an image file may ask for.
constexpr std::int64_t kMaxImagePixelBytes = std::int64_t{256} * 1024 * 1024;

// True for a size of at least one pixel whose 4-byte pixels fit in
// kMaxImagePixelBytes.
bool IsWithinPixelBound(std::uint64_t width, std::uint64_t height);

// Whether the file may be decoded: a PNG, GIF or JPEG whose header gives a
// size within kMaxImagePixelBytes, or else a file named as an SVG (its
// content is librsvg's to read or refuse). Anything else is refused.
bool IsDecodableImageFile(const std::string& path);

// The pixels of a PNG, GIF (its first frame) or JPEG file, decoded with the
// system's libraries, never JUCE's: a null image for any other file
// (compressed data such as a ".svgz" among them), one whose size is beyond
// kMaxImagePixelBytes, or a damaged one, with a line "Image <path> is
// refused: <why>".
juce::Image DecodeImageFile(const std::string& path);
} // namespace Quindel::JuceQuindelLib
