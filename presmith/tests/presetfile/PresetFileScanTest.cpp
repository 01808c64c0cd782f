/*
 * Checks which records a scan of old presets produces. Each test writes presets through the
 * fixture, runs Scan, sometimes twice or around a Convert, and reads the converter's list back.
 * Scan starts the list afresh, so what survives from one run to the next comes from the disk.
 */
#include "PresetFileTestSupport.h"

namespace Quindel::PresetFileTest
{
namespace
{
using Fixtures::MakeOldPreset;

TEST_F(IlvaneTest, ScanListsEveryPresetFileBelowUserAtAnyDepth)
{
    const fs::path top = Write("User", MakeOldPreset("Pad", "Pads", "Pad", {{"Volume", 0.5f}}));
    const fs::path deep = Write("User", MakeOldPreset("Bell", "Bells", "Keys", {}), "Bells/x/y/z");
    Write("Factory", MakeOldPreset("Factory Only", "Pads", "Pad", {}));
    // A file of another kind inside the user area has to be passed over, as does the Factory
    // preset above, which leaves two records out of four files.
    Fixtures::WriteBytes(mSource / "Ilvane V" / "preset" / "User" / "Pads" / "notes.txt", "no preset\n");

    mConverter.Scan();

    const auto& presets = mConverter.GetPresets();
    ASSERT_EQ(presets.size(), 2u);
    // Sorted walk: "Bells" before "Pads".
    EXPECT_EQ(presets[0].mName, "Bell");
    EXPECT_EQ(presets[0].mBank, "Bells");
    EXPECT_EQ(presets[0].mType, "Keys");
    EXPECT_EQ(presets[0].mSourcePath, deep.wstring());
    EXPECT_EQ(presets[1].mName, "Pad");
    EXPECT_EQ(presets[1].mSourcePath, top.wstring());
    EXPECT_TRUE(presets[1].mSelected);
    EXPECT_EQ(presets[1].mStatus, kStatusNotConverted);
}

TEST_F(IlvaneTest, ScanFindsNothingWithoutTheNewProductOrTheOldUserFolder)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {}));
    fs::remove_all(mDestination / "Ilvane V2");
    mConverter.Scan();
    EXPECT_TRUE(mConverter.GetPresets().empty());

    // The new product folder is back, so only the absent User folder can explain the second empty
    // list. The Factory preset shows that other areas do not stand in for it.
    fs::create_directories(mDestination / "Ilvane V2");
    fs::remove_all(mSource / "Ilvane V" / "preset" / "User");
    Write("Factory", MakeOldPreset("Pad", "Pads", "Pad", {}));
    mConverter.Scan();
    EXPECT_TRUE(mConverter.GetPresets().empty());
}

TEST_F(IlvaneTest, ScanReplacesTheRecordsOfTheLastScan)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {}));
    mConverter.Scan();
    mConverter.Scan();
    EXPECT_EQ(mConverter.GetPresets().size(), 1u);
}

TEST_F(IlvaneTest, ScanOffersAPresetConvertedBeforeUnticked)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {{"Volume", 0.5f}}));
    mConverter.Scan();
    mConverter.Convert();
    ASSERT_EQ(mConverter.GetPresets()[0].mStatus, kStatusConverted);

    // The second scan builds new records, so the converted mark cannot come from the old one. The
    // preset stays listed but has to be ticked by hand to be converted again.
    mConverter.Scan();
    ASSERT_EQ(mConverter.GetPresets().size(), 1u);
    EXPECT_FALSE(mConverter.GetPresets()[0].mSelected);
    EXPECT_TRUE(mConverter.GetPresets()[0].mAlreadyConverted);
}
} // namespace
} // namespace Quindel::PresetFileTest
