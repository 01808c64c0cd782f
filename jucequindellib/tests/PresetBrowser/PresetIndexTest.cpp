/*
 * Checks how the controller changes the preset index: bulk inserts, column updates, path lookups,
 * removals and the rows of the Status table. A test calls the controller and then reads the tables
 * through Cli, so results are judged by the stored rows as well as by return values. Where it
 * matters which statements ran, or that none did, a LogCapture opened just before the calls looks
 * for "[execute]" lines. Presets are registered with UpdatePreset, whose returned key the later
 * calls use.
 */
#include "ControllerFixture.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using PresetIndex = ControllerFixture;

// The controller takes preset keys as text, while UpdatePreset returns a number.
std::string Key(std::int32_t key)
{
    return std::to_string(key);
}
} // namespace

TEST_F(PresetIndex, BulkInsertsKeepExistingNamesAndKeys)
{
    LogCapture log;
    // "Dark" is one of the default characteristics and keeps key 7. "Glassy" follows the eighteen
    // defaults as 19, and "Wooden" becomes 20, since the ignored "Dark" uses up no key.
    mController->AddCharacteristics({"Dark", "Glassy"});
    mController->AddCharacteristicSet({"Dark", "Wooden"});
    mController->AddSoundDesigners({"Ana", "O'Hara"});
    mController->AddSoundDesigners({"Ana"});
    mController->AddTypes({"Lead", "Rock'n'Roll"});
    // A pack is identified by name and factory flag together, so both "User" packs are stored, and
    // repeating the factory one adds nothing.
    mController->AddPacks({{"User", true}, {"User", false}, {"Live", false}});
    mController->AddPacks({{"User", true}});
    mController->AddInstrumentRows({8, 25});

    EXPECT_EQ("7|Dark\n19|Glassy\n20|Wooden\n",
              Cli("SELECT key_id, name FROM Characteristics WHERE key_id = 7 OR key_id > 18 ORDER BY 1;"));
    EXPECT_EQ("1|Ana\n2|O'Hara\n", Cli("SELECT key_id, name FROM Sound_Designers ORDER BY 1;"));
    EXPECT_EQ("Lead\nRock'n'Roll\n", Cli("SELECT name FROM Types ORDER BY 1;"));
    EXPECT_EQ("Live|0\nUser|0\nUser|1\n", Cli("SELECT name, factory FROM Packs ORDER BY name, factory;"));
    // Row 7 was there before the call. Key 25 has no known instrument, yet its row is written with
    // an empty name and version 0.
    EXPECT_EQ("7|Corrix|3\n8|Varn|2\n25||0\n", Cli("SELECT key_id, name, version FROM Instruments ORDER BY 1;"));
    // The list goes out as one statement, sorted by name and then by flag, whatever order the
    // caller used.
    EXPECT_EQ(1u, log.Matching({"[execute] INSERT OR IGNORE INTO Packs (name,factory) VALUES ('Live',0), ('User',0), "
                                "('User',1)\n"})
                      .size());
    // The quote in a name is doubled for SQL, and the table above shows it stored as a single one.
    EXPECT_EQ(1u, log.Matching({"[execute] INSERT OR IGNORE INTO Sound_Designers (name) VALUES ('Ana'), "
                                "('O''Hara')\n"})
                      .size());

    // An empty list has to return before any SQL is built, because an INSERT without values would
    // be a syntax error.
    LogCapture none;
    EXPECT_EQ(0, mController->AddCharacteristics({}));
    EXPECT_EQ(0, mController->AddTypes({}));
    EXPECT_EQ(0, mController->AddPacks({}));
    EXPECT_EQ(0, mController->AddInstrumentRows({}));
    EXPECT_TRUE(none.Matching({"[execute]"}).empty());
}

TEST_F(PresetIndex, ColumnUpdateTakesSchemaColumnsAndNumbersOnly)
{
    const std::int32_t a = mController->UpdatePreset(MakePreset("A"), PresetFile("User/Basics/A"), 1, true);
    const std::int32_t b = mController->UpdatePreset(MakePreset("B"), PresetFile("User/Basics/B"), 1, true);
    const std::int32_t c = mController->UpdatePreset(MakePreset("C"), PresetFile("User/Basics/C"), 1, true);
    // Only a and c are named, so the middle row below, which is b, keeps favorite 0.
    EXPECT_EQ(0, mController->SetPresetsColumn({Key(a), Key(c)}, "favorite", "1"));
    EXPECT_EQ(0, mController->SetPresetsColumn({Key(b)}, "rating", "0.5"));
    EXPECT_EQ("1|0.0\n0|0.5\n1|0.0\n", Cli("SELECT favorite, rating FROM Preset_Id ORDER BY key_id;"));

    // Opened after the accepted updates, so that it sees the four refused calls alone.
    LogCapture log;
    // Column and value become part of the SQL text, so the column has to be the name of a schema
    // column and the value a bare number. Even a quoted number such as '0' is refused.
    mController->SetPresetsColumn({Key(a)}, "favorite = 0, name", "1");
    mController->SetPresetsColumn({Key(a)}, "favorite", "0; DROP TABLE Types");
    mController->SetPresetsColumn({Key(a)}, "favorite", "'0'");
    // One bad key refuses the whole call: the valid key a is not updated either.
    mController->SetPresetsColumn({Key(a), "1) OR (1=1"}, "favorite", "0");
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());
    EXPECT_EQ(4u, log.Matching({"| database ", "| error  | SetPresetsColumn : refused"}).size());
    EXPECT_EQ("1|0.0\n0|0.5\n1|0.0\n", Cli("SELECT favorite, rating FROM Preset_Id ORDER BY key_id;"));
}

TEST_F(PresetIndex, FilePathByKey)
{
    const std::string path = PresetFile("User/Basics/A");
    const std::int32_t key = mController->UpdatePreset(MakePreset("A"), path, 1, true);
    EXPECT_EQ(path, mController->GetFilePathById(Key(key)));
    // A well-formed key without a row gives an empty path too, but it is looked up and not
    // refused.
    EXPECT_EQ("", mController->GetFilePathById(Key(key + 1)));
    LogCapture log;
    // Text that is not purely a number, the empty text included, is refused before a statement
    // runs.
    EXPECT_EQ("", mController->GetFilePathById(Key(key) + " OR 1=1"));
    EXPECT_EQ("", mController->GetFilePathById(""));
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());
    EXPECT_EQ(2u, log.Matching({"GetFilePathById : refused key"}).size());
}

TEST_F(PresetIndex, RemovalEmptiesPlaylistPlacesAndKeepsTheirCount)
{
    const std::string path = PresetFile("User/Basics/A");
    const std::int32_t key = mController->UpdatePreset(MakePreset("A"), path, 1, true);
    const std::int32_t other = mController->UpdatePreset(MakePreset("B"), PresetFile("User/Basics/B"), 1, true);
    // Fills two playlists with 128 places each, all holding the preset that is removed below.
    MakePlaylist(0, 128, key);
    MakePlaylist(1, 128, key);
    // Changes place 5 in both playlists, so two of the 256 places belong to the other preset and
    // have to survive.
    Cli("UPDATE Preset_Playlists SET preset_key = " + Key(other) + " WHERE idx = 5;");

    EXPECT_EQ(0, mController->RemovePresetById(Key(key)));

    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ("256\n", Cli("SELECT COUNT(*) FROM Preset_Playlists;"));
    // The 254 places of the removed preset now hold -1, the column's default for an empty place.
    // Deleting the rows instead would shorten the playlists.
    EXPECT_EQ("-1|254\n" + Key(other) + "|2\n",
              Cli("SELECT preset_key, COUNT(*) FROM Preset_Playlists GROUP BY preset_key ORDER BY 1;"));
    EXPECT_EQ(Key(other) + "\n", Cli("SELECT key_id FROM Preset_Id;"));
    EXPECT_EQ(Key(other) + "\n", Cli("SELECT DISTINCT preset_key FROM Preset_Characteristics;"));
}

TEST_F(PresetIndex, RemovalByPathAndOfAMissingFile)
{
    const std::string path = PresetFile("User/Basics/A");
    mController->UpdatePreset(MakePreset("A"), path, 1, true);
    // The file is already gone when the removal starts. That counts as success, and the row is
    // still deleted.
    std::filesystem::remove(path);
    EXPECT_EQ(0, mController->RemovePresetByPath(path));
    EXPECT_EQ("0\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));

    // An unknown path deletes only the file.
    const std::string loose = PresetFile("User/Basics/Loose");
    mController->RemovePresetByPath(loose);
    EXPECT_FALSE(std::filesystem::exists(loose));
}

// A non-empty folder in place of the file cannot be removed by anyone, root included.
TEST_F(PresetIndex, FileThatCannotBeRemovedKeepsTheRows)
{
    const std::string path = mFolder.mRoot / "db/Corrix V3/User/Basics/Stuck";
    // Writing a file below the path turns the path itself into a folder with content.
    WriteFile(path + "/inside", "x");
    const std::int32_t key = mController->UpdatePreset(MakePreset("Stuck"), path, 1, true);
    MakePlaylist(0, 2, key);
    LogCapture log;

    mController->RemovePresetById(Key(key));

    const auto lines = log.Matching({"| preset ", "| error  | Failed to remove preset " + Key(key) + " with error : "});
    EXPECT_EQ(1u, lines.size());
    // The removal runs in a transaction that is rolled back when the file stays, so the preset,
    // its two playlist places and its two characteristics are all kept.
    EXPECT_EQ(1u, log.Matching({"[execute] ROLLBACK\n"}).size());
    EXPECT_EQ("1\n", Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_EQ(Key(key) + "|2\n", Cli("SELECT preset_key, COUNT(*) FROM Preset_Playlists GROUP BY 1;"));
    EXPECT_EQ("2\n", Cli("SELECT COUNT(*) FROM Preset_Characteristics;"));
    EXPECT_TRUE(std::filesystem::exists(path + "/inside"));
}

TEST_F(PresetIndex, UpdateCounterCountsUpOrStartsAgain)
{
    struct Case
    {
        // A null pointer stands for a table without the counter's row, unlike the empty text,
        // which is stored as a value.
        const char* mStored;
        const char* mNext;
    };
    // Stored values up to 4294967295 are counted on, and the sum may exceed 32 bits. One more,
    // 4294967296, is no longer accepted and starts again at 0, as does text that is no number.
    for (const Case& test : {Case{"41", "42"}, Case{"x", "0"}, Case{"", "0"}, Case{"4294967296", "0"},
                             Case{"4294967295", "4294967296"}, Case{nullptr, "0"}})
    {
        Cli("DELETE FROM Status;");
        if (test.mStored != nullptr)
            Cli(std::string("INSERT INTO Status VALUES ('UpdateCounter', '") + test.mStored + "', '5');");
        EXPECT_EQ(0, mController->IncrementUpdateCounter());
        // The row was stored with time 5, so a later time proves that the timestamp is written
        // along with the value.
        const std::string row =
            Cli("SELECT value, CAST(timestamp AS INTEGER) > 5 FROM Status WHERE name = 'UpdateCounter';");
        EXPECT_EQ(std::string(test.mNext) + "|1\n", row) << (test.mStored ? test.mStored : "no row");
    }
}

TEST_F(PresetIndex, StatusRowsReadBackWithTheirTime)
{
    PresetDatabase& database = mController->GetPresetDatabase();
    // Both start with leftovers to show that reading a missing row clears them and still returns
    // 0.
    std::string value = "stale";
    std::uint64_t timestamp = 9;
    EXPECT_EQ(0, database.ReadStatus("DBUpdate", value, timestamp));
    EXPECT_EQ("", value);
    EXPECT_EQ(0u, timestamp);

    EXPECT_EQ(0, database.WriteStatus("DBUpdate", "1"));
    EXPECT_EQ(0, database.ReadStatus("DBUpdate", value, timestamp));
    EXPECT_EQ("1", value);
    EXPECT_EQ(Cli("SELECT timestamp FROM Status WHERE name = 'DBUpdate';"), std::to_string(timestamp) + "\n");

    // A time that is no number makes the read return 1, and the time from the read before is reset
    // to 0.
    Cli("UPDATE Status SET timestamp = 'soon' WHERE name = 'DBUpdate';");
    EXPECT_EQ(1, database.ReadStatus("DBUpdate", value, timestamp));
    EXPECT_EQ(0u, timestamp);
}
