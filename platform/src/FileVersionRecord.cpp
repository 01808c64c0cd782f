/*
 * Turns a four-part version into two words and keeps them as a 24-byte stamp at the end of a file.
 * Reading looks only at the tail and takes it for a stamp when its last 16 bytes are the
 * signature. Writing uses that same read to find an old stamp, cuts it off and appends the new
 * one, so the content before the stamp stays as it is.
 */
#include "platform/FileVersionRecord.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Quindel::Platform
{
namespace
{
using RecordBytes = std::array<char, kFileVersionRecordSize>;

void PutWord(std::uint32_t word, char* out)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((word >> (8 * i)) & 0xFF);
}

std::uint32_t GetWord(const char* in)
{
    std::uint32_t word = 0;
    // Goes from the highest byte down: the bytes 02 00 01 00 give 0x00010002. The cast keeps a
    // byte of 0x80 or more from being sign-extended over the bits already gathered.
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | static_cast<unsigned char>(in[i]);
    return word;
}

RecordBytes Encode(const FileVersionRecord& record)
{
    RecordBytes bytes{};
    PutWord(record.mMostSignificant, bytes.data());
    PutWord(record.mLeastSignificant, bytes.data() + 4);
    std::copy(kFileVersionSignature.begin(), kFileVersionSignature.end(), bytes.begin() + 8);
    return bytes;
}

// The last kFileVersionRecordSize bytes of the file, when it has that many.
std::optional<RecordBytes> ReadTail(const std::string& path)
{
    std::ifstream file(path, std::ios_base::in | std::ios_base::binary);
    if (!file.is_open())
        return std::nullopt;
    file.seekg(0, std::ios_base::end);
    const std::streamoff size = file.tellg();
    // A failed seek or tell ends here too. In a file shorter than a record the seek below would go
    // before the start.
    if (!file || size < static_cast<std::streamoff>(kFileVersionRecordSize))
        return std::nullopt;
    RecordBytes bytes{};
    file.seekg(size - static_cast<std::streamoff>(kFileVersionRecordSize));
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

bool HasSignature(const RecordBytes& bytes)
{
    return std::equal(kFileVersionSignature.begin(), kFileVersionSignature.end(), bytes.begin() + 8);
}
} // namespace

std::optional<FileVersionRecord> ParseFileVersionText(const std::string& text)
{
    std::array<std::uint32_t, 4> parts{};
    std::size_t part = 0;
    std::size_t digits = 0;
    for (const char c : text)
    {
        if (c == '.')
        {
            // The fourth "." is refused here, before part could index past the array.
            if (digits == 0 || ++part == parts.size())
                return std::nullopt;
            digits = 0;
        }
        else if (c >= '0' && c <= '9')
        {
            parts[part] = parts[part] * 10 + static_cast<std::uint32_t>(c - '0');
            // Checked after each digit, so the value cannot get beyond 655359 and wrap. Leading
            // zeros count as digits: "000001" is refused.
            if (++digits > 5 || parts[part] > 0xFFFF)
                return std::nullopt;
        }
        else
        {
            return std::nullopt;
        }
    }
    if (part != parts.size() - 1 || digits == 0)
        return std::nullopt;
    return FileVersionRecord{(parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]};
}

std::optional<FileVersionRecord> ReadFileVersionRecord(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::optional<RecordBytes> tail = ReadTail(path);
    if (!tail || !HasSignature(*tail))
        return std::nullopt;
    return FileVersionRecord{GetWord(tail->data()), GetWord(tail->data() + 4)};
}

bool WriteFileVersionRecord(const std::string& path, const FileVersionRecord& record)
{
    std::error_code error;
    // Fails for a missing file, which the append below would otherwise create.
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    if (ReadFileVersionRecord(path))
    {
        size -= kFileVersionRecordSize;
        std::filesystem::resize_file(path, size, error);
        if (error)
            return false;
    }
    std::ofstream file(path, std::ios_base::out | std::ios_base::app | std::ios_base::binary);
    const RecordBytes bytes = Encode(record);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only then still shows in the
    // stream's state.
    file.close();
    return static_cast<bool>(file);
}
} // namespace Quindel::Platform
