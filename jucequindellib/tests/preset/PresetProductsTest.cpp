#include "Preset/PresetProducts.h"
#include "Preset/PresetDataId.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Quindel::JuceQuindelLib;

TEST(PresetProducts, MajorVersionsFollowTheProductTable)
{
    const unsigned expected[] = {0, 2, 3, 3, 3, 3, 3, 3, 2, 2, 0, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    for (unsigned id = 0; id < 20; ++id)
        EXPECT_EQ(expected[id], GetProductMajorVersion(id)) << id;
    EXPECT_EQ(0u, GetProductMajorVersion(20));
    EXPECT_EQ(0u, GetProductMajorVersion(1000));
}

TEST(PresetProducts, DisplayNamesAreEmptyOutsideTheTable)
{
    EXPECT_EQ("", GetInstrumentDisplayName(0));
    EXPECT_EQ("Tonarium", GetInstrumentDisplayName(1));
    EXPECT_EQ("Corrix", GetInstrumentDisplayName(7));
    EXPECT_EQ("Sollex", GetInstrumentDisplayName(13));
    EXPECT_EQ("Dummy Vst3", GetInstrumentDisplayName(19));
    EXPECT_EQ("", GetInstrumentDisplayName(20));
    EXPECT_EQ("", GetInstrumentDisplayName(-1));
}

TEST(PresetProducts, InstrumentIdsAreFoundByExactDisplayName)
{
    for (std::int32_t id = 1; id < 20; ++id)
        EXPECT_EQ(id, GetInstrumentIdFromDisplayName(GetInstrumentDisplayName(id))) << id;
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName(""));
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName("corrix"));
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName("Corrix "));
}

TEST(PresetProducts, ModeNames)
{
    EXPECT_EQ("Single", GetPresetModeName(0));
    EXPECT_EQ("Multi", GetPresetModeName(1));
    EXPECT_EQ("Multi", GetPresetModeName(-2));
}

TEST(PresetProducts, CurrentTimeIsTheWallClockInSeconds)
{
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = GetCurrentTimeSeconds();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    // std::time reads the coarse clock, which can lag the precise one by a
    // tick across a second boundary.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after + 1);
}
