#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Quindel::Platform
{
// A file's four-part version as two words: major and minor in the most
// significant one, build and revision in the least (high half first).
struct FileVersionRecord
{
    std::uint32_t mMostSignificant = 0;
    std::uint32_t mLeastSignificant = 0;

    bool operator==(const FileVersionRecord& other) const
    {
        return mMostSignificant == other.mMostSignificant && mLeastSignificant == other.mLeastSignificant;
    }
};

// The record as the build stamps it at the very end of a deliverable: the
// most and the least significant word (32 bits each, little-endian), then the
// signature. Loaders ignore bytes after an executable's or library's content,
// so the stamp changes nothing else.
inline constexpr std::array<char, 16> kFileVersionSignature{'Q', 'u', 'i', 'n', 'd', 'e', 'l', 'F',
                                                            'i', 'l', 'e', 'V', 'e', 'r', '0', '1'};
inline constexpr std::size_t kFileVersionRecordSize = 8 + kFileVersionSignature.size();

// "a.b.c.d" (four decimal parts of 0..65535) as a record; nothing otherwise.
std::optional<FileVersionRecord> ParseFileVersionText(const std::string& text);

// The record stamped on the file; nothing for a file without one or one that
// cannot be read.
std::optional<FileVersionRecord> ReadFileVersionRecord(const std::string& path);

// Stamps the record on the file, replacing a record it already carries.
// False when the file cannot be read or written.
bool WriteFileVersionRecord(const std::string& path, const FileVersionRecord& record);
} // namespace Quindel::Platform
