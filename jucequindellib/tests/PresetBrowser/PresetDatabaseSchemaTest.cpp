/*
 * Checks the SQLite file that PresetDatabase and PresetBrowserController leave on disk: its
 * tables, columns, constraints, indexes and first rows. Create opens the database, keeps what it
 * printed and reports, and closes it again, and the tests then read the file back with SQL through
 * the folder's Cli. Calling Create a second time in a test opens the same file, which is how
 * reopening and the adding of indexes are tested. The expected texts pin the file format exactly,
 * so a change of the schema has to change them too.
 */
#include "CoutText.h"
#include "DatabaseFolder.h"

#include "PresetBrowser/PresetBrowserController.h"
#include "PresetBrowser/PresetDatabase.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// The members hold copies of the last Create call, because the database object is gone by the time
// a test compares anything.
class PresetDatabaseSchema : public testing::Test
{
protected:
    // Opens the file and closes it on return. The default empty list registers no instrument,
    // while the current instrument is "Corrix" in either case.
    void Create(const std::vector<std::string>& instruments = {})
    {
        // Has to stand before the database, whose constructor prints the lines that the tests
        // compare.
        CoutCapture out;
        PresetDatabase database(mFolder.DatabasePath(), instruments, "Corrix");
        mOutput = WithoutLogLines(out.Text());
        mInstrumentKeys = database.GetInstrumentKeys();
        mCurrentInstrument = database.GetCurrentInstrument();
    }

    // Lives as long as the test's fixture, so each Create in one test works on the same file.
    DatabaseFolder mFolder;
    std::string mOutput;
    std::vector<std::string> mInstrumentKeys;
    std::string mCurrentInstrument;
};
} // namespace

// The printed lines, the order of the tables in the file and the settings stored with it are
// checked after a first opening.
TEST_F(PresetDatabaseSchema, TablesAreCreatedInOrderWithOneLineEach)
{
    Create();
    EXPECT_EQ("Creating table Status : success\nCreating table Characteristics : success\n"
              "Creating table Instruments : success\nCreating table Packs : success\n"
              "Creating table Preset_Characteristics : success\nCreating table Preset_Id : success\n"
              "Creating table Sound_Designers : success\nCreating table Types : success\n"
              "Creating table Preset_Playlists : success\nCreating table Playlists : success\n",
              mOutput);
    // The rowid of sqlite_master follows the order of creation here, so this compares the real
    // order with the printed one.
    EXPECT_EQ("Status\nCharacteristics\nInstruments\nPacks\nPreset_Characteristics\nPreset_Id\nSound_Designers\n"
              "Types\nPreset_Playlists\nPlaylists\n",
              mFolder.Cli("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid;"));
    EXPECT_EQ("10\n", mFolder.Cli("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"));
    // The version number and the WAL mode are stored in the file, so both can still be read after
    // the database was closed.
    EXPECT_EQ("8\n", mFolder.Cli("PRAGMA user_version;"));
    EXPECT_EQ("wal\n", mFolder.Cli("PRAGMA journal_mode;"));
}

TEST_F(PresetDatabaseSchema, ColumnsMatchTheFileFormat)
{
    Create();
    // Each row reads table, column, type, not-null flag, default and primary key position. A
    // missing default prints as nothing, an empty text default as two quotes. Sorting by cid pins
    // the order of the columns as well, so "Packs|factory|INTEGER|0|0|0" is the third column of
    // Packs, nullable, with default 0 and no part in the key.
    EXPECT_EQ("Characteristics|key_id|INTEGER|0||1\n"
              "Characteristics|name|TEXT|1||0\n"
              "Instruments|key_id|INTEGER|0||1\n"
              "Instruments|name|TEXT|1||0\n"
              "Instruments|version|TEXT|1||0\n"
              "Packs|key_id|INTEGER|0||1\n"
              "Packs|name|TEXT|1||0\n"
              "Packs|factory|INTEGER|0|0|0\n"
              "Playlists|key_id|INTEGER|0||1\n"
              "Playlists|name|TEXT|1|''|0\n"
              "Playlists|idx|INTEGER|0|0|0\n"
              "Playlists|instrument_id|INTEGER|0|0|0\n"
              "Playlists|factory|INTEGER|0|0|0\n"
              "Preset_Characteristics|key_id|INTEGER|1||1\n"
              "Preset_Characteristics|preset_key|INTEGER|0||0\n"
              "Preset_Characteristics|characteristic_key|INTEGER|0||0\n"
              "Preset_Id|key_id|INTEGER|0||1\n"
              "Preset_Id|name|TEXT|1||0\n"
              "Preset_Id|type|INTEGER|1||0\n"
              "Preset_Id|instrument_key|INTEGER|1||0\n"
              "Preset_Id|sound_designer|INTEGER|1||0\n"
              "Preset_Id|rating|REAL|1|0.0|0\n"
              "Preset_Id|pack|INTEGER|1||0\n"
              "Preset_Id|comment|TEXT|1|''|0\n"
              "Preset_Id|file_path|TEXT|1||0\n"
              "Preset_Id|time_last_save|TEXT|1||0\n"
              "Preset_Id|favorite|INTEGER|0|0|0\n"
              "Preset_Id|mode|INTEGER|0|0|0\n"
              "Preset_Playlists|key_id|INTEGER|1||1\n"
              "Preset_Playlists|preset_key|INTEGER|0|-1|0\n"
              "Preset_Playlists|playlist_key|INTEGER|0||0\n"
              "Preset_Playlists|idx|INTEGER|0|0|0\n"
              "Sound_Designers|key_id|INTEGER|0||1\n"
              "Sound_Designers|name|TEXT|1||0\n"
              "Status|name|TEXT|1||1\n"
              "Status|value|TEXT|1||0\n"
              "Status|timestamp|TEXT|1||0\n"
              "Types|key_id|INTEGER|0||1\n"
              "Types|name|TEXT|1||0\n",
              mFolder.Cli("SELECT m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk FROM sqlite_master m "
                          "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid;"));
}

TEST_F(PresetDatabaseSchema, UniqueConstraintsAndForeignKeysMatchTheFileFormat)
{
    // In the index rows below, "u" marks a UNIQUE constraint and "pk" a primary key. Only Status
    // shows a "pk" index, because an INTEGER PRIMARY KEY is the rowid itself and needs none.
    Create();
    // The constraints' indexes and the lookup indexes (origin "c").
    EXPECT_EQ("Characteristics|1|u|name\n"
              "Packs|1|u|name,factory\n"
              "Preset_Characteristics|0|c|characteristic_key,preset_key\n"
              "Preset_Characteristics|1|u|preset_key,characteristic_key\n"
              "Preset_Id|1|u|file_path\n"
              "Preset_Id|0|c|pack\n"
              "Preset_Id|0|c|type\n"
              "Sound_Designers|1|u|name\n"
              "Status|1|pk|name\n"
              "Types|1|u|name\n",
              mFolder.Cli("SELECT m.name, il.\"unique\", il.origin, (SELECT group_concat(ii.name) FROM "
                          "pragma_index_info(il.name) ii) FROM sqlite_master m JOIN pragma_index_list(m.name) il "
                          "WHERE m.type = 'table' ORDER BY 1, 4;"));
    // Rows read table, column, referenced table, referenced column. The type, pack and
    // sound_designer columns of Preset_Id declare no reference.
    EXPECT_EQ("Preset_Characteristics|characteristic_key|Characteristics|key_id\n"
              "Preset_Characteristics|preset_key|Preset_Id|key_id\n"
              "Preset_Id|instrument_key|Instruments|key_id\n"
              "Preset_Playlists|playlist_key|Playlists|key_id\n"
              "Preset_Playlists|preset_key|Preset_Id|key_id\n",
              mFolder.Cli("SELECT m.name, f.\"from\", f.\"table\", f.\"to\" FROM sqlite_master m JOIN "
                          "pragma_foreign_key_list(m.name) f WHERE m.type = 'table' ORDER BY 1, 2;"));
    EXPECT_EQ("Packs\nPreset_Characteristics\n",
              mFolder.Cli("SELECT name FROM sqlite_master WHERE sql LIKE '%CONSTRAINT `uc_Pack` UNIQUE%' OR sql LIKE "
                          "'%CONSTRAINT `uc_Preset_Char` UNIQUE%' ORDER BY name;"));
    // This setting belongs to a connection and not to the file: the references are declared, but
    // statements sent through Cli run without their enforcement.
    EXPECT_EQ("0\n", mFolder.Cli("PRAGMA foreign_keys;"));
}

// A file made before the lookup indexes gets them when it is opened; its
// tables stay as they were.
TEST_F(PresetDatabaseSchema, OpeningAddsMissingLookupIndexes)
{
    Create();
    // The CREATE text of the tables is kept to show later that adding an index rewrote none of
    // them.
    const std::string tables = mFolder.Cli("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name;");
    // Two of the three lookup indexes go and one stays, so the next opening meets a mixture and
    // has to add just the missing ones.
    mFolder.Cli("DROP INDEX idx_Preset_Id_pack; DROP INDEX idx_Preset_Characteristics_characteristic;");
    // Indexes that SQLite makes for constraints have no SQL text, so the filter leaves those made
    // by CREATE INDEX.
    ASSERT_EQ("idx_Preset_Id_type\n", mFolder.Cli("SELECT name FROM sqlite_master WHERE type = 'index' AND sql "
                                                  "IS NOT NULL ORDER BY name;"));
    Create();
    EXPECT_EQ("idx_Preset_Characteristics_characteristic\nidx_Preset_Id_pack\nidx_Preset_Id_type\n",
              mFolder.Cli("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name;"));
    EXPECT_EQ(tables, mFolder.Cli("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name;"));
}

TEST_F(PresetDatabaseSchema, ReopeningCreatesNothing)
{
    Create();
    // Starts after the first Create, whose CREATE TABLE statements would otherwise be found here.
    LogCapture log;
    Create();
    // The second Create has replaced mOutput, so this looks at the reopening alone.
    EXPECT_EQ(std::string::npos, mOutput.find("Creating table"));
    EXPECT_TRUE(log.Matching({"CREATE TABLE"}).empty());
}

TEST_F(PresetDatabaseSchema, KnownInstrumentsAreRegisteredOnce)
{
    // Of six names two give rows: "Nimbre", "Nowhere" and the empty name are skipped without an
    // error, and the repeated "Corrix" counts once.
    Create({"Corrix", "Tonarium", "Nimbre", "Nowhere", "", "Corrix"});
    // Compares everything from "Adding" to the end, so the line has to be the last one printed and
    // appear once for all instruments.
    EXPECT_EQ("Adding Instruments : success\n", mOutput.substr(mOutput.find("Adding")));
    EXPECT_EQ("1|Tonarium|2\n7|Corrix|3\n", mFolder.Cli("SELECT key_id, name, version FROM Instruments ORDER BY 1;"));
    // The keys are the row keys as text, in key order and not in the order of the names: "Corrix"
    // was passed first but comes second.
    EXPECT_EQ((std::vector<std::string>{"1", "7"}), mInstrumentKeys);
    EXPECT_EQ("Corrix", mCurrentInstrument);
}

TEST_F(PresetDatabaseSchema, NoInstrumentNamesLeaveTheFilterEmpty)
{
    // With no names the step that adds instruments is left out altogether, so it prints no line
    // either.
    Create();
    EXPECT_EQ(std::string::npos, mOutput.find("Adding Instruments"));
    EXPECT_TRUE(mInstrumentKeys.empty());
    EXPECT_EQ("0\n", mFolder.Cli("SELECT COUNT(*) FROM Instruments;"));
}

TEST_F(PresetDatabaseSchema, ControllerAddsTheDefaultCharacteristicsOnce)
{
    const std::string expected = "1|Acid\n2|Aggressive\n3|Ambient\n4|Bizarre\n5|Bright\n6|Complex\n7|Dark\n8|Digital\n"
                                 "9|Ensemble\n10|Funky\n11|Hard\n12|Long\n13|Noise\n14|Quiet\n15|Short\n16|Simple\n"
                                 "17|Soft\n18|Soundtrack\n";
    // The second run opens the file the first one filled. The same eighteen rows with the same
    // keys show that nothing was added twice or renumbered.
    for (int run = 0; run < 2; ++run)
    {
        // Opened before the controller, so that statements run by its constructor are covered too.
        LogCapture log;
        CoutCapture out;
        PresetBrowserController controller(mFolder.DatabasePath(), {"Corrix"}, "Corrix", false, false);
        EXPECT_EQ(expected, mFolder.Cli("SELECT key_id, name FROM Characteristics ORDER BY key_id;")) << run;
        // The controller neither reads nor writes the Status table.
        EXPECT_TRUE(log.Matching({"FROM Status"}).empty());
        EXPECT_TRUE(log.Matching({"INTO Status"}).empty());
    }
    // Neither run left a row, so a Status table without any rows is the normal state after
    // start-up.
    EXPECT_EQ("0\n", mFolder.Cli("SELECT COUNT(*) FROM Status;"));
}
