/*
 * Builds preset archives of formats 0, 1 and 2 token by token, writes them to a temporary folder
 * and checks what the current readers make of them. The builders spell out the stored order of
 * values, so a shifted or missing token would make later fields read from the wrong place. In the
 * tests of well-formed old files, a full load is followed by an identifier-only read of the same
 * path, and both must give the same identifier. The last two tests cover a file cut off after its
 * identifier and files that must be refused.
 */
#include "ArchiveTokens.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"

#include <gtest/gtest.h>

#include <map>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::Archive;
using Quindel::Testing::TempFolder;
using Quindel::Testing::Text;
using Quindel::Testing::Tokens;
using Quindel::Testing::WriteFile;

namespace
{
// Version 0: five leading values, an identifier of version 0, slot presets,
// parameter values and text values that may hold numbers.
std::string VersionZeroFile(const std::string& factory, const std::string& mode)
{
    // The five leading values are 4, 5, 6, the mode and 1; the identifier's own "0 0" header comes
    // after them. In "0 0 3 0 0 0" the 3 is the number of text pairs that follow, so it must
    // change with them. The texts cover a plain number, a word and "7x", a number with a tail.
    return Archive({"0 0",        "4 5 6",     mode,      "1",           "0 0",       Text("Lead"),      Text("Jo"),
                    Text("Bass"), factory,     "0 0 0 0", "0 0 1 0 0 0", Text("Vol"), "2.500000000e-01", "0 0 3 0 0 0",
                    Text("A"),    Text("0.5"), Text("B"), Text("abc"),   Text("C"),   Text("7x")});
}

std::string IdVersionOneFields(const std::string& name)
{
    // Eleven fields in stored order. "0 0 1 0" opens the characteristics with a count of 1, so
    // exactly one text, "Hot", follows. In "0 1" the second digit is the favourite flag, and 42 is
    // the save time.
    return Tokens({Text(name), Text("Bank"), "3", Text("Jo"), Text("Bass"), "0 0 1 0", Text("Hot"), "0 1", Text("hi"),
                   "42", Text("3")});
}

// Version 1: identifier fields 1 to 11, no slot preset lists.
std::string VersionOneFile()
{
    // The slot preset header "0 0 1 1" means one element with identifier version 1. "Part"
    // therefore has the same eleven fields, but its characteristics take only a count and an item
    // version, "0 0", because the archive writes a type's class header once. The other two zeros
    // are its flags.
    return Archive(
        {"0 1", "0 1", IdVersionOneFields("Lead"), "0 0 1 1",
         Tokens({Text("Part"), Text("Bank"), "0", Text(""), Text("Unknown"), "0 0 0 0", Text(""), "0", Text("")}),
         "0 0 1 0 0 0", Text("Vol"), "2.500000000e-01", "0 0 0 0"});
}

// Version 2: all fifteen identifier fields, no slot preset lists.
std::string VersionTwoFile()
{
    // "1 2 3 1" adds the three flags and the mode to the eleven earlier fields. "0 0 0 2" is an
    // empty slot preset list: count 0, item version 2.
    return Archive({"0 2", "0 2", IdVersionOneFields("Lead"), "1 2 3 1", "0 0 0 2", "0 0 1 0 0 0", Text("Vol"),
                    "2.500000000e-01", "0 0 1 0 0 0", Text("Name"), Text("x y")});
}

// One row of the version 0 run: the factory and mode tokens written to the file, and the pack and
// mode expected back. The pack also names the bank folder of the path.
struct VersionZeroCase
{
    const char* mFactory;
    const char* mMode;
    const char* mPack;
    std::int32_t mExpectedMode;
};

// GoogleTest finds this by argument lookup, so it must stay in the struct's namespace; otherwise a
// failure prints the raw bytes of the pointers.
void PrintTo(const VersionZeroCase& c, std::ostream* os)
{
    *os << c.mPack << " mode " << c.mMode;
}

class PresetFileVersionZero : public ::testing::TestWithParam<VersionZeroCase>
{
protected:
    // GoogleTest builds a new fixture for each parameter, so no case sees another's file.
    TempFolder mFolder;
};
} // namespace

TEST_P(PresetFileVersionZero, ShufflesTheLeadingValuesAndMovesNumbersToParameters)
{
    const VersionZeroCase& c = GetParam();
    const std::string path = mFolder / ("P/User/" + std::string(c.mPack) + "/Lead");
    WriteFile(path, VersionZeroFile(c.mFactory, c.mMode));

    PresetData data;
    ASSERT_TRUE(LoadPresetFromFile(path, data, false));
    EXPECT_EQ("Lead", data.mId.mName);
    EXPECT_EQ("Jo", data.mId.mSoundDesigner);
    EXPECT_EQ("Bass", data.mId.mType);
    EXPECT_EQ(c.mPack, data.mId.mPack);
    // The first two leading values swap places: 4, 5, 6 in the file become flag 2, flag 1 and flag
    // 3.
    EXPECT_EQ(5, data.mId.mFlag1);
    EXPECT_EQ(4, data.mId.mFlag2);
    EXPECT_EQ(6, data.mId.mFlag3);
    EXPECT_EQ(c.mExpectedMode, data.mId.mMode);
    EXPECT_EQ(0, data.mId.mInstrumentId);
    // "0.5" and "7x" move from the texts to the parameters, the latter as 7, so a leading number
    // is enough. "abc" has none and stays a text.
    const std::map<std::string, float> expectedParams{{"A", 0.5f}, {"C", 7.0f}, {"Vol", 0.25f}};
    EXPECT_EQ(expectedParams, data.mParamValues);
    const std::map<std::string, std::string> expectedTexts{{"B", "abc"}};
    EXPECT_EQ(expectedTexts, data.mTextValues);

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(data.mId, id);
}

// Modes 5 and 2 both come back as 1, while 0 stays 0. The name generator joins pack and mode, as
// in "UserMode2"; these names must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, PresetFileVersionZero,
                         ::testing::Values(VersionZeroCase{"1", "5", "Factory", 1},
                                           VersionZeroCase{"0", "0", "User", 0}, VersionZeroCase{"0", "1", "User", 1},
                                           VersionZeroCase{"0", "2", "User", 1}),
                         [](const auto& info) { return std::string(info.param.mPack) + "Mode" + info.param.mMode; });

// Numbers kept as texts that name NaN or an infinity are refused by name
// where they are read: they reach neither the parameter values nor, as texts,
// a data parameter.
TEST(PresetFileVersions, VersionZeroRefusesTextsThatAreNotFiniteByName)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bass/Lead";
    WriteFile(
        path,
        Archive(
            {"0 0",         "4 5 6",      "0",          "1",           "0 0",       Text("Lead"),      Text("Jo"),
             Text("Bass"),  "0",          "0 0 0 0",    "0 0 1 0 0 0", Text("Vol"), "2.500000000e-01", "0 0 5 0 0 0",
             Text("Sound"), Text("0.1"),  Text("NotA"), Text("nan"),   Text("Up"),  Text("inf"),       Text("Down"),
             Text("-inf"),  Text("Word"), Text("abc")}));
    Quindel::Testing::LogCapture log;

    PresetData data;
    ASSERT_TRUE(LoadPresetFromFile(path, data, false));
    // The maps compare floats exactly, so the expected value is converted from the same text,
    // "0.1".
    const std::map<std::string, float> expectedParams{{"Sound", std::stof("0.1")}, {"Vol", 0.25f}};
    EXPECT_EQ(expectedParams, data.mParamValues);
    const std::map<std::string, std::string> expectedTexts{{"Word", "abc"}};
    EXPECT_EQ(expectedTexts, data.mTextValues);
    for (const auto& [name, text] :
         std::map<std::string, std::string>{{"NotA", "nan"}, {"Up", "inf"}, {"Down", "-inf"}})
        EXPECT_EQ(log.Matching({"preset", "Refused the value of " + name + " that is not finite : " + text}).size(), 1u)
            << name;
}

TEST(PresetFileVersions, VersionOneLeavesFlagsAndModeAtTheirDefaults)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    WriteFile(path, VersionOneFile());

    PresetData data;
    ASSERT_TRUE(LoadPresetFromFile(path, data, false));
    EXPECT_EQ("Bank", data.mId.mPack);
    EXPECT_EQ(3, data.mId.mInstrumentId);
    EXPECT_EQ(std::vector<std::string>{"Hot"}, data.mId.mCharacteristics);
    EXPECT_TRUE(data.mId.mIsFavourite);
    EXPECT_EQ("hi", data.mId.mComment);
    EXPECT_EQ(42u, data.mId.mSaveTime);
    EXPECT_EQ("3", data.mId.mVersion);
    // The file holds no token for these four, so they must come back as 0 instead of taking values
    // from the slot presets that follow.
    EXPECT_EQ(0, data.mId.mFlag1);
    EXPECT_EQ(0, data.mId.mFlag2);
    EXPECT_EQ(0, data.mId.mFlag3);
    EXPECT_EQ(0, data.mId.mMode);
    ASSERT_EQ(1u, data.mSlotPresets.size());
    EXPECT_EQ("Part", data.mSlotPresets[0].mName);
    EXPECT_TRUE(data.mSlotPresetLists.empty());
    EXPECT_FLOAT_EQ(0.25f, data.mParamValues.at("Vol"));

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(data.mId, id);
}

TEST(PresetFileVersions, VersionTwoReadsAllFifteenFields)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    WriteFile(path, VersionTwoFile());

    PresetData data;
    ASSERT_TRUE(LoadPresetFromFile(path, data, false));
    EXPECT_EQ(1, data.mId.mFlag1);
    EXPECT_EQ(2, data.mId.mFlag2);
    EXPECT_EQ(3, data.mId.mFlag3);
    EXPECT_EQ(1, data.mId.mMode);
    EXPECT_TRUE(data.mSlotPresets.empty());
    EXPECT_EQ("x y", data.mTextValues.at("Name"));

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(data.mId, id);
}

TEST(PresetFileVersions, TruncatedAfterTheIdentifierStillGivesTheIdentifier)
{
    TempFolder folder;
    const std::string path = folder / "P/User/Bank/Lead";
    PresetData data;
    data.mId.mName = "Lead";
    data.mId.mPack = "Bank";
    data.mId.mSaveTime = 77;
    data.mParamValues["Cutoff"] = 0.5f;
    ASSERT_TRUE(SavePresetToFile(path, data));
    const std::string full = Quindel::Testing::ReadFile(path);
    // Save time 77, the empty version text, then three flags and the mode are the identifier's
    // last tokens. Cutting right after them leaves the identifier whole and removes all of the
    // preset's data.
    const std::string idEnd = Tokens({"77", Text(""), "0 0 0 0"});
    const std::size_t cut = full.find(idEnd);
    ASSERT_NE(std::string::npos, cut);
    WriteFile(path, full.substr(0, cut + idEnd.size()));

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(data.mId, id);

    Quindel::Testing::CoutCapture log;
    PresetData loaded;
    EXPECT_FALSE(LoadPresetFromFile(path, loaded, false));
    // The message names bank and preset, which can be known here only because the identifier was
    // read before the data failed.
    EXPECT_NE(std::string::npos, log.Text().find("Invalid preset : could not read data Bank Lead"));
}

TEST(PresetFileVersions, RefusesUnreadableFiles)
{
    TempFolder folder;
    const std::string newer = Archive({"0 3 0 3", Text("Lead")}, "19");
    // Each content overwrites the same path. The empty string gives a file that exists but has no
    // bytes, unlike the missing file tried after the loop.
    for (const std::string& content : {newer, std::string("not an archive"), std::string()})
    {
        const std::string path = folder / "P/User/Bank/Lead";
        WriteFile(path, content);
        PresetData data;
        PresetDataId id;
        Quindel::Testing::CoutCapture log;
        EXPECT_FALSE(LoadPresetFromFile(path, data, false)) << content;
        EXPECT_FALSE(ReadPresetDataId(path, id)) << content;
    }
    PresetData data;
    EXPECT_FALSE(LoadPresetFromFile(folder / "P/User/Bank/Missing", data, false));
}
