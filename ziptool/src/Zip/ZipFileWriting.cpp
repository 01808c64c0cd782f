/*
 * Writes a whole zip archive to a stream: a local header and data run per entry, then the central
 * directory, then the end record that says where the directory lies. Save drives this and walks
 * mEntries twice in the same order, while the data comes from mFiles, looked up by file name.
 * Numbers leave least significant byte first, whatever the machine's own byte order. Sizes, CRC-32
 * and local header offsets are written as the entries hold them, so they must be right before Save
 * runs.
 */
#include "Zip/ZipError.h"
#include "Zip/ZipFile.h"
#include "Zip/ZipFormat.h"

#include <array>
#include <ostream>

namespace Quindel::zip
{
namespace
{
void Put16(std::ostream& output, std::uint16_t value)
{
    const std::array<char, 2> bytes = {static_cast<char>(value & 0xFFu), static_cast<char>(value >> 8)};
    output.write(bytes.data(), bytes.size());
}

// Low half first, so 0x04034B50 leaves as the bytes 50 4B 03 04.
void Put32(std::ostream& output, std::uint32_t value)
{
    Put16(output, static_cast<std::uint16_t>(value & 0xFFFFu));
    Put16(output, static_cast<std::uint16_t>(value >> 16));
}

void PutBytes(std::ostream& output, const std::string& bytes)
{
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps the low 16 bits: 65535 is the longest length that survives, and 65536 would come out as 0.
std::uint16_t Length16(const std::string& bytes)
{
    return static_cast<std::uint16_t>(bytes.size());
}

// The fields that local and central headers share, from version needed to
// extract to the file name length.
void PutSharedFields(std::ostream& output, const ZipFile::DirectoryEntry& entry)
{
    Put16(output, entry.mVersionNeeded);
    Put16(output, entry.mFlags);
    Put16(output, entry.mCompressionMethod);
    Put16(output, entry.mLastModificationTime);
    Put16(output, entry.mLastModificationDate);
    Put32(output, entry.mCrc32);
    Put32(output, entry.mCompressedSize);
    Put32(output, entry.mUncompressedSize);
    Put16(output, Length16(entry.mFileName));
}
} // namespace

std::ostream& ZipFile::Save(std::ostream& output, const ZipFile& archive)
{
    // The entries' local header offsets count from position 0 and centralStart is a plain stream
    // position, so the two agree when the archive starts at 0.
    output.seekp(0);
    for (const DirectoryEntry& entry : archive.mEntries)
    {
        WriteLocalHeader(output, entry);
        const auto data = archive.mFiles.find(entry.mFileName);
        if (data == archive.mFiles.end())
            ThrowZipError("ZipFile is corrupted, a directory entry does not exist in datas", __FILE__, __LINE__);
        PutBytes(output, data->second);
    }
    const std::streamoff centralStart = output.tellp();
    for (const DirectoryEntry& entry : archive.mEntries)
        WriteCentralDirectoryEntry(output, entry);
    const std::streamoff centralEnd = output.tellp();

    const auto count = static_cast<std::uint16_t>(archive.mEntries.size());
    Put32(output, kEndRecordSignature);
    Put16(output, 0);
    Put16(output, 0);
    Put16(output, count);
    Put16(output, count);
    Put32(output, static_cast<std::uint32_t>(centralEnd - centralStart));
    Put32(output, static_cast<std::uint32_t>(centralStart));
    Put16(output, 0);
    return output;
}

void ZipFile::WriteLocalHeader(std::ostream& output, const DirectoryEntry& entry)
{
    Put32(output, kLocalHeaderSignature);
    PutSharedFields(output, entry);
    // The extra field length is 0 because mExtraField goes to the central directory alone; local
    // data thus starts 30 bytes plus the name length after its header.
    Put16(output, 0);
    PutBytes(output, entry.mFileName);
}

void ZipFile::WriteCentralDirectoryEntry(std::ostream& output, const DirectoryEntry& entry)
{
    Put32(output, kCentralHeaderSignature);
    Put16(output, entry.mVersionMadeBy);
    PutSharedFields(output, entry);
    Put16(output, Length16(entry.mExtraField));
    Put16(output, Length16(entry.mFileComment));
    Put16(output, entry.mDiskNumberStart);
    Put16(output, entry.mInternalAttributes);
    Put32(output, entry.mExternalAttributes);
    Put32(output, entry.mLocalHeaderOffset);
    PutBytes(output, entry.mFileName);
    PutBytes(output, entry.mExtraField);
    PutBytes(output, entry.mFileComment);
}
} // namespace Quindel::zip
