#pragma once

#include "TestSupport/LogCapture.h"
#include "Zip/ZipFile.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::zip::Testing
{
std::string Le16(std::uint32_t value);
std::string Le32(std::uint32_t value);
std::uint16_t ReadLe16(const std::string& bytes, std::size_t at);
std::uint32_t ReadLe32(const std::string& bytes, std::size_t at);
// The bytes with those at `at` replaced.
std::string Patched(std::string bytes, std::size_t at, const std::string& with);

// zlib's CRC-32, an independent reference.
std::uint32_t ReferenceCrc32(const std::string& bytes);

// 2024-03-15 13:45:30 local time: DOS time 28079, date 22639.
std::optional<std::tm> FixedClock();
constexpr std::uint16_t kFixedDosTime = 28079;
constexpr std::uint16_t kFixedDosDate = 22639;

// One file of a hand-made archive: stored straight from the format tables,
// with the knobs that foreign and hostile archives need.
struct HandFile
{
    HandFile(std::string name, std::string data, std::uint16_t method = 0)
        : mName(std::move(name)), mData(std::move(data)), mMethod(method)
    {
    }

    std::string mName;
    std::string mData;
    std::uint16_t mMethod = 0;
    std::uint16_t mVersionMadeBy = 0;
    std::uint16_t mVersionNeeded = 0;
    std::string mLocalExtra;
    std::string mCentralExtra;
    std::string mComment;
};

// Local headers with data, central directory and end record, in file order,
// stamped with the fixed clock.
std::string HandArchive(const std::vector<HandFile>& files);

// A hostile archive of one data run of runBytes: localHeaders local headers
// nested at its start, each inside the data of the one before and each with
// data up to the run's end, then declaredEntries central headers, entry j
// naming local header j modulo localHeaders. Read naively, it holds entries
// times the archive's size.
std::string OverlappingArchive(std::size_t localHeaders, std::size_t declaredEntries, std::size_t runBytes);

std::string Saved(const ZipFile& archive);
ZipFile Loaded(const std::string& bytes);
// Adds each name with its bytes, stamped with the fixed clock.
ZipFile Added(const std::vector<HandFile>& files);

// Whether a captured line is the message under that category and level.
bool Logged(const Quindel::Testing::LogCapture& capture, const std::string& category, const std::string& level,
            const std::string& message);
// The message of the last captured line of that category and level.
std::optional<std::string> LoggedMessage(const Quindel::Testing::LogCapture& capture, const std::string& category,
                                         const std::string& level);
} // namespace Quindel::zip::Testing
