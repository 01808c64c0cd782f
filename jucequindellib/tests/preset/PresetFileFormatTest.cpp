/*
 * Pins the bytes of a saved preset and what saving does to the disk around them. Two made presets,
 * one bare and one with slots, lists and texts, are held against golden strings, Boost's own
 * writer and reader by way of the Golden records, and the project's loader. The save tests then
 * replace the sync and write calls, or put a directory or another file in the way, and look at the
 * disk and the log. The last tests repeat the comparison under a decimal comma locale and over
 * thousands of floats.
 */
#include "GoldenPresetTypes.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/ShellCommand.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>
#include <fstream>

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;

namespace
{
// Save time and version are fixed values, so the bytes are the same on each run. The empty sound
// designer shows in the golden strings as length 0 followed by two blanks.
PresetDataId MakeLeadId()
{
    PresetDataId id;
    id.mName = "Lead";
    id.mPack = "Bank";
    id.mInstrumentId = 3;
    id.mComment = "Converted from Zelmo4";
    id.mSaveTime = 1500000000;
    id.mVersion = "3";
    return id;
}

PresetData MakeSinglePreset()
{
    PresetData data;
    data.mId = MakeLeadId();
    data.mParamValues["Cutoff"] = 0.5f;
    return data;
}

PresetData MakeMultiPreset()
{
    PresetData data = MakeSinglePreset();
    data.mId.mMode = 1;
    data.mId.mCharacteristics = {"Warm", "Dark"};
    PresetDataId part = MakeLeadId();
    part.mName = "Part";
    // Written as the number 7, not as a character: Boost's text archive widens 8-bit integers.
    part.mFlag1 = 7;
    data.mSlotPresets = {part, part};
    // The first list stays empty and the second gets one id. The golden string has "0 3" for the
    // one and "1 3" plus the id for the other, count before item version.
    data.mSlotPresetLists.resize(2);
    data.mSlotPresetLists[1].push_back(part);
    data.mTextValues["Wave"] = "saw";
    return data;
}

// After the signature and library version 10 come tracking 0 and class version 3, once for the
// preset and once for its id. Strings are length, blank, bytes. A container type gives tracking
// and class version at its first appearance, then count and item version: the empty slot presets
// after the mode are "0 0 0 3", the parameter map is "0 0 1 0", followed by "0 0" for the pair
// type and the one entry. Floats have ten significant digits.
const std::string kSingleGolden =
    "22 serialization::archive 10 0 3 0 3 4 Lead 4 Bank 3 0  7 Unknown 0 0 0 0 0 0 21 Converted from Zelmo4 "
    "1500000000 1 3 0 0 0 0 0 0 0 3 0 0 0 0 0 0 1 0 0 0 6 Cutoff 5.000000000e-01 0 0 0 0\n";

// Inner lists of the slot preset lists carry no class information: their type
// was introduced by the slot presets.
const std::string kMultiGolden =
    "22 serialization::archive 10 0 3 0 3 4 Lead 4 Bank 3 0  7 Unknown 0 0 2 0 4 Warm 4 Dark 0 0 "
    "21 Converted from Zelmo4 1500000000 1 3 0 0 0 1 0 0 2 3 "
    "4 Part 4 Bank 3 0  7 Unknown 0 0 0 0 21 Converted from Zelmo4 1500000000 1 3 7 0 0 0 "
    "4 Part 4 Bank 3 0  7 Unknown 0 0 0 0 21 Converted from Zelmo4 1500000000 1 3 7 0 0 0 "
    "0 0 2 0 0 3 1 3 4 Part 4 Bank 3 0  7 Unknown 0 0 0 0 21 Converted from Zelmo4 1500000000 1 3 7 0 0 0 "
    "0 0 1 0 0 0 6 Cutoff 5.000000000e-01 0 0 1 0 0 0 4 Wave 3 saw\n";

// A field added to the file format has to be added here, in Golden::Id and in its serialize, or
// the comparison with Boost's writer no longer covers the same data.
Golden::Id ToGolden(const PresetDataId& id)
{
    Golden::Id golden;
    golden.mName = id.mName;
    golden.mPack = id.mPack;
    golden.mInstrumentId = id.mInstrumentId;
    golden.mSoundDesigner = id.mSoundDesigner;
    golden.mType = id.mType;
    golden.mCharacteristics = id.mCharacteristics;
    golden.mIsFactory = id.mIsFactory;
    golden.mIsFavourite = id.mIsFavourite;
    golden.mComment = id.mComment;
    golden.mSaveTime = id.mSaveTime;
    golden.mVersion = id.mVersion;
    golden.mFlag1 = id.mFlag1;
    golden.mFlag2 = id.mFlag2;
    golden.mFlag3 = id.mFlag3;
    golden.mMode = id.mMode;
    return golden;
}

Golden::Preset ToGolden(const PresetData& data)
{
    Golden::Preset golden;
    golden.mId = ToGolden(data.mId);
    for (const PresetDataId& slot : data.mSlotPresets)
        golden.mSlotPresets.push_back(ToGolden(slot));
    for (const auto& list : data.mSlotPresetLists)
    {
        // Added before its ids are, so an empty list still counts as an entry.
        golden.mSlotPresetLists.emplace_back();
        for (const PresetDataId& id : list)
            golden.mSlotPresetLists.back().push_back(ToGolden(id));
    }
    golden.mParamValues = data.mParamValues;
    golden.mTextValues = data.mTextValues;
    return golden;
}

// Compares the fields the made presets fill, and the type; those left out keep their defaults in
// both presets.
void ExpectSameId(const Golden::Id& golden, const PresetDataId& id)
{
    EXPECT_EQ(golden.mName, id.mName);
    EXPECT_EQ(golden.mPack, id.mPack);
    EXPECT_EQ(golden.mInstrumentId, id.mInstrumentId);
    EXPECT_EQ(golden.mType, id.mType);
    EXPECT_EQ(golden.mCharacteristics, id.mCharacteristics);
    EXPECT_EQ(golden.mComment, id.mComment);
    EXPECT_EQ(golden.mSaveTime, id.mSaveTime);
    EXPECT_EQ(golden.mVersion, id.mVersion);
    EXPECT_EQ(golden.mFlag1, id.mFlag1);
    EXPECT_EQ(golden.mMode, id.mMode);
}

// The maker is a function pointer, so each test builds a fresh record; the golden text is pointed
// to, not copied.
struct FormatCase
{
    const char* mLabel;
    PresetData (*mMake)();
    const std::string* mGolden;
};

// GoogleTest finds this by argument-dependent lookup, so it belongs in the namespace of
// FormatCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.mLabel;
}

class PresetFileFormat : public ::testing::TestWithParam<FormatCase>
{
protected:
    TempFolder mFolder;
};
} // namespace

TEST_P(PresetFileFormat, WritesTheGoldenBytes)
{
    // The folders P/User/Bank do not exist yet, so the save has to create them.
    const std::string path = mFolder / "P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(path, GetParam().mMake()));
    EXPECT_EQ(*GetParam().mGolden, ReadFile(path));
}

TEST_P(PresetFileFormat, MatchesBoostsOwnWriterApartFromTheLibraryVersion)
{
    const PresetData data = GetParam().mMake();
    std::ostringstream boostOutput;
    {
        // The archive writes its final newline when destroyed, so the block must end before the
        // text is taken.
        boost::archive::text_oarchive archive(boostOutput);
        const Golden::Preset golden = ToGolden(data);
        archive << golden;
    }
    std::string expected = boostOutput.str();
    // The assertion stops the test if the linked Boost states a version other than 18; then just
    // the header is replaced, and the rest must match as it is.
    const std::string boostHeader = "22 serialization::archive 18 ";
    ASSERT_EQ(0u, expected.find(boostHeader));
    expected.replace(0, boostHeader.size(), "22 serialization::archive 10 ");

    const std::string path = mFolder / "P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(path, data));
    EXPECT_EQ(expected, ReadFile(path));
}

TEST_P(PresetFileFormat, IsReadBackByBoostsOwnTextArchive)
{
    const PresetData data = GetParam().mMake();
    const std::string path = mFolder / "P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(path, data));

    std::ifstream stream(path, std::ios::binary);
    boost::archive::text_iarchive archive(stream);
    EXPECT_EQ(10u, archive.get_library_version());
    Golden::Preset golden;
    archive >> golden;
    ExpectSameId(golden.mId, data.mId);
    // Asserted, not just expected, because the loop indexes golden by the size of data.
    ASSERT_EQ(data.mSlotPresets.size(), golden.mSlotPresets.size());
    for (std::size_t i = 0; i < data.mSlotPresets.size(); ++i)
        ExpectSameId(golden.mSlotPresets[i], data.mSlotPresets[i]);
    ASSERT_EQ(data.mSlotPresetLists.size(), golden.mSlotPresetLists.size());
    EXPECT_EQ(data.mParamValues, golden.mParamValues);
    EXPECT_EQ(data.mTextValues, golden.mTextValues);
}

TEST_P(PresetFileFormat, RoundTripsToAnEqualRecord)
{
    const PresetData data = GetParam().mMake();
    const std::string path = mFolder / "P/User/Bank/Lead";
    ASSERT_TRUE(SavePresetToFile(path, data));
    PresetData loaded;
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, false));
    EXPECT_TRUE(loaded == data);

    // The identifier read on its own has to agree with the one from the full load.
    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(loaded.mId, id);
}

// The labels become part of the test names, so they must be plain letters and digits without
// blanks.
INSTANTIATE_TEST_SUITE_P(Presets, PresetFileFormat,
                         ::testing::Values(FormatCase{"Single", &MakeSinglePreset, &kSingleGolden},
                                           FormatCase{"Multi", &MakeMultiPreset, &kMultiGolden}),
                         [](const auto& info) { return std::string(info.param.mLabel); });

TEST(PresetFileSave, OverwritesAnExistingFileAndSaysSo)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    Quindel::Testing::WriteFile(path, "old content that is longer than the preset file itself, surely, yes it is.");
    Quindel::Testing::CoutCapture log;
    ASSERT_TRUE(SavePresetToFile(path, MakeSinglePreset()));
    EXPECT_EQ(kSingleGolden, ReadFile(path));
    EXPECT_NE(std::string::npos, log.Text().find("The file exist but will be erased " + path));
}

TEST(PresetFileSave, CheckFailsOnAValueThatDoesNotReadBackAndKeepsTheFile)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    PresetData data = MakeSinglePreset();
    // NaN is written, but the read-back check then fails on it. A false from SavePresetToFile
    // therefore does not mean that nothing was written.
    data.mParamValues["Broken"] = std::numeric_limits<float>::quiet_NaN();
    Quindel::Testing::CoutCapture log;
    EXPECT_FALSE(SavePresetToFile(path, data));
    EXPECT_TRUE(boost::filesystem::is_regular_file(path));
    EXPECT_NE(std::string::npos, log.Text().find("Failed to check for errors in file " + path + " with error : "));
}

TEST(PresetFileSave, ReportsAFileThatCannotBeWritten)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    // A directory occupies the file's own path, so the save has to fail, and without removing it.
    boost::filesystem::create_directories(path);
    Quindel::Testing::CoutCapture log;
    EXPECT_FALSE(SavePresetToFile(path, MakeSinglePreset()));
    EXPECT_NE(std::string::npos, log.Text().find("Failed to write data to " + path));
    EXPECT_TRUE(boost::filesystem::is_directory(path));
}

// A name found free (a batch's missing file) that another program takes
// before the save is not replaced unannounced: the save says so, syncs the
// new file before its rename and keeps the taken file's mode.
TEST(PresetFileSave, ANameTakenAfterItWasFoundFreeIsReplacedAsAnExistingFile)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    Quindel::Testing::WriteFile(path, "another program's");
    // Owner read and write alone is narrower than the mode a new file usually gets, so losing it
    // would show below.
    const auto mode = boost::filesystem::owner_read | boost::filesystem::owner_write;
    boost::filesystem::permissions(path, mode);
    std::vector<std::string> calls;
    // While this object lives, the two functions take the place of the sync calls for a file and
    // for a file system, record which was asked for and report success. They capture the vector by
    // reference, so it is declared first.
    const Ground::ScopedSyncCalls counting{{[&calls](int)
                                            {
                                                calls.push_back("file");
                                                return true;
                                            },
                                            [&calls](int)
                                            {
                                                calls.push_back("file system");
                                                return true;
                                            }}};
    Ground::FileSyncBatch batch;
    // The file exists, yet the batch is told it is missing: the state after another program took
    // the name in between.
    batch.AddMissingFile(path);
    Quindel::Testing::CoutCapture log;
    EXPECT_EQ(PresetSaveResult::kSaved, SavePresetFile(path, MakeSinglePreset()));
    EXPECT_EQ(kSingleGolden, ReadFile(path));
    EXPECT_NE(std::string::npos, log.Text().find("The file exist but will be erased " + path));
    // One sync of the file itself and none of the file system, checked while the batch is still
    // alive.
    EXPECT_EQ(calls, std::vector<std::string>{"file"});
    EXPECT_EQ(mode, boost::filesystem::status(path).permissions());
    // The batch has to drop the name, because its note stops being true once a file is there.
    EXPECT_FALSE(batch.KnowsMissing(path));
}

// A full disk: the earlier file stays whole, no twin stays beside it, and the
// log line names the cause.
TEST(PresetFileSave, AFullDiskLeavesTheEarlierFileAndSaysWhy)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    Quindel::Testing::WriteFile(path, "earlier result");
    // Follows the contract of write: -1 is returned and the cause is left in errno, from which the
    // log text checked below is made.
    const Ground::ScopedWriteCall full{[](int, const char*, std::size_t)
                                       {
                                           errno = ENOSPC;
                                           return ssize_t{-1};
                                       }};
    Quindel::Testing::CoutCapture log;
    EXPECT_EQ(PresetSaveResult::kNotWritten, SavePresetFile(path, MakeSinglePreset()));
    EXPECT_EQ("earlier result", ReadFile(path));
    // Counts the folder's entries: 1 is Lead itself, and a leftover temporary file would make it
    // 2.
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(folder / "P/User/Bank"),
                               boost::filesystem::directory_iterator()));
    EXPECT_NE(std::string::npos,
              log.Text().find("Failed to write data to " + path + " with error : No space left on device"));
}

#if defined(__SANITIZE_ADDRESS__)
// glibc's newlocale copies LOCPATH into a buffer it never frees, once per
// call: the leak check of the sanitizer build must not take it for ours.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak checker calls this function by its fixed name and ignores a leak whose call stack
    // holds the given function; other leaks are still reported.
    return "leak:__argz_add_sep\n";
}
#endif

namespace
{
// A locale with a decimal comma and digits grouped by ".", made from Debian's
// locale sources into the test's own folder and set as the process's global
// locale while the object lives.
class PresetFileCommaLocale
{
public:
    // Members are built in their declared order: the folder, then LOCPATH pointing to it, then
    // localedef's output inside it. Reordering them would break this.
    PresetFileCommaLocale()
        : mMade(Quindel::Testing::RunShellCommand("localedef -i de_DE -f ISO-8859-1 " +
                                                  Quindel::Testing::ShellQuoted(mFolder / "de_DE.iso88591")))
    {
        // On failure the global locale is left alone. mPrevious is then a default std::locale, a
        // copy of the current global one, so the destructor's restore changes nothing.
        if (mMade.mExitCode != 0)
            return;
        // glibc reduces the codeset to lower-case letters and digits when it looks for the folder,
        // so ISO-8859-1 finds iso88591. The call returns the locale to put back.
        mPrevious = std::locale::global(std::locale("de_DE.ISO-8859-1"));
    }
    // Runs before the members are destroyed, so the locale is restored while LOCPATH and the
    // folder still exist.
    ~PresetFileCommaLocale() { std::locale::global(mPrevious); }
    PresetFileCommaLocale(const PresetFileCommaLocale&) = delete;
    PresetFileCommaLocale& operator=(const PresetFileCommaLocale&) = delete;

    const Quindel::Testing::CommandResult& Made() const { return mMade; }

private:
    TempFolder mFolder;
    Quindel::Testing::ScopedEnvironment mLocalePath{"LOCPATH", mFolder.Path()};
    Quindel::Testing::CommandResult mMade;
    std::locale mPrevious;
};
} // namespace

// Writer and reader both use the classic locale: under a global locale with
// a decimal comma the file is the same bytes and reads back equal.
TEST(PresetFileLocale, SavesAndLoadsUnderADecimalCommaGlobalLocale)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    const PresetFileCommaLocale comma;
    ASSERT_EQ(0, comma.Made().mExitCode) << comma.Made().mOutput;
    // A stream takes the global locale when it is constructed, so the probe comes after comma. It
    // proves the locale is in force; otherwise the test could pass without testing anything. The
    // grouped number is the preset's own save time.
    std::ostringstream probe;
    probe << 0.5 << " " << 1500000000;
    ASSERT_EQ("0,5 1.500.000.000", probe.str());

    Quindel::Testing::CoutCapture log;
    ASSERT_TRUE(SavePresetToFile(path, MakeSinglePreset()));
    EXPECT_EQ(kSingleGolden, ReadFile(path));
    PresetData loaded;
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, false));
    EXPECT_TRUE(loaded == MakeSinglePreset());
    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(MakeLeadId(), id);
}

namespace
{
// Floats that stress the text of a float: zeros, the ends of the normal and
// subnormal ranges, values whose tenth digit is a tie, values that are not
// finite, and a spread of bit patterns over every exponent.
std::vector<float> FloatsToWrite()
{
    std::vector<float> values{0.0f,
                              -0.0f,
                              1.0f,
                              -1.0f,
                              0.5f,
                              1.0f / 3.0f,
                              0.1f,
                              1e-5f,
                              16777216.0f,
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min() / 3.0f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              -std::numeric_limits<float>::quiet_NaN(),
                              1.0000000005f,
                              9.9999999995f};
    // A fixed start gives the same values on each run. Unsigned arithmetic wraps at 2^32, and with
    // an odd increment and a multiplier one above a multiple of 4 the sequence runs through 2^32
    // patterns before repeating, so these 20000 are distinct.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 20000; ++i)
    {
        bits = bits * 1664525u + 1013904223u;
        float value = 0;
        // Copies the bits: a pointer cast would break the aliasing rules, and a conversion would
        // change the value.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}
} // namespace

// The preset writer formats floats itself: its text is Boost's own text
// archive's, byte for byte, for every kind of float.
TEST(PresetFileWriter, WritesFloatsAsBoostsTextArchiveDoes)
{
    const std::vector<float> values = FloatsToWrite();
    // 20 chosen values and 20000 patterns make 41 presets of up to 500 parameters, the last with
    // 20.
    for (std::size_t first = 0; first < values.size(); first += 500)
    {
        PresetData data = MakeSinglePreset();
        data.mParamValues.clear();
        for (std::size_t i = first; i < std::min(values.size(), first + 500); ++i)
            data.mParamValues["p" + std::to_string(i)] = values[i];
        std::ostringstream boostText(std::ios::out | std::ios::binary);
        // The project's header is written by hand and Boost's is switched off, since Boost would
        // state its own library version.
        boostText << kPresetArchiveHeader;
        {
            boost::archive::text_oarchive archive(boostText, boost::archive::no_header);
            archive << static_cast<const PresetData&>(data);
        }
        ASSERT_EQ(PresetArchiveText(data), boostText.str()) << "values from " << first;
    }
}

// A saved file is read back and compared with what was saved. The check knows
// the answer without reading the archive again only where reading it would
// give that answer: the verdict is the full read's for every kind of value.
TEST(PresetFileSave, TheCheckGivesTheFullReadsVerdictForEveryKindOfValue)
{
    TempFolder folder;
    const std::vector<float> values = FloatsToWrite();
    // The first 40 are the 20 chosen values, with zeros, infinities and NaNs among them, and 20
    // bit patterns.
    for (std::size_t i = 0; i < 40; ++i)
    {
        const std::string path = folder / ("P/User/Bank/Lead" + std::to_string(i));
        PresetData data = MakeSinglePreset();
        data.mParamValues["Value"] = values[i];
        Quindel::Testing::CoutCapture log;
        const bool saved = SavePresetToFile(path, data);
        // Stays false when reading throws, so an unreadable value and an unequal one count the
        // same.
        bool readsBackEqual = false;
        try
        {
            std::ifstream stream(path, std::ios::in | std::ios::binary);
            PresetData readBack;
            ReadPresetArchive(stream, readBack);
            readsBackEqual = readBack == data;
        }
        catch (const std::exception&)
        {
        }
        EXPECT_EQ(saved, readsBackEqual) << "value " << values[i];
        // Holds for failed checks too, as with NaN: the file keeps the text that was written.
        EXPECT_EQ(ReadFile(path), PresetArchiveText(data)) << "value " << values[i];
    }
}
