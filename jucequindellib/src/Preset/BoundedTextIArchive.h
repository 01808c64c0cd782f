#pragma once

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>

#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Boost's text archive reader with one difference: no length read from the
// stream is trusted beyond the bytes that really follow. A string is read in
// blocks and a vector grows element by element, so a crafted count or length
// ends in an archive_exception instead of a huge allocation; what an intact
// archive yields is unchanged.
class BoundedTextIArchive : public boost::archive::text_iarchive_impl<BoundedTextIArchive>
{
public:
    explicit BoundedTextIArchive(std::istream& stream);

private:
    friend class boost::archive::detail::interface_iarchive<BoundedTextIArchive>;
    friend class boost::archive::detail::common_iarchive<BoundedTextIArchive>;
    friend class boost::archive::basic_text_iarchive<BoundedTextIArchive>;
    friend class boost::archive::load_access;

    using boost::archive::text_iarchive_impl<BoundedTextIArchive>::load;
    void load(std::string& text);
};

// Boost's vector loading reserves the count read from the stream before any
// element; this one appends the elements as they are read.
template <class T, class Allocator>
void load(BoundedTextIArchive& archive, std::vector<T, Allocator>& items, const unsigned int)
{
    boost::serialization::collection_size_type count;
    archive >> boost::serialization::make_nvp("count", count);
    if (boost::serialization::library_version_type(3) < archive.get_library_version())
    {
        boost::serialization::item_version_type itemVersion(0);
        archive >> boost::serialization::make_nvp("item_version", itemVersion);
    }
    items.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        T item;
        archive >> boost::serialization::make_nvp("item", item);
        items.push_back(std::move(item));
        archive.reset_object_address(&items.back(), &item);
    }
}
} // namespace Quindel::JuceQuindelLib
