#pragma once

#include <cstdint>
#include <string>

namespace Quindel
{
// Result of the last conversion of a found preset.
enum ConversionStatus : std::int32_t
{
    kStatusNotConverted = 0,
    kStatusConverted = 1,
    kStatusModified = 2, // converted with a changed name or text
    kStatusFailed = 3,
};

// One preset of the previous edition found by a converter's scan.
struct ConvertedPreset
{
    bool mSelected = true;
    // Converted before and not saved since: a new conversion may overwrite it.
    bool mAlreadyConverted = false;
    std::int32_t mStatus = kStatusNotConverted;
    std::string mName;
    std::string mBank = "Unknown";
    std::string mType;
    std::wstring mSourcePath;
    // Set by the scan: the name of the file planned for the preset in the
    // folder of its pack, the name its conversion gives it with "_" and
    // mPlannedNumber appended when that is not 0 (an earlier record of the
    // scan gives the same file).
    std::string mPlannedName;
    std::uint32_t mPlannedNumber = 0;
};
} // namespace Quindel
