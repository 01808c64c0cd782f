/*
 * Builds an archive in memory, one stored file at a time. AddFile checks the name and limits,
 * reads the stream, computes the CRC and time stamp, then works out where the local header will
 * go. File contents live in mFiles under their names, while mEntries holds the directory fields in
 * archive order; offsets are derived by looking up each entry's data by name. Refusals are logged
 * and reported as false rather than thrown.
 */
#include "Zip/ZipFile.h"

#include "Log/CLog.h"
#include "Zip/Crc32.h"
#include "Zip/ZipFormat.h"

#include <istream>
#include <utility>

namespace Quindel::zip
{
namespace
{
constexpr const char* kAddFilePlace = "Quindel::zip::ZipFile::AddFile";

CLog& Log()
{
    return *CSingleton<CLog>::GetInstance();
}

// Returns false after logging, so AddFile can refuse with a single return statement.
bool RefuseTooLarge(const std::string& name, const std::string& reason)
{
    Log().LogWarning("common", "This file ", name, " does not fit in a zip archive: ", reason);
    return false;
}

// The stream's size from its end position; empty when it cannot be measured.
std::optional<std::uint64_t> MeasureStream(std::istream& stream)
{
    stream.seekg(0, std::ios::end);
    const std::streamoff end = stream.tellg();
    if (!stream || end < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(end);
}

// The first size bytes from position 0; empty when fewer can be read.
std::optional<std::string> ReadFromStart(std::istream& stream, std::uint64_t size)
{
    // Rewinds first, because measuring left the stream at its end.
    stream.seekg(0);
    std::string data(static_cast<std::size_t>(size), '\0');
    stream.read(data.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uint64_t>(stream.gcount()) != size)
        return std::nullopt;
    return data;
}
} // namespace

ZipFile::ZipFile(std::istream& input)
{
    Load(input);
}

bool ZipFile::AddFile(const std::string& name, std::istream& stream, const LocalClock& clock)
{
    // Names are the key that joins an entry to its data, so a second file of the same name is
    // refused and the first stays untouched.
    if (mFiles.count(name) != 0)
    {
        Log().LogWarning("common", "This file ", name, " is already in the ZipFile");
        return false;
    }
    if (mEntries.size() >= kMaxEntries)
        return RefuseTooLarge(name, "the archive already holds " + std::to_string(kMaxEntries) + " entries");
    // A name of exactly the maximum length is still accepted.
    if (name.size() > kMaxFieldLength)
        return RefuseTooLarge(name, "its name is longer than " + std::to_string(kMaxFieldLength) + " bytes");
    const std::optional<std::uint64_t> size = MeasureStream(stream);
    // Checked before reading, so an oversized stream is refused without allocating a buffer for
    // it.
    if (size && *size > kMaxOffset)
        return RefuseTooLarge(name, "it is larger than " + std::to_string(kMaxOffset) + " bytes");
    std::optional<std::string> data = size ? ReadFromStart(stream, *size) : std::nullopt;
    if (!data)
    {
        Log().LogWarning("common", "This file ", name, " cannot be read from its stream");
        return false;
    }

    // The compression method stays 0, which means stored in the zip format; that is why both sizes
    // are the same.
    DirectoryEntry entry;
    entry.mCrc32 = ComputeCrc32(*data);
    entry.mCompressedSize = static_cast<std::uint32_t>(*size);
    entry.mUncompressedSize = entry.mCompressedSize;
    entry.mFileName = name;
    mFiles.emplace(name, std::move(*data));

    const std::optional<std::tm> now = clock();
    if (!now)
    {
        Log().LogError("internal", "error retrieving localtime ", GetSourceFileName(__FILE__), ":", __LINE__, " [ ",
                       kAddFilePlace, " ] ");
        return false;
    }
    const DosStamp stamp = ToDosStamp(*now);
    entry.mLastModificationTime = stamp.mTime;
    entry.mLastModificationDate = stamp.mDate;

    // Must run before the new entry is appended, since it sums whatever mEntries holds and would
    // otherwise count the new file too.
    const std::optional<std::uint64_t> offset = NextLocalHeaderOffset();
    if (!offset)
        return false;
    if (!FitsInFormat(entry, *offset))
    {
        // The data went into the map earlier, so it is taken out again; otherwise the name would
        // count as taken.
        mFiles.erase(name);
        return RefuseTooLarge(name, "the archive would grow beyond " + std::to_string(kMaxOffset) + " bytes");
    }
    entry.mLocalHeaderOffset = static_cast<std::uint32_t>(*offset);
    mEntries.push_back(entry);
    return true;
}

std::optional<std::uint64_t> ZipFile::NextLocalHeaderOffset() const
{
    // The first entry goes at 0. After a 10-byte file named a.txt, the next header goes at 30 + 5
    // + 10 = 45. The sum is kept in 64 bits so that FitsInFormat can compare it with the limit
    // before it is narrowed.
    std::uint64_t offset = 0;
    for (const DirectoryEntry& entry : mEntries)
    {
        const auto data = mFiles.find(entry.mFileName);
        if (data == mFiles.end())
        {
            Log().LogWarning("common", "This file ", entry.mFileName,
                             " is in the directories entry but not in the data map");
            // Without the data its length is unknown, so no later offset can be computed and
            // AddFile gives up.
            return std::nullopt;
        }
        offset += kLocalHeaderSize + entry.mFileName.size() + data->second.size();
    }
    return offset;
}

bool ZipFile::FitsInFormat(const DirectoryEntry& entry, std::uint64_t offset) const
{
    // The central directory starts after the new entry's data, and its size
    // and offset are 32-bit fields of the end record.
    const std::uint64_t centralStart = offset + kLocalHeaderSize + entry.mFileName.size() + entry.mCompressedSize;
    // The new entry isn't in mEntries yet, so it is counted here; AddFile leaves its extra field
    // and comment empty. Entries loaded from an archive may have both, so the loop adds them.
    std::uint64_t centralSize = kCentralHeaderSize + entry.mFileName.size();
    for (const DirectoryEntry& present : mEntries)
        centralSize +=
            kCentralHeaderSize + present.mFileName.size() + present.mExtraField.size() + present.mFileComment.size();
    return centralStart <= kMaxOffset && centralSize <= kMaxOffset;
}
} // namespace Quindel::zip
