/*
 * Reads an archive in two passes over one ArchiveInput. The first walks the headers in sequence,
 * from the local headers through the central directory to the end record, to locate the directory
 * and check the overall structure. The second goes back to build mEntries from the directory, then
 * follows each entry's offset to its local header, compares the two and fetches the data into
 * mFiles. Structural errors throw, and so does any field that would run past the end of the
 * stream.
 */
#include "Zip/ArchiveInput.h"
#include "Zip/EntryExtents.h"
#include "Zip/ZipError.h"
#include "Zip/ZipFile.h"
#include "Zip/ZipFormat.h"

#include "Log/CLog.h"

#include <sstream>
#include <utility>

namespace Quindel::zip
{
namespace
{
// The five-line report of a local header that disagrees with its central
// directory entry.
std::string MismatchReport(const ZipFile::DirectoryEntry& local, const ZipFile::DirectoryEntry& central)
{
    // Each pair is printed as the local value followed by the central one in brackets.
    std::ostringstream report;
    report << "incorrect local header always " << local.mVersionNeeded << "[" << central.mVersionNeeded << "]\n"
           << std::string(284, ' ') << "crc32, compressedsize, uncompressed, compressmethod, filename \n"
           << local.mCrc32 << "[" << central.mCrc32 << "]\n"
           << local.mCompressedSize << "[" << central.mCompressedSize << "]\n"
           << local.mUncompressedSize << "[" << central.mUncompressedSize << "]\n"
           << local.mCompressionMethod << "[" << central.mCompressionMethod << "]\n"
           << local.mFileName << "[" << central.mFileName << "]\n";
    return report.str();
}

// The fields that local and central headers share, from version needed to
// extract to the uncompressed size.
void ReadSharedFields(ArchiveInput& input, ZipFile::DirectoryEntry& entry, const char* what)
{
    // The order of these reads is the order of the fields in the header. The caller must stand at
    // the version needed to extract: straight after the signature in a local header, two bytes
    // later in a central one, where the version made by comes first.
    entry.mVersionNeeded = input.Read16(what);
    entry.mFlags = input.Read16(what);
    entry.mCompressionMethod = input.Read16(what);
    entry.mLastModificationTime = input.Read16(what);
    entry.mLastModificationDate = input.Read16(what);
    entry.mCrc32 = input.Read32(what);
    entry.mCompressedSize = input.Read32(what);
    entry.mUncompressedSize = input.Read32(what);
}

bool SameStoredFile(const ZipFile::DirectoryEntry& local, const ZipFile::DirectoryEntry& central)
{
    // Only what identifies the stored bytes is compared. Version, flags and times may differ
    // between the two headers without the archive being rejected.
    return local.mCrc32 == central.mCrc32 && local.mCompressedSize == central.mCompressedSize &&
           local.mUncompressedSize == central.mUncompressedSize &&
           local.mCompressionMethod == central.mCompressionMethod && local.mFileName == central.mFileName;
}
} // namespace

void ZipFile::Load(std::istream& stream)
{
    ArchiveInput input(stream);
    // The size test comes first so that a stream under four bytes gets the warning below instead
    // of a truncation exception. Anything that doesn't begin with a local header, including an
    // archive with no entries, leaves this object empty without throwing.
    if (input.Size() < 4 || input.Read32("the first signature") != kLocalHeaderSignature)
    {
        CSingleton<CLog>::GetInstance()->LogWarning("common", "there is no data in this zip, or it is corrupted");
        return;
    }

    // The local headers carry no extra field: its length is skipped, not its
    // content, as the writer never writes one.
    std::uint32_t signature = kLocalHeaderSignature;
    // Each turn starts just after a signature and ends by reading the next one, so the value that
    // ends the loop tells what follows the last file.
    while (signature == kLocalHeaderSignature)
    {
        // These 14 bytes are version, flags, method, time and date at two bytes each, plus the
        // four-byte CRC. They are read properly in the second pass.
        input.Skip(14, "a local header");
        const std::uint32_t compressedSize = input.Read32("a local header");
        input.Skip(4, "a local header");
        const std::uint16_t nameLength = input.Read16("a local header");
        // The 2 is the extra field's length. Starting the sum from a 64-bit value keeps a
        // compressed size near the 32-bit limit from wrapping into a short skip.
        input.Skip(std::uint64_t{2} + nameLength + compressedSize, "a local header's name and data");
        signature = input.Read32("the signature after a file's data");
    }
    // The signature that ended the loop has already been consumed, so the directory began four
    // bytes back.
    const std::uint64_t centralStart = input.Position() - 4;

    // May run zero times, when the end record follows the files directly.
    while (signature == kCentralHeaderSignature)
    {
        // Passes the fields from the version made by to the uncompressed size: six of two bytes
        // and three of four.
        input.Skip(24, "a central directory header");
        const std::uint16_t nameLength = input.Read16("a central directory header");
        const std::uint16_t extraLength = input.Read16("a central directory header");
        const std::uint16_t commentLength = input.Read16("a central directory header");
        // The 12 bytes are the disk number, internal and external attributes and local header
        // offset; the three variable-length strings follow them.
        input.Skip(std::uint64_t{12} + nameLength + extraLength + commentLength, "a central directory header");
        signature = input.Read32("the signature after a central directory header");
    }
    if (signature != kEndRecordSignature)
        ThrowZipError("incorrect file format, signature of end dir central in zip file is " + std::to_string(signature),
                      __FILE__, __LINE__);

    const std::uint16_t disk = input.Read16("the end of central directory record");
    const std::uint16_t centralDisk = input.Read16("the end of central directory record");
    if (disk != 0 || centralDisk != 0)
        ThrowZipError("We dont support more than one disk, this disk id is " + std::to_string(disk) +
                          "the central dir records start on disk " + std::to_string(centralDisk),
                      __FILE__, __LINE__);
    const std::uint16_t entriesOnDisk = input.Read16("the end of central directory record");
    const std::uint16_t totalEntries = input.Read16("the end of central directory record");
    if (entriesOnDisk != totalEntries)
        ThrowZipError("We dont support more than one disk, this disk id is ", __FILE__, __LINE__);
    // The recorded size of the central directory is passed over and not compared with what was
    // walked.
    input.Skip(4, "the end of central directory record");
    const std::uint32_t centralOffset = input.Read32("the end of central directory record");
    // An archive cut short in its comment, or in the comment's length, is not whole.
    const std::uint16_t commentLength = input.Read16("the end of central directory record");
    input.Skip(commentLength, "the archive comment");
    // A mismatch is only logged, because the position found by walking the file is the one used
    // from here on.
    if (centralOffset != centralStart)
        CSingleton<CLog>::GetInstance()->LogError("common",
                                                  "the position of the central directory computed by parsing the "
                                                  "file and the one using the end central dir are different");

    input.Seek(centralStart, "the central directory");
    // The end record's count decides how many headers are read. If it is higher than the number
    // present, the next signature doesn't match and ReadCentralDirectory throws.
    for (std::uint16_t i = 0; i < totalEntries; ++i)
        mEntries.push_back(ReadCentralDirectory(input));
    // One set of extents serves the whole archive, so that each entry is checked against those
    // before it. Two entries pointing at the same local header therefore throw.
    EntryExtents extents;
    for (const DirectoryEntry& entry : mEntries)
    {
        std::string data = ReadLocalHeaders(input, entry, extents);
        mFiles.emplace(entry.mFileName, std::move(data));
    }
}

// Expects the input to stand at a header's signature and leaves it just past the comment, where
// the next header begins; Load relies on this to call it repeatedly without seeking.
ZipFile::DirectoryEntry ZipFile::ReadCentralDirectory(ArchiveInput& input)
{
    constexpr const char* kWhat = "a central directory header";
    const std::uint32_t signature = input.Read32(kWhat);
    if (signature != kCentralHeaderSignature)
        ThrowZipError("incorrect file format, signature of dir central in zip file is " + std::to_string(signature),
                      __FILE__, __LINE__);
    DirectoryEntry entry;
    entry.mVersionMadeBy = input.Read16(kWhat);
    ReadSharedFields(input, entry, kWhat);
    // All three lengths precede the fixed fields below, while the strings come after them, so the
    // lengths are held until then.
    const std::uint16_t nameLength = input.Read16(kWhat);
    const std::uint16_t extraLength = input.Read16(kWhat);
    const std::uint16_t commentLength = input.Read16(kWhat);
    entry.mDiskNumberStart = input.Read16(kWhat);
    entry.mInternalAttributes = input.Read16(kWhat);
    entry.mExternalAttributes = input.Read32(kWhat);
    entry.mLocalHeaderOffset = input.Read32(kWhat);
    entry.mFileName = input.ReadBytes(nameLength, "a central directory file name");
    entry.mExtraField = input.ReadBytes(extraLength, "a central directory extra field");
    entry.mFileComment = input.ReadBytes(commentLength, "a central directory file comment");
    return entry;
}

// Finds the local header through the entry's offset and returns the file's bytes. For an entry at
// 0 with a 5-byte name, no extra field and 10 bytes of data, the range claimed is [0, 45). The
// extra field is read in full here so that the position reached is the start of the data.
std::string ZipFile::ReadLocalHeaders(ArchiveInput& input, const DirectoryEntry& entry, EntryExtents& extents)
{
    constexpr const char* kWhat = "a local header";
    input.Seek(entry.mLocalHeaderOffset, kWhat);
    const std::uint32_t signature = input.Read32(kWhat);
    if (signature != kLocalHeaderSignature)
        ThrowZipError("incorrect file format, signature of local header in zip file is " + std::to_string(signature),
                      __FILE__, __LINE__);
    DirectoryEntry local;
    ReadSharedFields(input, local, kWhat);
    const std::uint16_t nameLength = input.Read16(kWhat);
    const std::uint16_t extraLength = input.Read16(kWhat);
    local.mFileName = input.ReadBytes(nameLength, "a local header file name");
    local.mExtraField = input.ReadBytes(extraLength, "a local header extra field");
    // Passing this check makes the two compressed sizes equal, so the local one can be used below
    // for both the claim and the read.
    if (!SameStoredFile(local, entry))
        ThrowZipError(MismatchReport(local, entry), __FILE__, __LINE__);
    // Claimed before the data is read: what the entries hold stays within the
    // archive's own size.
    extents.Claim(entry.mLocalHeaderOffset, input.Position() + local.mCompressedSize, entry.mFileName);
    // Whatever the method, the bytes are returned as stored.
    return input.ReadBytes(local.mCompressedSize, "a file's data");
}
} // namespace Quindel::zip
