#pragma once

#include "LookAndFeel/Images/ImageFiles.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The decoders behind DecodeImageFile, one per system library. Each reads the
// open file from its start, ends the decode at the library's first error and
// then gives a null image; the size each library reads is checked with
// IsWithinPixelBound before any pixel buffer is made. A JPEG of more than
// kMaxJpegScans scans, or whose coded data is missing or wrong by any of
// libjpeg's warnings, is refused like a damaged one, why set to libjpeg's
// own text or what else the file holds that no image may ("more than 100
// scans").
juce::Image DecodePngFile(std::FILE* file);
juce::Image DecodeJpegFile(std::FILE* file, std::string& why);
juce::Image DecodeGifFile(std::FILE* file);

// Why the file may not be decoded as a bitmap, told by its first bytes and
// its header (it cannot be opened, is compressed, is no PNG, JPEG or GIF, or
// claims a size beyond the pixel bound), or empty when it may.
std::string GetImageFileHeaderRefusal(const std::string& path);

// One row of 8-bit red, green, blue (and alpha when bytesPerPixel is 4)
// samples written into row y of an image's pixels, as MakeImageFromSamples
// writes them.
void PutImageSampleRow(const juce::Image::BitmapData& pixels, int y, const unsigned char* samples, int bytesPerPixel,
                       bool withAlpha);

// libjpeg's own progressive script (jpeg_simple_progression) writes 10 scans
// for a colour picture and 6 for a grey one; this leaves tenfold room for
// encoders that split the bands or the bits further. Beyond it a file only
// repeats or slices scans to multiply the decoding time.
inline constexpr int kMaxJpegScans = 100;

// An image of rows of 8-bit red, green, blue (and alpha when bytesPerPixel is
// 4) samples: ARGB with premultiplied alpha when withAlpha, else RGB.
juce::Image MakeImageFromSamples(const unsigned char* samples, int width, int height, int bytesPerPixel,
                                 bool withAlpha);
} // namespace Quindel::JuceQuindelLib
