/*
 * Reads Boost text archives with a string load that grows its buffer block by block as the
 * characters arrive. Boost's dispatch reaches that load through the friends declared in the
 * header. The explicit instantiations supply the Boost template members for this archive type,
 * whose definitions are in the .ipp files included here.
 */
#include "Preset/BoundedTextIArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

#include <algorithm>
#include <cstddef>

namespace boost::archive
{
template class basic_text_iarchive<Quindel::JuceQuindelLib::BoundedTextIArchive>;
template class text_iarchive_impl<Quindel::JuceQuindelLib::BoundedTextIArchive>;
template class detail::archive_serializer_map<Quindel::JuceQuindelLib::BoundedTextIArchive>;
} // namespace boost::archive

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr std::size_t kReadBlock = 64 * 1024;
}

BoundedTextIArchive::BoundedTextIArchive(std::istream& stream)
    : boost::archive::text_iarchive_impl<BoundedTextIArchive>(stream, 0)
{
    // The base constructor does not read the archive's header; init checks the signature and takes
    // the library version, which the vector load asks for.
    init();
}

void BoundedTextIArchive::load(std::string& text)
{
    std::size_t size = 0;
    load(size);
    // the blank between the length and the characters
    is.get();
    text.clear();
    // A size of 150000 is read as 65536, 65536 and 18928 characters. If the stream ends within the
    // second block, the text has grown to 131072 characters when the exception is thrown. A size
    // of 0 reads nothing.
    while (text.size() < size)
    {
        const std::size_t start = text.size();
        const std::size_t block = std::min(kReadBlock, size - start);
        text.resize(start + block);
        is.read(&text[start], static_cast<std::streamsize>(block));
        if (static_cast<std::size_t>(is.gcount()) != block)
            boost::serialization::throw_exception(
                boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
    }
}
} // namespace Quindel::JuceQuindelLib
