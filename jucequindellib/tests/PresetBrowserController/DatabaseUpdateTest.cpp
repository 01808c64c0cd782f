/*
 * Writes preset files into a tree, runs the complete update by making a controller, and reads the
 * tables back through the SQLite command line. Tests of a repeated update release the first
 * controller, change the files and make a second one, then check which rows were added, rewritten,
 * removed or left alone. The captured log supplies what the final tables can't show, such as
 * values that were there for a moment, the number of rewrites and the places of the commits.
 */
#include "PresetTree.h"
#include "SqliteCli.h"
#include "ThreadLogCapture.h"

#include "Ground/FileReplacement.h"
#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "TestSupport/FileBytes.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class DatabaseUpdate : public testing::Test
{
protected:
    // A controller that ran the complete update on the calling thread.
    std::unique_ptr<PresetBrowserController> Update() { return mTree.MakeController(true, false); }

    // Expects the canonical path, which is the form the update stores. The result keeps the line
    // feed of the command line's output, and it is empty when no row has that path.
    std::string Key(const std::string& path) const
    {
        return mTree.Cli("SELECT key_id FROM Preset_Id WHERE file_path = '" + path + "';");
    }

    PresetTree mTree;
};

// The number of "INSERT OR REPLACE INTO Preset_Id" statements before each
// "COMMIT" that follows the first of them.
std::vector<int> PresetsPerCommit(const std::vector<std::string>& statements)
{
    std::vector<int> counts;
    int count = 0;
    // Commits before the first preset insert belong to other work and are left out.
    bool started = false;
    for (const std::string& statement : statements)
    {
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        if (statement.rfind("INSERT OR REPLACE INTO Preset_Id", 0) == 0)
        {
            started = true;
            ++count;
        }
        else if (started && statement == "COMMIT")
        {
            // A commit without a new preset adds a 0: insert, insert, COMMIT, COMMIT gives {2, 0}.
            // Inserts after the last commit are not reported.
            counts.push_back(count);
            count = 0;
        }
    }
    return counts;
}
} // namespace

TEST_F(DatabaseUpdate, IndexesThreePresetsWithTheirSideRows)
{
    const std::string glass = mTree.WritePreset(7, "Basics", "Glass");
    mTree.WritePreset(7, "Basics", "Stone");
    mTree.WritePreset(7, "Basics", "Wood", false, "Bo");
    ThreadLogCapture log;
    const auto controller = Update();

    // Pack, type and sound designer are stored as keys. The inner joins drop a preset whose key
    // has no side row, so three full lines also prove that the side rows exist.
    EXPECT_EQ("Glass|Basics|0|Lead|Ana|made by the test|7\nStone|Basics|0|Lead|Ana|made by the test|7\nWood|Basics|0|"
              "Lead|Bo|made by the test|7\n",
              mTree.Cli("SELECT pi.name, p.name, p.factory, t.name, sd.name, pi.comment, pi.instrument_key FROM "
                        "Preset_Id pi JOIN Packs p ON p.key_id = pi.pack JOIN Types t ON t.key_id = pi.type JOIN "
                        "Sound_Designers sd ON sd.key_id = pi.sound_designer ORDER BY pi.name;"));
    // The stored path is the canonical one, which can differ from the path the file was written
    // under if a folder on the way is a symbolic link.
    EXPECT_EQ(std::filesystem::canonical(glass).string() + "\n",
              mTree.Cli("SELECT file_path FROM Preset_Id WHERE name = 'Glass';"));
    EXPECT_EQ("Dark\nGlassy\n", mTree.Cli("SELECT c.name FROM Preset_Characteristics pc JOIN Characteristics c ON "
                                          "c.key_id = pc.characteristic_key JOIN Preset_Id pi ON pi.key_id = "
                                          "pc.preset_key WHERE pi.name = 'Wood' ORDER BY 1;"));
    EXPECT_EQ(std::to_string(boost::filesystem::last_write_time(glass)) + "\n",
              mTree.Cli("SELECT time_last_save FROM Preset_Id WHERE name = 'Glass';"));
    // The counter stands at 1 while the update runs and is back at 0 afterwards, so the log is the
    // place to see it raised.
    EXPECT_FALSE(log.Matching({"[execute] INSERT OR REPLACE INTO Status", "'UpdateCounter', '1'"}).empty());
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'UpdateCounter';"));
    EXPECT_EQ(1u, log.Matching({"| timing ", "complete Database update : "}).size());
    EXPECT_EQ(1u, log.Matching({"| timing ", "processPresetsFiles: Corrix V3 : "}).size());
    EXPECT_EQ(1u, log.Matching({"| timing ", "removeMissingPresets : "}).size());
}

TEST_F(DatabaseUpdate, ATouchedFileRewritesOnlyItsRowUnderItsKey)
{
    const std::string glass = mTree.WritePreset(7, "Basics", "Glass");
    mTree.WritePreset(7, "Basics", "Stone");
    // Releases the controller at once; the next one then starts from the finished database.
    Update().reset();
    const std::string glassKey = Key(std::filesystem::canonical(glass).string());
    const std::string stoneRow = mTree.Cli("SELECT * FROM Preset_Id WHERE name = 'Stone';");

    PresetData changed;
    // The same name, pack and designer as before lead to the same file; the type is what changes.
    changed.mId = PresetTree::MakeId(7, "Basics", "Glass", false, "Ana");
    changed.mId.mType = "Pad";
    ASSERT_TRUE(changed.Save(mTree.PresetsRoot() + "/Corrix V3"));
    // The stored time counts whole seconds, and both saves may fall into the same one. Moving the
    // time on by 100 makes the file differ from its row for certain. This has to follow the save,
    // which sets the time itself.
    const std::time_t touched = boost::filesystem::last_write_time(glass) + 100;
    boost::filesystem::last_write_time(glass, touched);
    ThreadLogCapture log;
    Update().reset();

    // Links and playlist places refer to a preset by key. An INSERT OR REPLACE would delete the
    // row and could hand out another key, so a changed file needs an UPDATE.
    EXPECT_EQ(glassKey, Key(std::filesystem::canonical(glass).string()));
    EXPECT_EQ("Pad\n", mTree.Cli("SELECT t.name FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type WHERE pi.name = "
                                 "'Glass';"));
    EXPECT_EQ(std::to_string(touched) + "\n", mTree.Cli("SELECT time_last_save FROM Preset_Id WHERE name = 'Glass';"));
    EXPECT_EQ(stoneRow, mTree.Cli("SELECT * FROM Preset_Id WHERE name = 'Stone';"));
    // Only the touched file's row was rewritten.
    EXPECT_EQ(1u, log.Matching({"[execute] UPDATE Preset_Id SET"}).size());
}

// A touched preset that lost its sound designer takes its file name, as a new
// one does: no row and no side row names an empty designer.
TEST_F(DatabaseUpdate, ATouchedPresetWithoutASoundDesignerTakesItsFileName)
{
    const std::string glass = mTree.WritePreset(7, "Basics", "Glass");
    Update().reset();
    // Overwrites the same file, now with an empty sound designer.
    mTree.WritePreset(7, "Basics", "Glass", false, "");
    boost::filesystem::last_write_time(glass, boost::filesystem::last_write_time(glass) + 100);
    Update().reset();

    EXPECT_EQ("Glass|Glass\n", mTree.Cli("SELECT pi.name, sd.name FROM Preset_Id pi JOIN Sound_Designers sd ON "
                                         "sd.key_id = pi.sound_designer;"));
    // The join above shows designers that a preset refers to. This query also finds an empty one
    // that nothing refers to.
    EXPECT_EQ("0\n", mTree.Cli("SELECT COUNT(*) FROM Sound_Designers WHERE name = '';"));
}

// A removed preset's key is the highest, so SQLite gives it to the preset
// added in the same update: the old links and places must not pass on.
TEST_F(DatabaseUpdate, ADeletedFileLosesItsRowPackLinksAndPlaylistPlace)
{
    mTree.WritePreset(7, "Basics", "Glass");
    const std::string solo = mTree.WritePreset(7, "Solo", "Single", false, "Cy");
    {
        auto controller = Update();
        // A pack without presets that was added by hand; unlike Solo, it has to outlive the
        // update.
        controller->GetOrAddPackKey("User", false);
        controller->AddOrRenamePlaylist("Favourites", 0, false);
        controller->SetPlaylistEntry(solo, 0, 4);
    }
    const std::string soloKey = Key(std::filesystem::canonical(solo).string());
    // Makes sure the place really holds the preset's key before the file goes, since otherwise the
    // checks on it below would prove nothing.
    ASSERT_EQ(soloKey, mTree.Cli("SELECT preset_key FROM Preset_Playlists WHERE idx = 4;"));

    std::filesystem::remove(solo);
    PresetData added;
    added.mId = PresetTree::MakeId(7, "Basics", "Newcomer", false, "Ana");
    // Differs from the Dark and Glassy that WritePreset gives, so links left over from the deleted
    // preset would show.
    added.mId.mCharacteristics = {"Soft"};
    ASSERT_TRUE(added.Save(mTree.PresetsRoot() + "/Corrix V3"));
    Update().reset();

    EXPECT_EQ("Glass\nNewcomer\n", mTree.Cli("SELECT name FROM Preset_Id ORDER BY name;"));
    // The premise of the checks below: with a fresh key, stale links and places could not reach
    // the new preset anyway.
    EXPECT_EQ(soloKey, mTree.Cli("SELECT key_id FROM Preset_Id WHERE name = 'Newcomer';")) << "key not reused";
    // The place itself stays in the playlist and is emptied with -1.
    EXPECT_EQ("-1\n", mTree.Cli("SELECT preset_key FROM Preset_Playlists WHERE idx = 4;"));
    // The key comes with a line feed from the command line, which substr cuts off before the key
    // goes into the query.
    EXPECT_EQ("Soft\n", mTree.Cli("SELECT c.name FROM Preset_Characteristics pc JOIN Characteristics c ON c.key_id = "
                                  "pc.characteristic_key WHERE pc.preset_key = " +
                                  soloKey.substr(0, soloKey.size() - 1) + ";"));
    // Solo lost its last preset and goes, as does the designer Cy below; User stays although it
    // has none.
    EXPECT_EQ("Basics|0\nUser|0\n", mTree.Cli("SELECT name, factory FROM Packs ORDER BY name;"));
    EXPECT_EQ("Ana\n", mTree.Cli("SELECT name FROM Sound_Designers;"));
}

TEST_F(DatabaseUpdate, SixtyTwoNewPresetsCommitAfterThe31stAndThe62nd)
{
    for (int n = 0; n < 62; ++n)
        mTree.WritePreset(7, "Basics", "Preset " + std::to_string(n));
    ThreadLogCapture log;
    Update().reset();
    // New presets are committed in batches of 31, so 62 fill two of them exactly. The 0 is a later
    // commit with no preset insert before it.
    EXPECT_EQ((std::vector<int>{31, 31, 0}), PresetsPerCommit(log.Statements()));
    EXPECT_EQ("62\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
}

TEST_F(DatabaseUpdate, CompanionsAndNonPresetsAreSkipped)
{
    mTree.WritePreset(7, "Basics", "Glass", false, "");
    const std::string pack = mTree.PresetsRoot() + "/Corrix V3/User/Basics/";
    WriteFile(pack + ".info", "not a preset");
    // The explicit length is needed because the text starts with a NUL byte, where a plain C
    // string would end. The 29 bytes are 28 characters and the literal's closing NUL.
    WriteFile(pack + "garbage", std::string("\x00\x01 22 serialization::archive", 29));
    WriteFile(pack + "empty", "");
    // This file lies where pack folders are expected, and the next one where instrument folders
    // are.
    WriteFile(mTree.PresetsRoot() + "/Corrix V3/User/loose file", "x");
    WriteFile(mTree.PresetsRoot() + "/a file beside the instruments", "x");
    // The link's target doesn't exist, so making its path canonical fails; that must not end the
    // update.
    std::filesystem::create_directory_symlink("/nonexistent", pack + "dangling");
    ThreadLogCapture log;
    Update().reset();

    EXPECT_EQ("Glass|Glass\n", mTree.Cli("SELECT pi.name, sd.name FROM Preset_Id pi JOIN Sound_Designers sd ON "
                                         "sd.key_id = pi.sound_designer;"));
    // The lock's row is back at 0, so the update ran to its end in spite of these files.
    EXPECT_EQ("0\n", mTree.Cli("SELECT value FROM Status WHERE name = 'DBUpdate';"));
}

// A save killed before its rename leaves a whole twin beside the preset. A
// twin is no preset: the update neither lists it nor rewrites it under the
// twin's name, and a row an older update made for one goes.
TEST_F(DatabaseUpdate, TheTwinsOfKilledSavesAreNeitherListedNorRewritten)
{
    const std::string glass = mTree.WritePreset(7, "Basics", "Glass");
    Update().reset();
    const std::string bytes = ReadFile(glass);
    const std::string pack = boost::filesystem::path(glass).parent_path().string();
    // One name comes from the function that builds twin names, the other is spelled out with
    // another number in it.
    const std::vector<std::string> twins{Ground::ReplacementTwinPath(glass, 0), pack + "/.Glass.4242-12.saving"};
    for (const std::string& twin : twins)
        WriteFile(twin, bytes);
    // Plants the row an older update would have made. Its file exists, so the row can't go as one
    // of a missing preset; it has to go because the file is a twin.
    mTree.Cli("INSERT INTO Preset_Id (name, type, instrument_key, sound_designer, pack, file_path, time_last_save) "
              "SELECT '.Glass.4242-12.saving', type, instrument_key, sound_designer, pack, '" +
              std::filesystem::canonical(twins[1]).string() + "', time_last_save FROM Preset_Id WHERE name = 'Glass';");
    ASSERT_EQ("2\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));

    Update().reset();
    EXPECT_EQ("Glass\n", mTree.Cli("SELECT name FROM Preset_Id;"));
    // The twins stay on disk byte for byte; the update takes them off the list and does not delete
    // them.
    for (const std::string& twin : twins)
        EXPECT_EQ(bytes, ReadFile(twin)) << twin;
}

// Names that end as twins of other forms do are presets like any other:
// each is saved beside the others, kept by their saves and indexed.
TEST_F(DatabaseUpdate, PresetsNamedLikeTemporaryFilesAreKeptAndIndexed)
{
    // Lead.saving0 is written before Lead, so a save of Lead that used this name for its temporary
    // file would destroy it.
    const std::vector<std::string> names{"Lead.saving0", "Lead",     "Pad.saving0", "Pluck.saving3",
                                         "Arp.saving12", "Bass.tmp", "Bell.saving"};
    for (const std::string& name : names)
        mTree.WritePreset(7, "Basics", name);
    Update().reset();
    EXPECT_EQ("Arp.saving12\nBass.tmp\nBell.saving\nLead\nLead.saving0\nPad.saving0\nPluck.saving3\n",
              mTree.Cli("SELECT name FROM Preset_Id ORDER BY name;"));
}

// Processes waiting for the lock write its row while the update runs; a
// batch that read before such a write must still be written.
TEST_F(DatabaseUpdate, APeerWritingDuringABatchLosesNoPreset)
{
    for (int n = 0; n < 10; ++n)
        mTree.WritePreset(7, "Basics", "Preset " + std::to_string(n));
    // Lets the peer write a single time, at the first preset insert.
    bool peerWrote = false;
    ThreadLogCapture log(
        [&](const std::string& line)
        {
            if (peerWrote || line.find("[execute] INSERT OR REPLACE INTO Preset_Id") == std::string::npos)
                return;
            peerWrote = true;
            // With a timeout of 0 the peer gives up at once on a locked database instead of
            // waiting while the update stands still.
            RunSqliteCli(mTree.DatabasePath(), ".timeout 0\nINSERT OR REPLACE INTO Status VALUES ('DBUpdate', '1', "
                                               "'1');\n");
        });
    Update().reset();
    // Without the peer's turn the two checks below would pass for no reason.
    EXPECT_TRUE(peerWrote);
    EXPECT_EQ("10\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"));
    EXPECT_TRUE(log.Matching({"query failed", "Preset_Id"}).empty());
}
