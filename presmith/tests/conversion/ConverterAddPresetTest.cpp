/*
 * Checks what AddPreset decides about each preset a scan finds, and how a later save depends on
 * it. AddPreset takes the history's save time for the file the record would produce and compares
 * it with the time in that file. The result sets whether the record is ticked and whether the
 * earlier file counts as already converted. It also plans a distinct file name for each record.
 * Several tests therefore run a real conversion first, so that file and history agree, before they
 * change, delete or rescan the file.
 */
#include "TestConverter.h"

#include "Preset/PresetFiles.h"

using namespace Quindel;
using Quindel::Testing::ConverterTest;

namespace
{
class ConverterAddPreset : public ConverterTest
{
protected:
    // Converts Lead of Bank with save time 100, as an earlier run did.
    void ConvertEarlier()
    {
        Build("Lead", "Bank", 100);
        // Needs the name to be free: without keepName a taken "Lead" would send the result to
        // "Lead_1", and mPath would miss it.
        ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    }

    // Where AddPreset is expected to change the flag, the tests pass the opposite value, so a flag
    // left alone fails them.
    ConvertedPreset Found(bool alreadyConverted = false)
    {
        ConvertedPreset record;
        record.mName = "Lead";
        record.mBank = "Bank";
        record.mAlreadyConverted = alreadyConverted;
        return record;
    }

    // Must match the place where the converter puts the name "Lead" of the pack "Bank".
    const std::string mPath = mFolder / "New V3/User/Bank/Lead";
};
} // namespace

TEST_F(ConverterAddPreset, UnchangedEarlierResultIsUntickedAndMayBeOverwritten)
{
    ConvertEarlier();
    mConverter.AddPreset(Found());
    ASSERT_EQ(1u, mConverter.GetPresets().size());
    // File and history both say 100, so there is nothing new to convert and the record starts
    // unticked.
    EXPECT_FALSE(mConverter.GetPresets()[0].mSelected);
    EXPECT_TRUE(mConverter.GetPresets()[0].mAlreadyConverted);
}

TEST_F(ConverterAddPreset, ResultSavedSinceIsUntickedAndKept)
{
    ConvertEarlier();
    JuceQuindelLib::PresetData resaved = mConverter.Preset();
    // One more than the recorded 100 is enough, since any difference shows that the file was saved
    // after the conversion.
    resaved.mId.mSaveTime = 101;
    ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(mPath, resaved));

    mConverter.AddPreset(Found(true));
    ASSERT_EQ(1u, mConverter.GetPresets().size());
    EXPECT_FALSE(mConverter.GetPresets()[0].mSelected);
    EXPECT_FALSE(mConverter.GetPresets()[0].mAlreadyConverted);
}

TEST_F(ConverterAddPreset, DeletedOrUnknownResultKeepsTheRecordsFlags)
{
    ConvertEarlier();
    // Only the file goes. The history still names it, and that entry alone must not untick the
    // record.
    boost::filesystem::remove(mPath);
    mConverter.AddPreset(Found(true));

    ConvertedPreset other = Found();
    other.mName = "Never converted";
    mConverter.AddPreset(other);

    ASSERT_EQ(2u, mConverter.GetPresets().size());
    EXPECT_TRUE(mConverter.GetPresets()[0].mSelected);
    EXPECT_TRUE(mConverter.GetPresets()[0].mAlreadyConverted);
    EXPECT_TRUE(mConverter.GetPresets()[1].mSelected);
    EXPECT_FALSE(mConverter.GetPresets()[1].mAlreadyConverted);
}

TEST_F(ConverterAddPreset, LooksUpTheFilteredNameAndPack)
{
    // The slash is dropped, so the file is named "Lead" and the save reports a modified preset.
    Build("Le/ad", "Ba:nk", 100);
    ASSERT_EQ(kStatusModified, mConverter.SaveConvertedPreset(ProductFolder(), false));
    ConvertedPreset record = Found();
    record.mName = "Le/ad";
    record.mBank = "Ba:nk";
    // The lookup must filter the names just as the save does. With the raw names it would find no
    // entry and leave the record ticked.
    mConverter.AddPreset(record);
    EXPECT_FALSE(mConverter.GetPresets()[0].mSelected);
    // The filtered name serves only the lookup; the record keeps the name as it was found.
    EXPECT_EQ("Le/ad", mConverter.GetPresets()[0].mName);
}

TEST_F(ConverterAddPreset, CountsFollowStatusesAndSelection)
{
    // Equal records are not merged, so this gives five entries.
    for (int i = 0; i < 5; ++i)
        mConverter.AddPreset(Found());
    mConverter.GetPresets()[4].mSelected = false;
    mConverter.SetPresetStatus(0, kStatusConverted);
    mConverter.SetPresetStatus(1, kStatusModified);
    mConverter.SetPresetStatus(2, kStatusModified);
    mConverter.SetPresetStatus(3, kStatusFailed);
    EXPECT_EQ(1, mConverter.GetConvertedCount());
    EXPECT_EQ(2, mConverter.GetModifiedCount());
    EXPECT_EQ(1, mConverter.GetFailedCount());
    // Five records less the unticked one. A status, even a failed one, does not change the
    // selection.
    EXPECT_EQ(4, mConverter.GetSelectedCount());

    mConverter.ResetResults();
    EXPECT_EQ(0, mConverter.GetConvertedCount() + mConverter.GetModifiedCount() + mConverter.GetFailedCount());
    EXPECT_TRUE(mConverter.GetInstrumentEntry().mSelected);
    mConverter.ClearPresets();
    EXPECT_TRUE(mConverter.GetPresets().empty());
}

// A recorded result that the scan found saved since may have been rewritten
// by a run killed before its history: when it holds this conversion's
// preset, all but its save time, it is the result (the history takes its
// save time); else the result goes to "Lead_1". A recorded file the scan
// found unchanged keeps the copy rule for a preset saved without keepName.
TEST_F(ConverterAddPreset, ARecordedFileSavedSinceAndHoldingThisPresetIsTheResult)
{
    const struct
    {
        const char* mCase;
        bool mSavedSince;
        float mCutoff;
        const char* mSavedName;
        std::uint64_t mRecorded;
    } cases[] = {
        {"saved since, equal", true, 0.5f, "Lead", 150},
        {"saved since, different", true, 0.75f, "Lead_1", 200},
        {"unchanged, equal", false, 0.5f, "Lead_1", 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        // Without this, "Lead" from the case before would be taken and the earlier result of this
        // case would be numbered.
        boost::filesystem::remove_all(ProductFolder());
        ConversionHistory::Kill();
        ConvertEarlier();
        if (c.mSavedSince)
        {
            // Only the file moves on to 150; the history still says 100, which is how the scan
            // notices the later save.
            JuceQuindelLib::PresetData rewritten = mConverter.Preset();
            rewritten.mId.mSaveTime = 150;
            ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(mPath, rewritten));
        }
        mConverter.ClearPresets();
        // The scan has to come after the rewrite and before the save, because the save acts on
        // what it found.
        mConverter.AddPreset(Found());

        Build("Lead", "Bank", 200);
        mConverter.Preset().mParamValues["Cutoff"] = c.mCutoff;
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(c.mSavedName, mConverter.Preset().mId.mName);
        const std::string saved = mFolder / ("New V3/User/Bank/" + std::string(c.mSavedName));
        // When the file is taken as the result, its entry moves from 100 to the file's own 150,
        // not to the 200 of the preset just built. A new "Lead_1" gets 200.
        EXPECT_EQ(std::optional<std::uint64_t>(c.mRecorded), ConversionHistory::GetInstance()->Find(saved));
        JuceQuindelLib::PresetDataId id;
        // File and history must agree, or the next scan would take the result for one saved since.
        ASSERT_TRUE(JuceQuindelLib::ReadPresetDataId(saved, id));
        EXPECT_EQ(c.mRecorded, id.mSaveTime);
    }
}

// Records whose names give one file are planned that name, then "_1", "_2",
// ... in the order found, past the names planned before; other packs, other
// names and a new scan plan afresh.
TEST_F(ConverterAddPreset, PlansOneFilePerRecordInTheOrderFound)
{
    // ".Pad" loses its dot and becomes the second "Pad", so it takes "Pad_1". The real "Pad_1"
    // then finds its name gone and becomes "Pad_1_1", and the next "Pad" skips to "Pad_2". The
    // long names are cut to the same 21 characters; the number is added after the cut and may
    // exceed that length.
    const struct
    {
        const char* mName;
        const char* mBank;
        const char* mPlanned;
        std::uint32_t mNumber;
    } records[] = {
        {"Pad", "Bank", "Pad", 0},
        {".Pad", "Bank", "Pad_1", 1},
        {"Pad_1", "Bank", "Pad_1_1", 1},
        {"Pad", "Other", "Pad", 0},
        {"Pad", "Bank", "Pad_2", 2},
        {"Twenty One Characters A", "Bank", "Twenty One Characters", 0},
        {"Twenty One Characters B", "Bank", "Twenty One Characters_1", 1},
    };
    // The second pass must give the same plan. If ClearPresets left the planned names behind, the
    // first "Pad" would now become "Pad_3".
    for (int scan = 0; scan < 2; ++scan)
    {
        mConverter.ClearPresets();
        for (const auto& r : records)
        {
            ConvertedPreset record = Found();
            record.mName = r.mName;
            record.mBank = r.mBank;
            mConverter.AddPreset(record);
        }
        // Has to stop the test on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(mConverter.GetPresets().size(), std::size(records));
        for (std::size_t i = 0; i < std::size(records); ++i)
        {
            EXPECT_EQ(mConverter.GetPresets()[i].mPlannedName, records[i].mPlanned) << i;
            EXPECT_EQ(mConverter.GetPresets()[i].mPlannedNumber, records[i].mNumber) << i;
        }
    }
}
