/*
 * Runs SaveConvertedPreset on real folders and checks the returned status, the file and the
 * history entry against each other. A save filters the texts of the converter's preset, picks a
 * free name unless keepName is set, writes the file and records its save time only on success. It
 * changes the converter's preset in place, so the tests call Build again before each save. Some
 * tests keep a FileSyncBatch alive around the saves, which remembers folders and free names
 * between them and is synced at the end. Others replace the write or sync calls to force a failure
 * or to count syncs.
 */
#include "TestConverter.h"

#include "Conversion/ConverterConstants.h"
#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Preset/PresetFiles.h"
#include "TestSupport/LogCapture.h"

#include <cerrno>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace Quindel;
using Quindel::Testing::ConverterTest;
using Quindel::Testing::CoutCapture;

namespace
{
// One row of the table: the texts before the save, then the status and the texts expected after
// it.
struct SaveCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* mLabel;
    std::string mName;
    std::string mPack;
    std::string mSoundDesigner;
    std::string mType;
    // 1 is kStatusConverted, and 2 is kStatusModified, returned when filtering changed a text.
    int mStatus;
    std::string mSavedName;
    std::string mSavedPack;
    std::string mSavedSoundDesigner;
    std::string mSavedType;
};

// GoogleTest finds this through the namespace of SaveCase and shows the label for a failed row
// instead of the bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.mLabel;
}

// ConverterTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConverterSaveStatus : public ConverterTest, public ::testing::WithParamInterface<SaveCase>
{
};
} // namespace

TEST_P(ConverterSaveStatus, CleansTextsAndReportsChanges)
{
    const SaveCase& c = GetParam();
    Build(c.mName, c.mPack);
    // Set after Build, so that the row's texts replace whatever Build put there.
    mConverter.Preset().mId.mSoundDesigner = c.mSoundDesigner;
    mConverter.Preset().mId.mType = c.mType;

    EXPECT_EQ(c.mStatus, mConverter.SaveConvertedPreset(ProductFolder(), false));

    // The save writes the filtered texts back into the converter's preset, so this refers to the
    // result and not to the input.
    const JuceQuindelLib::PresetDataId& id = mConverter.Preset().mId;
    EXPECT_EQ(c.mSavedName, id.mName);
    EXPECT_EQ(c.mSavedPack, id.mPack);
    EXPECT_EQ(c.mSavedSoundDesigner, id.mSoundDesigner);
    EXPECT_EQ(c.mSavedType, id.mType);
    EXPECT_EQ(kDefaultComment, id.mComment);

    // Built from the expected texts, so the load below also proves that the folder and the file
    // carry the filtered names.
    const std::string path = mFolder / ("New V3/User/" + c.mSavedPack + "/" + c.mSavedName);
    JuceQuindelLib::PresetData saved;
    ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(path, saved, false));
    EXPECT_TRUE(saved == mConverter.Preset());
    EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(path));
}

// Names and sound designers are cut to 21 characters, packs and types to 16: 25 times "n" leaves
// 21, and "Seventeen letters" loses its last letter. Bytes outside ASCII and the slash are
// dropped, which turns the accented name into "CafLead". ".." gets an underscore in front, and a
// name with nothing left becomes "_". An empty pack takes the default pack without counting as a
// change, so that row expects 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ConverterSaveStatus,
    ::testing::Values(
        SaveCase{"Plain", "Lead", "Bank", "Jo", "Keys", 1, "Lead", "Bank", "Jo", "Keys"},
        SaveCase{"NameOf21", std::string(21, 'n'), "Bank", "", "Keys", 1, std::string(21, 'n'), "Bank", "", "Keys"},
        SaveCase{"NameOf25", std::string(25, 'n'), "Bank", "", "Keys", 2, std::string(21, 'n'), "Bank", "", "Keys"},
        SaveCase{"AccentAndSlash", "Caf\xC3\xA9/Lead", "Bank", "", "Keys", 2, "CafLead", "Bank", "", "Keys"},
        SaveCase{"EmptyPackAndComment", "Lead", "", "", "Keys", 1, "Lead", kDefaultPack, "", "Keys"},
        SaveCase{"LongPack", "Lead", "Seventeen letters", "", "Keys", 2, "Lead", "Seventeen letter", "", "Keys"},
        SaveCase{"LongSoundDesigner", "Lead", "Bank", std::string(22, 's'), "Keys", 2, "Lead", "Bank",
                 std::string(21, 's'), "Keys"},
        SaveCase{"LongType", "Lead", "Bank", "", std::string(17, 't'), 2, "Lead", "Bank", "", std::string(16, 't')},
        SaveCase{"DotsName", "..", "Bank", "", "Keys", 2, "_..", "Bank", "", "Keys"},
        SaveCase{"DotsPack", "Lead", "..", "", "Keys", 2, "Lead", "_..", "", "Keys"},
        SaveCase{"NameFilteredAway", "\xC3\xA9\xC3\xA9", "Bank", "", "Keys", 2, "_", "Bank", "", "Keys"}),
    [](const auto& info) { return std::string(info.param.mLabel); });

TEST_F(ConverterTest, DotsNameSavesInsideTheBankFolder)
{
    // Joined to the pack's folder, a bare ".." would mean the folder above it, so the name has to
    // change before a path is made.
    Build("..", "Bank");
    ASSERT_EQ(kStatusModified, mConverter.SaveConvertedPreset(ProductFolder(), false));
    EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / "New V3/User/Bank/_.."));
    EXPECT_FALSE(boost::filesystem::is_regular_file(mFolder / "New V3/User/Bank"));
}

TEST_F(ConverterTest, NewNamesAreNumberedWhenTheNameIsTaken)
{
    // The files of the earlier passes hold the same preset, but the history names them, so they
    // count as taken and the number goes up.
    for (const char* expected : {"Lead", "Lead_1", "Lead_2"})
    {
        Build("Lead", "Bank");
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(expected, mConverter.Preset().mId.mName);
        EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / ("New V3/User/Bank/" + std::string(expected))));
    }
}

// In a batch the free name found is passed to the save instead of tested
// again; the batch forgets it once the save is over, whether it succeeded.
TEST_F(ConverterTest, InABatchTheFreeNameFoundIsSavedAndForgotten)
{
    // The batch is not handed to the save; being alive is enough for the save to use it.
    JuceQuindelLib::Ground::FileSyncBatch batch;
    for (const char* expected : {"Lead", "Lead_1"})
    {
        Build("Lead", "Bank");
        CoutCapture log;
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(expected, mConverter.Preset().mId.mName);
        const std::string path = mFolder / ("New V3/User/Bank/" + std::string(expected));
        EXPECT_TRUE(boost::filesystem::is_regular_file(path));
        // If the batch still held "Lead" to be missing, the second pass would choose that name
        // again and overwrite the first result.
        EXPECT_FALSE(batch.KnowsMissing(path));
        EXPECT_EQ(std::string::npos, log.Text().find("will be erased"));
    }
    Build("Pad", "Bank");
    // A parameter that is not a number makes the save fail after its name was chosen, which is the
    // path where the batch must also forget the name.
    mConverter.Preset().mParamValues["Broken"] = std::numeric_limits<float>::quiet_NaN();
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), false));
    EXPECT_FALSE(batch.KnowsMissing(mFolder / "New V3/User/Bank/Pad"));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "New V3/User/Bank/Pad"));
}

TEST_F(ConverterTest, KeepNameOverwritesTheEarlierResult)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    Build("Lead", "Bank", 200);
    // Differs from the first save, so the value read back tells which of the two saves the file
    // came from.
    mConverter.Preset().mParamValues["Cutoff"] = 0.75f;
    EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), true));

    const std::string path = mFolder / "New V3/User/Bank/Lead";
    JuceQuindelLib::PresetData saved;
    ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(path, saved, false));
    EXPECT_FLOAT_EQ(0.75f, saved.mParamValues.at("Cutoff"));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "New V3/User/Bank/Lead_1"));
    // The entry follows the overwrite from 100 to 200; left at 100, the next scan would take the
    // file for one saved since.
    EXPECT_EQ(std::optional<std::uint64_t>(200), ConversionHistory::GetInstance()->Find(path));
}

TEST_F(ConverterTest, FailedSaveLeavesNothingAndNoHistory)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    const std::string path = mFolder / "New V3/User/Bank/Lead";

    Build("Lead", "Bank", 200);
    mConverter.Preset().mParamValues["Broken"] = std::numeric_limits<float>::quiet_NaN();
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), true));
    // The earlier result goes too: keepName aimed the failing save at the same path, and the file
    // there is deleted after the failure.
    EXPECT_FALSE(boost::filesystem::exists(path));
    EXPECT_NE(std::string::npos, log.Text().find("File deleted : " + path));
    // A failed save leaves the history alone, so the entry of the first save remains although its
    // file is gone.
    EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(path));
}

TEST_F(ConverterTest, FailedSaveNeverRemovesAFolderInThePresetsPlace)
{
    const std::string path = mFolder / "New V3/User/Bank/Lead";
    // The folder inside shows whether the handling of the failure removes anything below the
    // preset's path.
    boost::filesystem::create_directories(path + "/keep");
    Build("Lead", "Bank");
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), true));
    EXPECT_TRUE(boost::filesystem::is_directory(path + "/keep"));
    EXPECT_FALSE(ConversionHistory::GetInstance()->Find(path).has_value());
}

// A full disk: the replacement of an earlier result cannot write its twin.
// The save replaced nothing, so nothing is removed: the earlier result stays
// byte for byte, with its history entry, and the log says why.
TEST_F(ConverterTest, AWriteThatFailsBeforeItsRenameKeepsTheEarlierResult)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    const std::string path = mFolder / "New V3/User/Bank/Lead";
    // Kept as bytes, because comparing loaded presets would not notice a file rewritten with equal
    // contents.
    const std::string earlier = Testing::ReadFile(path);

    Build("Lead", "Bank", 200);
    mConverter.Preset().mParamValues["Cutoff"] = 0.75f;
    // Replaces the write call while it is in scope. Each write fails, so no byte of the new preset
    // reaches the disk.
    const JuceQuindelLib::Ground::ScopedWriteCall full{[](int, const char*, std::size_t)
                                                       {
                                                           // Has to be set before the return, since the reason
                                                           // in the log is the text of this error.
                                                           errno = ENOSPC;
                                                           return ssize_t{-1};
                                                       }};
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), true));
    EXPECT_EQ(earlier, Testing::ReadFile(path));
    const boost::filesystem::directory_iterator bank(mFolder / "New V3/User/Bank");
    // Only "Lead" may be left; a second entry would be an unfinished twin beside it.
    EXPECT_EQ(1, std::distance(bank, boost::filesystem::directory_iterator()));
    EXPECT_NE(std::string::npos, log.Text().find("No space left on device"));
    EXPECT_EQ(std::string::npos, log.Text().find("File deleted"));
    EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(path));
}

// A file at the name that no history names and that holds this preset, all
// but its save time, is the result of a run that ended before its history:
// it is taken as is, under its own save time. Any other file at the name
// keeps it and the result goes to "Lead_1".
TEST_F(ConverterTest, AnUnrecordedFileHoldingThisPresetIsTakenAsTheResult)
{
    // mRecorded tells whether the history still names the first file, and mSavedName where the
    // second save must end up. A cutoff of 0.5 is what Build gives, so only 0.75 makes the two
    // presets differ.
    const struct
    {
        const char* mCase;
        bool mRecorded;
        float mCutoff;
        const char* mSavedName;
    } cases[] = {
        {"unrecorded and equal", false, 0.5f, "Lead"},
        {"unrecorded and different", false, 0.75f, "Lead_1"},
        {"recorded and equal", true, 0.5f, "Lead_1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        // Folder and history both start afresh, or the first save of a case would meet the files
        // of the case before.
        boost::filesystem::remove_all(ProductFolder());
        ConversionHistory::Kill();
        Build("Lead", "Bank", 100);
        ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        const std::string path = mFolder / "New V3/User/Bank/Lead";
        const std::string earlier = Testing::ReadFile(path);
        // Forgets the first save while its file stays, the state a run leaves when it ends before
        // writing its history.
        if (!c.mRecorded)
            ConversionHistory::Kill();

        Build("Lead", "Bank", 200);
        mConverter.Preset().mParamValues["Cutoff"] = c.mCutoff;
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(c.mSavedName, mConverter.Preset().mId.mName);
        // Holds in each case: the first file is either taken as it is or avoided by a number, but
        // not rewritten.
        EXPECT_EQ(earlier, Testing::ReadFile(path));
        const std::string saved = mFolder / ("New V3/User/Bank/" + std::string(c.mSavedName));
        // A file that is taken keeps its own time 100 in the history, not the 200 of the preset
        // just built; a new "Lead_1" gets 200.
        EXPECT_EQ(std::optional<std::uint64_t>(saved == path ? 100 : 200),
                  ConversionHistory::GetInstance()->Find(saved));
    }
}

// The file taken may never have been synced by the run that wrote it: the
// batch syncs its folder before any history names it.
TEST_F(ConverterTest, AnEarlierResultTakenInABatchIsSyncedWithIt)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    // Makes the file an unrecorded one, so that the save below takes it instead of choosing
    // "Lead_1".
    ConversionHistory::Kill();
    int fileSystemSyncs = 0;
    // Both replacements report success without syncing anything. The second one also counts its
    // calls, and its result is true because the raised count is above 0.
    const JuceQuindelLib::Ground::ScopedSyncCalls counting{
        {[](int) { return true; }, [&fileSystemSyncs](int) { return ++fileSystemSyncs > 0; }}};
    // Starts after the first save, so whatever it has to sync can only come from the second.
    JuceQuindelLib::Ground::FileSyncBatch batch;
    Build("Lead", "Bank", 200);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    // Makes sure the file was taken; a newly written "Lead_1" would need a sync anyway and prove
    // nothing.
    ASSERT_EQ("Lead", mConverter.Preset().mId.mName);
    EXPECT_TRUE(batch.Sync());
    // The folder joined the batch although the second save kept the file that was already there.
    EXPECT_EQ(1, fileSystemSyncs);
}

// A batch tests a folder it has made once; the user may move the product
// folder away between two saves. The next save makes it again and saves into
// it, saying so; the moved folder keeps what was saved before. The batch's
// sync tells that the folder written into first is not the one there now,
// though the new one synced.
TEST_F(ConverterTest, AProductFolderMovedBetweenTwoSavesIsMadeAgain)
{
    const Testing::LogCapture log;
    JuceQuindelLib::Ground::FileSyncBatch batch;
    Build("Lead", "Bank");
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    // Happens behind the batch's back, which still remembers the folder as made.
    boost::filesystem::rename(ProductFolder(), mFolder / "Moved V3");

    // The first of these saves makes the folder again and the second finds it there, so the
    // message below is expected just once.
    for (const char* name : {"Pad", "Bass"})
    {
        Build(name, "Bank");
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false)) << name;
        EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / ("New V3/User/Bank/" + std::string(name)))) << name;
    }
    EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / "Moved V3/User/Bank/Lead"));
    EXPECT_EQ(1u, log.Matching({"The folder ", "New V3/User/Bank was gone", "made again"}).size());
    // False here reports the replaced folder and not a failed sync, which is why it is listed as
    // changed and the failed set is empty.
    EXPECT_FALSE(batch.Sync());
    EXPECT_EQ(batch.GetChangedFolders(), std::set<std::string>{ProductFolder() + "/User/Bank"});
    EXPECT_TRUE(batch.GetFailedFolders().empty());
}
