/*
 * Checks the lookups that turn an instrument id into its version, names, identifier and slot
 * count, and the way back from a name to an id. The expected values are written out for ids 0 to
 * 19, so a changed product table fails here. Id 0 stands for no instrument and is the answer to a
 * name that is not found. A folder name is mostly built from display name and major version, so a
 * change to either one also moves the folder names.
 */
#include "Preset/PresetProducts.h"
#include "Preset/PresetDataId.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Quindel::JuceQuindelLib;

TEST(PresetProducts, MajorVersionsFollowTheProductTable)
{
    // The index is the id. Versions 0 and 1 both leave the number out of the folder name: id 10
    // has 0 and gives "Nimbre V", id 14 has 1 and gives "Castrel V".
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
    // The round trip also proves the display names distinct: if two ids shared one, the search
    // could give back only one of them.
    for (std::int32_t id = 1; id < 20; ++id)
        EXPECT_EQ(id, GetInstrumentIdFromDisplayName(GetInstrumentDisplayName(id))) << id;
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName(""));
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName("corrix"));
    EXPECT_EQ(0, GetInstrumentIdFromDisplayName("Corrix "));
}

TEST(PresetProducts, IdentifiersAndFolderNamesOfEveryRow)
{
    struct Row
    {
        std::int32_t mId;
        const char* mIdentifier;
        const char* mFolderName;
    };
    const Row rows[] = {
        {0, "", ""},
        {1, "tonarium2", "Tonarium 2"},
        {2, "quorranv", "Quorran V3"},
        {3, "pellowv", "Pellow V3"},
        {4, "dravikv", "Dravik V3"},
        {5, "ombrelv", "Ombrel V3"},
        {6, "tessalyv", "Tessaly V3"},
        {7, "corrinv", "Corrix V3"},
        {8, "varnet", "Varn V2"},
        {9, "feldon", "Feldi V2"},
        {10, "nimbre", "Nimbre V"},
        {11, "brisko", "Brisko V2"},
        {12, "ilvane", "Ilvane V2"},
        {13, "sollex", "Sollex V2"},
        {14, "castrel", "Castrel V"},
        {15, "orlun", "Orlun V"},
        {16, "harlune", "Harlune V"},
        {17, "pembra", "Pembra V"},
        {18, "orvanev", "Orvane V"},
        {19, "dummyvst3", "Dummy Vst3"},
        // Beyond the table the display name is empty but the suffix stays.
        {20, "", " V"},
        {25, "", " V"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.mIdentifier, GetInstrumentIdentifier(row.mId)) << row.mId;
        EXPECT_EQ(row.mFolderName, GetProductFolderName(row.mId)) << row.mId;
        // Ids 20 and 25 share the folder name " V", so no id can be found from it.
        if (row.mId < 20)
        {
            EXPECT_EQ(row.mId, GetInstrumentIdFromFolderName(row.mFolderName)) << row.mId;
        }
    }
    EXPECT_EQ("", GetInstrumentIdentifier(-1));
}

TEST(PresetProducts, UnknownFolderNamesGiveNoInstrument)
{
    EXPECT_EQ(0, GetInstrumentIdFromFolderName(" V"));
    EXPECT_EQ(0, GetInstrumentIdFromFolderName("Corrix"));
    EXPECT_EQ(0, GetInstrumentIdFromFolderName("corrix V3"));
    EXPECT_EQ(0, GetInstrumentIdFromFolderName("Tonarium V2"));
}

TEST(PresetProducts, MultiSlotCountsAndProducts)
{
    for (std::int32_t id = 0; id < 22; ++id)
    {
        const unsigned slots = id == 13 ? 12u : id == 1 ? 2u : 0u;
        EXPECT_EQ(slots, GetMultiSlotCount(id)) << id;
        // Written as exclusions, not as a range: ids 20 and 21 have no row in the table and still
        // answer true.
        const bool product = id != 0 && id != 1 && id != 10 && id != 19;
        EXPECT_EQ(product, IsInstrumentProduct(id)) << id;
    }
    EXPECT_EQ(13, GetInstrumentIdFromDisplayName("Sollex"));
    EXPECT_EQ(0, GetCurrentInstrumentId());
    EXPECT_EQ("0", UIntToString(0));
    EXPECT_EQ("4294967295", UIntToString(4294967295u));
}

TEST(PresetProducts, ModeNames)
{
    EXPECT_EQ("Single", GetPresetModeName(0));
    EXPECT_EQ("Multi", GetPresetModeName(1));
    EXPECT_EQ("Multi", GetPresetModeName(-2));
}

TEST(PresetProducts, CurrentTimeIsTheWallClockInSeconds)
{
    // Two readings enclose the call. With before 100, now 101 and after 100 the test still passes,
    // thanks to the one second added below.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = GetCurrentTimeSeconds();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    // std::time reads the coarse clock, which can lag the precise one by a
    // tick across a second boundary.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after + 1);
}
