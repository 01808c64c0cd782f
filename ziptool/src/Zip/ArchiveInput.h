#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace Quindel::zip
{
// Reads the little-endian fields of an archive from a seekable stream and
// never past its end: the archive comes from outside, so a read or seek that
// would leave the data throws CException naming what was being read, before
// anything is allocated for it.
class ArchiveInput
{
public:
    // Measures the stream; one that cannot be measured throws.
    explicit ArchiveInput(std::istream& stream);

    std::uint64_t Size() const { return mSize; }
    std::uint64_t Position() const { return mPosition; }

    void Seek(std::uint64_t position, const char* what);
    void Skip(std::uint64_t count, const char* what);
    std::uint16_t Read16(const char* what);
    std::uint32_t Read32(const char* what);
    std::string ReadBytes(std::uint64_t count, const char* what);

private:
    // Throws unless count bytes follow the current position.
    void Require(std::uint64_t count, const char* what) const;
    void ReadExactly(char* target, std::uint64_t count, const char* what);

    std::istream& mStream;
    std::uint64_t mSize = 0;
    std::uint64_t mPosition = 0;
};
} // namespace Quindel::zip
