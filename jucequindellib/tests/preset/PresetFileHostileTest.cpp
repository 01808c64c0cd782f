#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LargestAllocation.h"
#include "TestSupport/TempFolder.h"

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::LargestAllocation;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

namespace
{
// Reading never allocates more than one block plus a small multiple of the
// file's size at once.
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kSizeFactor = 128;

PresetData RealPreset()
{
    PresetData data;
    data.mId.mName = "Lead";
    data.mId.mPack = "Bank";
    data.mId.mSaveTime = 3000000000u;
    data.mId.mVersion = "7";
    data.mParamValues = {{"Cutoff", 0.5f}, {"Res", 0.25f}};
    data.mTextValues = {{"Wave", "Saw"}};
    PresetDataId part;
    part.mName = "Part";
    data.mSlotPresets = {part};
    data.mSlotPresetLists = {{part, part}};
    return data;
}

// The bytes of a saved preset with one token replaced.
std::string WithToken(const std::string& file, const std::string& from, const std::string& to)
{
    const std::size_t at = file.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    std::string changed = file;
    changed.replace(at, from.size(), to);
    return changed;
}

struct ReadResult
{
    bool mLoaded = false;
    bool mIdRead = false;
    bool mInfoRead = false;
    std::size_t mLargestAllocation = 0;
};

// Reads path every way a preset file is read; the ".info" reader gets the
// same bytes as its own file.
ReadResult ReadEveryWay(const TempFolder& folder, const std::string& bytes)
{
    const std::string path = folder / "Data/P/Factory/Bank/Lead";
    WriteFile(path, bytes);
    WriteFile(folder / "Data/FactoryEdit/P/Factory/Bank/Lead.info", bytes);
    const CoutCapture quiet;
    ReadResult result;
    const LargestAllocation largest;
    PresetData data;
    result.mLoaded = LoadPresetFromFile(path, data, false);
    PresetDataId id;
    result.mIdRead = ReadPresetDataId(path, id);
    result.mInfoRead = LoadPresetInfoFile(path, id);
    result.mLargestAllocation = largest.Bytes();
    return result;
}
} // namespace

// Lengths and counts read from a crafted file are not trusted beyond the bytes
// that follow them: every read fails, none allocates more than a block.
TEST(PresetFileHostile, LengthsBeyondTheFileAreRefusedBeforeAllocating)
{
    TempFolder folder;
    const std::string saved = folder / "saved/P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(saved, RealPreset()));
    const std::string real = ReadFile(saved);

    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        bool mIdReads;
        // A ".info" file holds only a flag after the header.
        bool mInfoReads;
    };
    const Case cases[] = {
        {"a lone huge number", "3000000000", false, false},
        {"a huge signature length", "3000000000 serialization::archive 10", false, false},
        // One characteristic more shifts the fields that follow, so the save
        // time 3000000000 is read as the comment's length.
        {"the save time read as a length", WithToken(real, "7 Unknown 0 0 0 0", "7 Unknown 0 0 1 0"), false, true},
        {"a huge name length", WithToken(real, "4 Lead", "3000000000 Lead"), false, true},
        {"a huge slot preset count", WithToken(real, "0 0 1 3 4 Part", "0 0 1000000000 3 4 Part"), true, true},
        {"a huge slot list count", WithToken(real, "0 0 1 0 2 3 4 Part", "0 0 2000000000 0 2 3 4 Part"), true, true},
        {"a huge text value count", WithToken(real, "0 0 1 0 0 0 4 Wave", "0 0 2000000000 0 0 0 4 Wave"), true, true},
    };
    for (const Case& c : cases)
    {
        const ReadResult result = ReadEveryWay(folder, c.mBytes);
        EXPECT_FALSE(result.mLoaded) << c.mWhat;
        EXPECT_EQ(result.mIdRead, c.mIdReads) << c.mWhat;
        EXPECT_EQ(result.mInfoRead, c.mInfoReads) << c.mWhat;
        EXPECT_LE(result.mLargestAllocation, kReadBlock + kSizeFactor * c.mBytes.size()) << c.mWhat;
    }
}

TEST(PresetFileHostile, IntactFilesStillReadBack)
{
    TempFolder folder;
    const std::string path = folder / "Data/P/User/Bank/Lead";
    const PresetData preset = RealPreset();
    ASSERT_TRUE(SavePresetToFile(path, preset));
    PresetData loaded;
    const CoutCapture quiet;
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, false));
    EXPECT_EQ(loaded, preset);
    // A string longer than one read block.
    PresetData big = preset;
    big.mTextValues["Long"] = std::string(3 * kReadBlock + 5, 'x');
    ASSERT_TRUE(SavePresetToFile(path, big));
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, false));
    EXPECT_EQ(loaded, big);
}

// A fixed-seed mutation run over a real preset: every read ends with a result
// (no exception, no crash) and stays within the memory bound.
TEST(PresetFileHostile, MutatedPresetsReadWithinBoundedMemory)
{
    TempFolder folder;
    const std::string saved = folder / "saved/P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(saved, RealPreset()));
    const std::string real = ReadFile(saved);
    const char* const numbers[] = {"0", "1", "3", "4294967295", "3000000000", "18446744073709551615", "-1", "99999"};
    std::mt19937 random(1512);
    for (int i = 0; i < 2000; ++i)
    {
        std::string bytes = real;
        const int steps = std::uniform_int_distribution<int>(1, 3)(random);
        for (int step = 0; step < steps && !bytes.empty(); ++step)
        {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
            switch (std::uniform_int_distribution<int>(0, 2)(random))
            {
            case 0: bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); break;
            case 1:
            {
                // Replace the number token around the position.
                std::size_t start = bytes.find_last_of(' ', at);
                start = start == std::string::npos ? 0 : start + 1;
                const std::size_t end = std::min(bytes.find(' ', at), bytes.size());
                bytes.replace(start, end - start, numbers[std::uniform_int_distribution<int>(0, 7)(random)]);
                break;
            }
            default: bytes.resize(at); break;
            }
        }
        const ReadResult result = ReadEveryWay(folder, bytes);
        ASSERT_LE(result.mLargestAllocation, kReadBlock + kSizeFactor * bytes.size()) << i << ": " << bytes;
    }
}
