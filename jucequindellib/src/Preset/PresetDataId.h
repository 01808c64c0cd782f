#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Identity and attributes of one preset; the name and pack also place its file.
class PresetDataId
{
public:
    // <root>/"Factory" or "User"/<pack>/<name>, no extension.
    std::string GetFilePath(const std::string& root) const;

    // One-line description for log messages.
    std::string ToString() const;

    // Equal when all fifteen fields are equal.
    bool operator==(const PresetDataId& other) const;
    bool operator!=(const PresetDataId& other) const { return !(*this == other); }
    // The same stored preset: name, pack, instrument and factory flag agree.
    // The other fields (save time, comment, ...) change when its row is
    // indexed afresh.
    bool IsSamePreset(const PresetDataId& other) const;

    std::string mName;
    std::string mPack;
    std::int32_t mInstrumentId = 0;
    std::string mSoundDesigner;
    std::string mType = "Unknown";
    std::vector<std::string> mCharacteristics;
    bool mIsFactory = false;
    bool mIsFavourite = false;
    std::string mComment;
    std::uint64_t mSaveTime = 0;
    std::string mVersion;
    std::int8_t mFlag1 = 0;
    std::int8_t mFlag2 = 0;
    std::int8_t mFlag3 = 0;
    std::int32_t mMode = 0;
};

// "Multi" for a non-zero mode, "Single" for 0.
std::string GetPresetModeName(std::int32_t mode);
} // namespace Quindel::JuceQuindelLib
