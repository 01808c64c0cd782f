#pragma once

#include "Zip/DosTime.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quindel::zip
{
class ArchiveInput;
class EntryExtents;

// Several named files packed in one zip archive. Every file is held whole in
// memory and stored without compression, on one disk; reading checks every
// local header against the central directory.
class ZipFile
{
public:
    // The fields of one central directory header. The lengths of the name,
    // extra field and comment are those of the three strings.
    struct DirectoryEntry
    {
        std::uint16_t mVersionMadeBy = 0;
        std::uint16_t mVersionNeeded = 0;
        std::uint16_t mFlags = 0;
        std::uint16_t mCompressionMethod = 0;
        std::uint16_t mLastModificationTime = 0;
        std::uint16_t mLastModificationDate = 0;
        std::uint32_t mCrc32 = 0;
        std::uint32_t mCompressedSize = 0;
        std::uint32_t mUncompressedSize = 0;
        std::uint16_t mDiskNumberStart = 0;
        std::uint16_t mInternalAttributes = 0;
        std::uint32_t mExternalAttributes = 0;
        std::uint32_t mLocalHeaderOffset = 0;
        std::string mFileName;
        std::string mExtraField;
        std::string mFileComment;
    };

    // The local time that AddFile stamps on an entry; empty when unknown.
    using LocalClock = std::function<std::optional<std::tm>()>;

    ZipFile() = default;
    // Reads a whole archive from the stream; a malformed one throws CException.
    explicit ZipFile(std::istream& input);

    // Adds the stream's whole content as a stored file; false (and a log line)
    // when the name is taken or the file does not fit the format.
    bool AddFile(const std::string& name, std::istream& stream, const LocalClock& clock = CurrentLocalTime);

    // Writes the archive from the stream's position 0.
    static std::ostream& Save(std::ostream& output, const ZipFile& archive);

    // Name -> data, in name order.
    const std::map<std::string, std::string>& GetFiles() const { return mFiles; }
    // The directory entries in archive order.
    const std::vector<DirectoryEntry>& GetEntries() const { return mEntries; }

private:
    void Load(std::istream& input);
    static DirectoryEntry ReadCentralDirectory(ArchiveInput& input);
    static std::string ReadLocalHeaders(ArchiveInput& input, const DirectoryEntry& entry, EntryExtents& extents);
    static void WriteLocalHeader(std::ostream& output, const DirectoryEntry& entry);
    static void WriteCentralDirectoryEntry(std::ostream& output, const DirectoryEntry& entry);

    // Where the next local header goes: after every entry's header and data.
    std::optional<std::uint64_t> NextLocalHeaderOffset() const;
    // Whether the entry at that offset keeps every size, offset and count of
    // the archive within its fields.
    bool FitsInFormat(const DirectoryEntry& entry, std::uint64_t offset) const;

    std::map<std::string, std::string> mFiles;
    std::vector<DirectoryEntry> mEntries;
};
} // namespace Quindel::zip
