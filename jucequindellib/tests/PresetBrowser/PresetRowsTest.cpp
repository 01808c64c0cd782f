/*
 * Checks the rows the controller writes to the preset database: the presets themselves and the
 * packs, types, sound designers, instruments and characteristic links they refer to. Each test
 * changes data through the controller and then reads the tables with separate SQL through Cli, so
 * an expected string is the raw row with its columns parted by bars. Much of it concerns keys:
 * when a preset keeps its key, when it gets a new one, and what has to follow it. Side rows are
 * numbered in the order they are added, which is where expected keys such as 1 and 2 come from.
 */
#include "ControllerFixture.h"

#include "Preset/PresetProducts.h"
#include "TestSupport/LogCapture.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using PresetRows = ControllerFixture;
} // namespace

// The path decides which row is meant: a second update with the same path rewrites the row and
// returns the same key, even though name, type, pack and the rest have changed.
TEST_F(PresetRows, UpdatePresetInsertsThenRewritesUnderTheSameKey)
{
    const std::string path = PresetFile("User/Basics/Glass");
    PresetDataId id = MakePreset("Glass");
    const std::int32_t key = mController->UpdatePreset(id, path, 1234, true);
    ASSERT_GT(key, 0);
    // The type, sound designer and pack columns hold 1 because each is the first row of its own
    // table; 7 is the instrument's key.
    EXPECT_EQ("Glass|1|7|1|1|bright|" + path + "|1234|0|0\n",
              Column(key, "name, type, instrument_key, sound_designer, pack, comment, file_path, time_last_save, "
                          "favorite, mode"));
    EXPECT_EQ("7|Corrix|3\n", Cli("SELECT key_id, name, version FROM Instruments;"));

    id.mName = "Glass Two";
    id.mSoundDesigner = "Bo";
    id.mType = "Pad";
    id.mPack = "Basics";
    id.mIsFactory = true;
    id.mIsFavourite = true;
    id.mComment = "";
    id.mMode = 1;
    id.mCharacteristics = {"Dark"};
    EXPECT_EQ(key, mController->UpdatePreset(id, path, 99, true));
    // Pad, Bo and the factory pack are each the second row of their table, hence 2|2|2. The
    // comment is empty, so two bars stand side by side.
    EXPECT_EQ("Glass Two|2|2|2||" + path + "|99|1|1\n",
              Column(key, "name, type, sound_designer, pack, comment, file_path, time_last_save, favorite, mode"));
    EXPECT_EQ("1\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));
    // A pack is known by its name and factory flag together, so making the preset a factory one
    // adds a second Basics. The user pack's row stays, though the preset no longer points to it.
    EXPECT_EQ("Basics|0\nBasics|1\n", Cli("SELECT name, factory FROM Packs ORDER BY key_id;"));
    // The new list replaces the old links, leaving Dark alone.
    EXPECT_EQ("Dark\n", Cli("SELECT c.name FROM Preset_Characteristics pc JOIN Characteristics c ON c.key_id = "
                            "pc.characteristic_key WHERE pc.preset_key = " +
                            std::to_string(key) + ";"));
}

// Rows are kept under the normalised path: another spelling of it finds
// the same row.
TEST_F(PresetRows, NonCanonicalPathsKeepTheKey)
{
    const std::string path = PresetFile("User/Basics/Glass");
    const std::int32_t key = mController->UpdatePreset(MakePreset("Glass"), path, 1, true);
    const std::string folder = mFolder.mRoot / "db/Corrix V3/User";
    // The spellings add a dot step, a step out and back in, and a doubled slash. The stored path
    // is checked after each one, so a spelling must not replace the normalised text either.
    for (const std::string& spelling :
         {folder + "/./Basics/Glass", folder + "/Basics/../Basics/Glass", folder + "//Basics/Glass"})
    {
        EXPECT_EQ(key, mController->UpdatePreset(MakePreset("Glass"), spelling, 2, true)) << spelling;
        EXPECT_EQ(path + "\n", Column(key, "file_path")) << spelling;
    }
    EXPECT_EQ("1\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));
}

// A time of 0 means that none is given. The file's write time is taken then, or the current time
// if there is no file.
TEST_F(PresetRows, UnsavedTimeIsTheFilesWriteTimeOrNow)
{
    const std::string path = PresetFile("User/Basics/Glass");
    boost::filesystem::last_write_time(path, 1500000000);
    const std::int32_t key = mController->UpdatePreset(MakePreset("Glass"), path, 0, true);
    EXPECT_EQ("1500000000\n", Column(key, "time_last_save"));

    // The clock is read before and after the call, since the exact second stored can't be known;
    // the value has to lie between the two readings.
    const std::int64_t before = GetCurrentTimeSeconds();
    const std::int32_t missing = mController->UpdatePreset(MakePreset("Gone"), mFolder.mRoot / "db/none", 0, true);
    const std::int64_t stored = std::stoll(Column(missing, "time_last_save"));
    EXPECT_LE(before, stored);
    EXPECT_LE(stored, GetCurrentTimeSeconds());
    EXPECT_EQ(mFolder.mRoot / "db/none" + "\n", Column(missing, "file_path"));
}

// A replaced row's places and links follow it: SQLite may later hand its old
// key to another preset.
TEST_F(PresetRows, ReplacingInsertMovesPlaylistPlacesAndLinksToTheNewKey)
{
    const std::string glass = PresetFile("User/Basics/Glass");
    const std::int32_t first = mController->UpdatePreset(MakePreset("Glass"), glass, 1, true);
    // Other takes the key above Glass, so the highest key is in use when Glass is replaced and the
    // new row must get a key that is neither of the two.
    const std::int32_t other = mController->UpdatePreset(MakePreset("Other"), PresetFile("User/Basics/Other"), 1, true);
    MakePlaylist(0, 2, first);

    PresetBrowserController::PresetRow row;
    row.mName = "Glass";
    row.mPath = glass;
    row.mTime = 5;
    // The row has the path of Glass, so the insert removes the old row instead of adding a third.
    // Unlike UpdatePreset it gives the preset a new key.
    const std::int32_t replaced = mController->InsertPresetRow(row);

    EXPECT_NE(first, replaced);
    EXPECT_NE(other, replaced);
    EXPECT_EQ("2\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ("", Column(first, "name"));
    // Both playlist places keep their order and now name the new key.
    EXPECT_EQ(std::to_string(replaced) + "|0\n" + std::to_string(replaced) + "|1\n",
              Cli("SELECT preset_key, idx FROM Preset_Playlists ORDER BY idx;"));
    EXPECT_EQ("2\n",
              Cli("SELECT COUNT(*) FROM Preset_Characteristics WHERE preset_key = " + std::to_string(replaced) + ";"));
    EXPECT_EQ("0\n",
              Cli("SELECT COUNT(*) FROM Preset_Characteristics WHERE preset_key = " + std::to_string(first) + ";"));
}

// The highest freed key is handed out again, which is why links must not stay behind.
TEST_F(PresetRows, SqliteReusesTheHighestFreedKey)
{
    const std::int32_t first = mController->UpdatePreset(MakePreset("A"), PresetFile("User/Basics/A"), 1, true);
    const std::int32_t second = mController->UpdatePreset(MakePreset("B"), PresetFile("User/Basics/B"), 1, true);
    // SQLite gives a new row the highest key in use plus one. With the second row gone, the
    // highest is the first key, so the third preset gets the second one's key.
    mController->RemovePresetById(std::to_string(second));
    const std::int32_t third = mController->UpdatePreset(MakePreset("C"), PresetFile("User/Basics/C"), 1, true);
    EXPECT_EQ(first + 1, second);
    EXPECT_EQ(second, third);
}

// AddPreset looks up side rows but makes none. Basics and Lead are added beforehand and are found
// under key 1, while the unknown sound designer is stored as 0 and gets no row.
TEST_F(PresetRows, AddPresetUsesExistingSideRowsOnly)
{
    mController->GetOrAddPackKey("Basics", false);
    mController->GetOrAddTypeKey("Lead");
    PresetDataId id = MakePreset("Glass");
    id.mSoundDesigner = "Nobody Known";
    const std::int32_t key = mController->AddPreset(id, PresetFile("User/Basics/Glass"), 7, true);
    EXPECT_EQ("1|0|1|7\n", Column(key, "pack, sound_designer, type, time_last_save"));
    EXPECT_EQ("0\n", Cli("SELECT COUNT(*) FROM Sound_Designers;"));
    EXPECT_EQ("2\n", Cli("SELECT COUNT(*) FROM Preset_Characteristics;"));
}

// Here the row is named by its key, so the name in the id is ignored and the path stays. Pad is
// added first and has key 2 after Lead.
TEST_F(PresetRows, UpdateExistingPresetKeepsNameAndPath)
{
    const std::string path = PresetFile("User/Basics/Glass");
    const std::int32_t key = mController->UpdatePreset(MakePreset("Glass"), path, 1, true);
    mController->GetOrAddTypeKey("Pad");
    PresetDataId id = MakePreset("Renamed");
    id.mType = "Pad";
    id.mComment = "dull";
    id.mIsFavourite = true;
    id.mCharacteristics = {"Acid"};
    mController->UpdateExistingPreset(id, std::to_string(key), 77, true);
    EXPECT_EQ("Glass|" + path + "|2|dull|1|77\n",
              Column(key, "name, file_path, type, comment, favorite, time_last_save"));
    // The query has no condition, so a single line also shows that the preset's two former links
    // are gone.
    EXPECT_EQ("1\n", Cli("SELECT characteristic_key FROM Preset_Characteristics;"));
}

// Asking twice for a name gives the same key. An empty name gives 0 without running a statement,
// which the log shows by having no execute entry.
TEST_F(PresetRows, SideKeysAreSharedAndEmptyNamesRunNothing)
{
    LogCapture log;
    EXPECT_EQ(0, mController->GetOrAddPackKey("", true));
    EXPECT_EQ(0, mController->GetOrAddSoundDesignerKey(""));
    EXPECT_EQ(0, mController->GetOrAddTypeKey(""));
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());

    const std::int32_t factory = mController->GetOrAddPackKey("User", true);
    EXPECT_EQ(factory, mController->GetOrAddPackKey("User", true));
    // The same name with the other factory flag is a different pack.
    const std::int32_t user = mController->GetOrAddPackKey("User", false);
    EXPECT_NE(factory, user);
    EXPECT_EQ(mController->GetOrAddTypeKey("Lead"), mController->GetOrAddTypeKey("Lead"));
    EXPECT_EQ(mController->GetOrAddSoundDesignerKey("Ana"), mController->GetOrAddSoundDesignerKey("Ana"));
    EXPECT_EQ("User|1\nUser|0\n", Cli("SELECT name, factory FROM Packs ORDER BY key_id;"));
    // A successful insert prints nothing, so any output is the error: the table itself refuses a
    // second pack with the same name and flag.
    EXPECT_NE("", Cli("INSERT INTO Packs (name, factory) VALUES ('User', 1);"));
}

// An id of 0 or an empty name stops the call before any SQL runs.
TEST_F(PresetRows, InstrumentRowsNeedANameAndAnId)
{
    LogCapture log;
    EXPECT_EQ(0, mController->AddInstrumentRow(0, "Corrix", "3"));
    EXPECT_EQ(0, mController->AddInstrumentRow(8, "", "2"));
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());
    // This call returns 0 as well, yet its row is stored: the empty version becomes 1, as the last
    // check shows.
    EXPECT_EQ(0, mController->AddInstrumentRow(8, "Varn", ""));
    // By name, an unknown instrument or an empty version gives 0; Feldi with a version gives its
    // key, 9.
    EXPECT_EQ(0, mController->AddInstrumentByName("Nowhere", "2"));
    EXPECT_EQ(0, mController->AddInstrumentByName("Feldi", ""));
    EXPECT_EQ(9, mController->AddInstrumentByName("Feldi", "5"));
    EXPECT_EQ("7|Corrix|3\n8|Varn|1\n9|Feldi|5\n", Cli("SELECT key_id, name, version FROM Instruments ORDER BY 1;"));
}

TEST_F(PresetRows, LinksAreReplacedAndUnknownNamesChangeNothing)
{
    const std::int32_t key = mController->UpdatePreset(MakePreset("Glass"), PresetFile("User/Basics/Glass"), 1, true);
    const std::string keyText = std::to_string(key);
    // The inner query sorts the keys, so that the joined text does not depend on the order in
    // which the links were made.
    const std::string links = "SELECT group_concat(characteristic_key) FROM (SELECT characteristic_key FROM "
                              "Preset_Characteristics WHERE preset_key = " +
                              keyText + " ORDER BY 1);";
    EXPECT_EQ("7,17\n", Cli(links));

    mController->linkPresetToCharacteristics({"Soft", "Acid"}, keyText, true);
    EXPECT_EQ("1,17\n", Cli(links));

    LogCapture log;
    // One unknown name refuses the whole list. Had the known part been applied, only Acid's key 1
    // would be left instead of 1,17.
    mController->linkPresetToCharacteristics({"Acid", "Unheard Of"}, keyText, true);
    EXPECT_EQ("1,17\n", Cli(links));
    const auto entries = log.Matching({"assert fail  => PresetBrowserController::linkPresetToCharacteristics\n"});
    ASSERT_EQ(1u, entries.size());
    EXPECT_NE(std::string::npos, entries[0].find("| error  | "));
    EXPECT_NE(std::string::npos, entries[0].find("\nSome characteristics are missing in the database\n"));

    // An empty list is valid and removes all links. The joined text of no rows is null, which
    // prints as an empty line.
    mController->linkPresetToCharacteristics({}, keyText, true);
    EXPECT_EQ("\n", Cli(links));
}
