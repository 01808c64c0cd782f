/*
 * Writes preset values as Boost text, with finite floats going through std::to_chars and straight
 * to the stream.
 */
#include "Preset/PresetTextOArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_oarchive.ipp>
#include <boost/archive/impl/text_oarchive_impl.ipp>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>

namespace boost::archive
{
// Boost's library holds these template bodies for its own archive classes only, so a derived
// writer must instantiate them itself from the .ipp files above, or linking fails.
template class basic_text_oarchive<Quindel::JuceQuindelLib::PresetTextOArchive>;
template class text_oarchive_impl<Quindel::JuceQuindelLib::PresetTextOArchive>;
template class detail::archive_serializer_map<Quindel::JuceQuindelLib::PresetTextOArchive>;
} // namespace boost::archive

namespace Quindel::JuceQuindelLib
{
namespace
{
// The digits after the point that Boost gives a float.
constexpr int kPresetTextOArchiveDigits = std::numeric_limits<float>::max_digits10;
} // namespace

PresetTextOArchive::PresetTextOArchive(std::ostream& stream)
    : boost::archive::text_oarchive_impl<PresetTextOArchive>(stream, boost::archive::no_header)
{
}

void PresetTextOArchive::save(const float value)
{
    // Writes the separator due before this value, so it must come before either way of formatting.
    newtoken();
    if (os.fail())
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error));
    // What is not finite keeps the stream's own spelling.
    if (!std::isfinite(value))
    {
        os << std::setprecision(kPresetTextOArchiveDigits) << std::scientific << value;
        return;
    }
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kPresetTextOArchiveDigits);
    // std::to_chars adds no terminating zero, so the length comes from end.ptr: 1.5 is written as
    // the 15 characters "1.500000000e+00".
    os.write(text, end.ptr - text);
}
} // namespace Quindel::JuceQuindelLib
