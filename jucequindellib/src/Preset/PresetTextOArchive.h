#pragma once

#include <boost/archive/text_oarchive.hpp>

#include <ostream>

namespace Quindel::JuceQuindelLib
{
// Boost's text archive writer with one difference: a finite float is
// formatted without the stream's locale machinery. The text is the same,
// character for character: scientific notation with nine digits after the
// point, as Boost writes it.
class PresetTextOArchive : public boost::archive::text_oarchive_impl<PresetTextOArchive>
{
public:
    // Writes no header: the preset files carry their own.
    explicit PresetTextOArchive(std::ostream& stream);

private:
    friend class boost::archive::detail::interface_oarchive<PresetTextOArchive>;
    friend class boost::archive::detail::common_oarchive<PresetTextOArchive>;
    friend class boost::archive::basic_text_oarchive<PresetTextOArchive>;
    friend class boost::archive::save_access;

    using boost::archive::text_oarchive_impl<PresetTextOArchive>::save;
    void save(float value);
};
} // namespace Quindel::JuceQuindelLib
