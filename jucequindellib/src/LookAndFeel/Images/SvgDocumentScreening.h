#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The most elements an SVG skin image may make librsvg draw, its references
// expanded: far beyond any skin picture, a fraction of a second of drawing.
inline constexpr std::uint64_t kMaxSvgExpandedElements = 10000;

// The bytes of an SVG skin image that librsvg may read, read once before it:
// nothing, with a line naming source and why, for a document that is
// compressed or not well-formed, is nested deeper than 256 levels, is not in UTF-8 or an 8-bit
// encoding, declares external or markup entities or attribute defaults,
// holds a style sheet instruction (xml-stylesheet), names a data: URL or a
// CSS escape in its styles, or whose elements and
// references expand to more than kMaxSvgExpandedElements. Otherwise the
// bytes, where an href holding a data: URL is left out (emptied, with a
// line) unless it is an image's and holds a PNG, JPEG or GIF that a skin
// image may be (the bytes tell, not the label), whose URL is then given in
// plain form. Every href is judged on its text with character references
// and entities decoded, as librsvg reads it. References to other files stay
// as they are: librsvg, given no base file, loads none.
std::optional<std::string> ScreenSvgDocument(const std::string& bytes, const std::string& source);
} // namespace Quindel::JuceQuindelLib
