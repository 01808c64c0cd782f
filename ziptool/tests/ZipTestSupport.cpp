/*
 * Builds zip archives byte by byte for tests and moves them between strings and ZipFile objects in
 * memory. Both archive builders join little-endian fields into local headers with data, a central
 * directory and an end record, taking CRCs from zlib and time stamps from fixed constants. The log
 * helpers search captured lines for a column layout that LineMiddle defines for both.
 */
#include "ZipTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace Quindel::zip::Testing
{
// Low byte first; bits above the sixteenth are dropped, so a count over 65535 wraps. 28079 is
// 0x6DAF and becomes AF 6D.
std::string Le16(std::uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Le32(std::uint32_t value)
{
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

std::uint16_t ReadLe16(const std::string& bytes, std::size_t at)
{
    // The casts stop a byte such as 0xFF from widening to -1 and setting the upper bits; at()
    // throws when either byte lies past the end.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

std::uint32_t ReadLe32(const std::string& bytes, std::size_t at)
{
    return ReadLe16(bytes, at) | static_cast<std::uint32_t>(ReadLe16(bytes, at + 2)) << 16;
}

std::string Patched(std::string bytes, std::size_t at, const std::string& with)
{
    // Keeps the length only while the patch fits: replace() clips at the end, so a longer patch
    // makes the string grow.
    bytes.replace(at, with.size(), with);
    return bytes;
}

std::uint32_t ReferenceCrc32(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::optional<std::tm> FixedClock()
{
    std::tm time{};
    time.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March. DOS time holds seconds in steps of two, so the even 30
    // survives: 13 * 2048 + 45 * 32 + 15 = 28079.
    time.tm_mon = 2;
    time.tm_mday = 15;
    time.tm_hour = 13;
    time.tm_min = 45;
    time.tm_sec = 30;
    return time;
}

std::string HandArchive(const std::vector<HandFile>& files)
{
    std::string locals;
    std::string central;
    for (const HandFile& file : files)
    {
        const std::uint32_t crc = ReferenceCrc32(file.mData);
        // Taken before this file's header is appended, so it is where that header starts.
        const std::uint32_t offset = static_cast<std::uint32_t>(locals.size());
        // The run of fields both headers share. Both sizes are the length of mData because the
        // bytes go in as given, whatever method is declared.
        const std::string common = Le16(file.mMethod) + Le16(kFixedDosTime) + Le16(kFixedDosDate) + Le32(crc) +
                                   Le32(file.mData.size()) + Le32(file.mData.size()) + Le16(file.mName.size());
        locals += Le32(0x04034B50) + Le16(file.mVersionNeeded) + Le16(0) + common + Le16(file.mLocalExtra.size()) +
                  file.mName + file.mLocalExtra + file.mData;
        central += Le32(0x02014B50) + Le16(file.mVersionMadeBy) + Le16(file.mVersionNeeded) + Le16(0) + common +
                   Le16(file.mCentralExtra.size()) + Le16(file.mComment.size()) + Le16(0) + Le16(0) + Le32(0) +
                   Le32(offset) + file.mName + file.mCentralExtra + file.mComment;
    }
    const std::string end = Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(files.size()) + Le16(files.size()) +
                            Le32(central.size()) + Le32(locals.size()) + Le16(0);
    return locals + central + end;
}

std::string OverlappingArchive(std::size_t localHeaders, std::size_t declaredEntries, std::size_t runBytes)
{
    constexpr std::size_t kHeaderBytes = 30 + 5;
    const auto name = [](std::size_t i)
    {
        std::ostringstream text;
        text << 'n' << std::setw(4) << std::setfill('0') << i;
        return text.str();
    };
    const std::size_t runEnd = std::max(runBytes, localHeaders * kHeaderBytes);
    std::string run(runEnd, 'x');
    std::vector<std::string> commons;
    // Last header first: the data of header i holds the later headers, so they must be in place
    // before its CRC is taken. With 3 headers and 200 bytes the data starts at 105, 70 and 35,
    // with sizes 95, 130 and 165.
    for (std::size_t i = localHeaders; i-- > 0;)
    {
        const std::size_t dataStart = (i + 1) * kHeaderBytes;
        const std::uint32_t crc = ReferenceCrc32(run.substr(dataStart));
        const std::string common = Le16(0) + Le16(kFixedDosTime) + Le16(kFixedDosDate) + Le32(crc) +
                                   Le32(runEnd - dataStart) + Le32(runEnd - dataStart) + Le16(5);
        // Fills its slot exactly only while name(i) has five characters, so indexes must stay
        // below 10000.
        run.replace(i * kHeaderBytes, kHeaderBytes, Le32(0x04034B50) + Le16(0) + Le16(0) + common + Le16(0) + name(i));
        commons.insert(commons.begin(), common);
    }
    std::string central;
    for (std::size_t j = 0; j < declaredEntries; ++j)
    {
        // localHeaders must not be 0 when entries are declared. With 3 local headers, 7 entries
        // name 0, 1, 2, 0, 1, 2, 0.
        const std::size_t i = j % localHeaders;
        central += Le32(0x02014B50) + Le16(0) + Le16(0) + Le16(0) + commons[i] + Le16(0) + Le16(0) + Le16(0) + Le16(0) +
                   Le32(0) + Le32(i * kHeaderBytes) + name(i);
    }
    return run + central + Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(declaredEntries) + Le16(declaredEntries) +
           Le32(central.size()) + Le32(run.size()) + Le16(0);
}

std::string Saved(const ZipFile& archive)
{
    std::ostringstream output(std::ios::binary);
    ZipFile::Save(output, archive);
    return output.str();
}

ZipFile Loaded(const std::string& bytes)
{
    std::istringstream input(bytes, std::ios::binary);
    return ZipFile(input);
}

ZipFile Added(const std::vector<HandFile>& files)
{
    ZipFile archive;
    for (const HandFile& file : files)
    {
        std::istringstream data(file.mData, std::ios::binary);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(archive.AddFile(file.mName, data, FixedClock)) << file.mName;
    }
    return archive;
}

namespace
{
std::string LineMiddle(const std::string& category, const std::string& level)
{
    std::ostringstream middle;
    middle << std::left << " | " << std::setw(15) << category << " | " << std::setw(6) << level << " | ";
    return middle.str();
}
} // namespace

bool Logged(const Quindel::Testing::LogCapture& capture, const std::string& category, const std::string& level,
            const std::string& message)
{
    const std::string tail = LineMiddle(category, level) + message + "\n";
    // Comparing at the line's end leaves whatever precedes the category free; the size test keeps
    // the subtraction from wrapping on short lines.
    for (const std::string& line : capture.mLines)
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), std::string::npos, tail) == 0)
            return true;
    return false;
}

std::optional<std::string> LoggedMessage(const Quindel::Testing::LogCapture& capture, const std::string& category,
                                         const std::string& level)
{
    const std::string middle = LineMiddle(category, level);
    for (auto line = capture.mLines.rbegin(); line != capture.mLines.rend(); ++line)
    {
        // The final 1 taken off the length is the newline: a 60-character line whose 30-character
        // middle starts at 20 yields the 9 characters from 50.
        const std::size_t at = line->find(middle);
        if (at != std::string::npos)
            return line->substr(at + middle.size(), line->size() - at - middle.size() - 1);
    }
    return std::nullopt;
}

} // namespace Quindel::zip::Testing
