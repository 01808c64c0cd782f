#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Quindel::zip
{
// The byte ranges of an archive that its entries (local header and data)
// take. Entries of a sound archive never share a byte: a range that overlaps
// one already claimed throws, so that headers nested in another entry's data
// cannot make the reader hold the archive many times over.
class EntryExtents
{
public:
    // Claims [start, end), never empty (a local header alone is 30 bytes),
    // for the entry of that name.
    void Claim(std::uint64_t start, std::uint64_t end, const std::string& name);

private:
    struct Extent
    {
        std::uint64_t mEnd;
        std::string mName;
    };
    // By start.
    std::map<std::uint64_t, Extent> mClaimed;
};
} // namespace Quindel::zip
