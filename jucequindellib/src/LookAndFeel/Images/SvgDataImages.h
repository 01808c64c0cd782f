#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quindel::JuceQuindelLib
{
// The address an href holds as a URL reader takes it: tabs and line breaks
// dropped wherever they are, spaces and control characters trimmed at both
// ends.
std::string NormalisedSvgUrl(std::string_view href);

// Whether the normalised address is a data: URL (any case).
bool IsSvgDataUrl(std::string_view url);

// The bytes a data: URL holds (percent escapes resolved, then base64 decoded
// when its header says so, up to any fragment); nothing when it has no
// comma or its base64 is damaged.
std::optional<std::string> DecodeSvgDataUrl(std::string_view url);

// The type a data: URL is labelled with, as printable text for a line.
std::string SvgDataUrlLabel(std::string_view url);

// The scan markers of a JPEG (0xFF 0xDA): every scan starts with one, and
// in the data between them each 0xFF byte is followed by a zero; a marker
// inside another segment is counted too, which only ever counts more.
std::size_t CountJpegScanMarkers(const std::string& jpeg);

// Why the bytes are no image an SVG skin image may embed, or empty when they
// are one: a PNG, JPEG or GIF, told by its bytes as skin bitmaps are, and a
// JPEG of no more scans than a skin JPEG may have.
std::string SvgDataImageRefusal(const std::string& bytes);

// The data: URL that librsvg is handed for an embedded image: its type told
// by the bytes, which are given whole in plain base64.
std::string CanonicalSvgDataUrl(const std::string& bytes);
} // namespace Quindel::JuceQuindelLib
