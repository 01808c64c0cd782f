/*
 * Lists the entries of a folder by a rule passed in, sorts them, and works out the index a step
 * leads to. The sorting gives repeated listings of an unchanged folder the same order, which
 * stepping by index relies on.
 */
#include "widgets/text/FolderSteps.h"

#include <boost/filesystem.hpp>

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
namespace fs = boost::filesystem;

bool Qualifies(const fs::path& entry, int mode, const std::string& wildcard)
{
    // This overload throws on a file-system error, which ListEntries catches, so one unreadable
    // entry ends the listing.
    const bool isFolder = fs::is_directory(entry);
    if (mode == kNavigateFolders)
        return isFolder;
    // A plain, case-sensitive substring search, not pattern matching: "*.wav;*.aif" takes "a.wav"
    // but not "a.WAV".
    return !isFolder && wildcard.find(entry.extension().string()) != std::string::npos;
}

// The entries the predicate keeps, sorted by name in byte order.
template <typename Keep>
FolderEntries ListEntries(const std::string& folder, Keep keep)
{
    FolderEntries entries;
    try
    {
        for (fs::directory_iterator entry(folder), end; entry != end; ++entry)
            if (keep(entry->path()))
                entries.mPaths.push_back(entry->path().string());
    }
    catch (const fs::filesystem_error&)
    {
        entries.mFailed = true;
    }
    // std::string compares as unsigned bytes.
    std::sort(entries.mPaths.begin(), entries.mPaths.end());
    return entries;
}
} // namespace

FolderEntries ListSteppableEntries(const std::string& folder, int mode, const std::string& wildcard)
{
    if (mode != kNavigateFiles && mode != kNavigateFolders)
        return {};
    return ListEntries(folder, [&](const fs::path& entry) { return Qualifies(entry, mode, wildcard); });
}

FolderEntries ListFolderFiles(const std::string& folder)
{
    return ListEntries(folder, [](const fs::path& entry) { return !fs::is_directory(entry); });
}

// The count must not be zero, as it is the divisor.
std::size_t WrappedStep(int current, int delta, std::size_t count)
{
    const long long size = static_cast<long long>(count);
    // Adding in long long keeps a large delta from overflowing int.
    long long index = static_cast<long long>(delta) + current;
    index %= size;
    // The remainder takes the sign of the dividend: from entry 0 of 5, a step of -1 gives -1, and
    // adding 5 leads to the last entry, 4.
    if (index < 0)
        index += size;
    return static_cast<std::size_t>(index);
}
} // namespace Quindel::JuceQuindelLib
