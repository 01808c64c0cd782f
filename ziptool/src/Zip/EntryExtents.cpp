/*
 * Keeps claimed byte ranges disjoint in a map ordered by start, and throws on the first range that
 * overlaps one already there.
 */
#include "Zip/EntryExtents.h"

#include "Zip/ZipError.h"

#include <iterator>

namespace Quindel::zip
{
void EntryExtents::Claim(std::uint64_t start, std::uint64_t end, const std::string& name)
{
    // As the stored ranges are disjoint, only the two neighbours of start can overlap. After [0,
    // 45), a claim from 45 passes, while one from 40 or from 0 throws.
    auto next = mClaimed.lower_bound(start);
    auto overlapped = mClaimed.end();
    if (next != mClaimed.end() && next->first < end)
        overlapped = next;
    else if (next != mClaimed.begin() && std::prev(next)->second.mEnd > start)
        overlapped = std::prev(next);
    if (overlapped != mClaimed.end())
        ThrowZipError("incorrect file format, the entry " + name + " at position " + std::to_string(start) +
                          " overlaps the entry " + overlapped->second.mName + " at position " +
                          std::to_string(overlapped->first),
                      __FILE__, __LINE__);
    mClaimed.emplace(start, Extent{end, name});
}
} // namespace Quindel::zip
