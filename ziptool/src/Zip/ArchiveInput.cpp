/*
 * Gives bounds-checked, little-endian access to a seekable stream. The constructor measures the
 * stream once, and later checks compare against that size. Read16, Read32 and ReadBytes go through
 * ReadExactly, while Skip goes through Seek; both paths keep mPosition in step with the stream, so
 * nothing else may move the stream meanwhile. The invariant is that mPosition never exceeds mSize.
 * The stream is held by reference and must outlive this object.
 */
#include "Zip/ArchiveInput.h"

#include "Zip/ZipError.h"

#include <array>

namespace Quindel::zip
{
namespace
{
std::string TruncatedText(const char* what, std::uint64_t count, std::uint64_t position, std::uint64_t size)
{
    return std::string("incorrect file format, zip file truncated: ") + what + " needs " + std::to_string(count) +
           " bytes at position " + std::to_string(position) + " of " + std::to_string(size);
}
} // namespace

ArchiveInput::ArchiveInput(std::istream& stream) : mStream(stream)
{
    // Old error flags would make the seek or tellg fail, so they are dropped before measuring.
    mStream.clear();
    mStream.seekg(0, std::ios::end);
    const std::streamoff end = mStream.tellg();
    if (!mStream || end < 0)
        ThrowZipError("the zip stream cannot be read", __FILE__, __LINE__);
    mSize = static_cast<std::uint64_t>(end);
    Seek(0, "the start of the archive");
}

void ArchiveInput::Seek(std::uint64_t position, const char* what)
{
    // A position equal to the size is accepted: it is the end of the data, from which only zero
    // bytes can be read.
    if (position > mSize)
        ThrowZipError(std::string("incorrect file format, ") + what + " at position " + std::to_string(position) +
                          " lies beyond the " + std::to_string(mSize) + " bytes of the zip file",
                      __FILE__, __LINE__);
    mStream.clear();
    mStream.seekg(static_cast<std::streamoff>(position));
    if (!mStream)
        ThrowZipError(std::string("the zip stream cannot seek to ") + what, __FILE__, __LINE__);
    mPosition = position;
}

void ArchiveInput::Skip(std::uint64_t count, const char* what)
{
    // Checking first means the sum below can't wrap, and a skip too long is reported as truncation
    // with the count needed.
    Require(count, what);
    Seek(mPosition + count, what);
}

std::uint16_t ArchiveInput::Read16(const char* what)
{
    std::array<char, 2> bytes{};
    ReadExactly(bytes.data(), bytes.size(), what);
    // Going through unsigned char stops bytes from 0x80 up being sign-extended; bytes 34 12 give
    // 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
}

std::uint32_t ArchiveInput::Read32(const char* what)
{
    std::array<char, 4> bytes{};
    ReadExactly(bytes.data(), bytes.size(), what);
    // Starts from the last byte, the most significant, so 01 02 03 04 gives 0x04030201.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::string ArchiveInput::ReadBytes(std::uint64_t count, const char* what)
{
    // Must precede the allocation, since count may come straight from a length field in the
    // archive.
    Require(count, what);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    ReadExactly(bytes.data(), count, what);
    return bytes;
}

void ArchiveInput::Require(std::uint64_t count, const char* what) const
{
    // Subtracting is exact because mPosition <= mSize, whereas mPosition + count could wrap for a
    // huge count. With size 100 and position 90, a count of 10 passes and 11 throws.
    if (count > mSize - mPosition)
        ThrowZipError(TruncatedText(what, count, mPosition, mSize), __FILE__, __LINE__);
}

void ArchiveInput::ReadExactly(char* target, std::uint64_t count, const char* what)
{
    Require(count, what);
    mStream.read(target, static_cast<std::streamsize>(count));
    // The stream may deliver less than was measured; mPosition then stays where it was.
    if (static_cast<std::uint64_t>(mStream.gcount()) != count)
        ThrowZipError(TruncatedText(what, count, mPosition, mSize), __FILE__, __LINE__);
    mPosition += count;
}
} // namespace Quindel::zip
