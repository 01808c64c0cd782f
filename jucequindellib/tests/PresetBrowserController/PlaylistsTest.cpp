/*
 * Runs the playlist calls of a PresetBrowserController and checks what they leave behind in three
 * places: the database rows, the controller's own getters and the playlist XML file. The fixture
 * writes two presets, lets one short-lived controller index them, and hands the tests a second
 * controller on the same tree. Tests first create a playlist at a position, then fill its places
 * by preset path, because an entry for a position without a playlist is dropped. SQL results
 * arrive as text with columns split by "|" and a newline after each row, which is why expected
 * strings end in "\n".
 */
#include "PresetTree.h"
#include "ThreadLogCapture.h"

#include "PresetBrowser/PlaylistComponent.h"
#include "TestSupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// Two indexed presets and a controller that does not update at start.
class Playlists : public testing::Test
{
protected:
    // Order matters here: the files must exist before the first controller indexes them, and that
    // controller is destroyed at once so that the tests' controller starts from finished rows.
    Playlists()
    {
        mGlass = mTree.WritePreset(7, "Basics", "Glass");
        mStone = mTree.WritePreset(7, "Basics", "Stone");
        mTree.MakeController(true, false).reset();
        mController = mTree.MakeController(false, false);
    }

    // Returns "places|lowest idx|highest idx|empty places". The comparison with -1 yields 1 or 0
    // in SQLite, so its sum counts the empty places: "128|0|127|127" means that one of 128 is
    // filled. The name goes into the SQL text as it is, so a caller must double any single quote.
    std::string Places(const std::string& playlistName) const
    {
        return mTree.Cli("SELECT COUNT(*), MIN(pp.idx), MAX(pp.idx), SUM(pp.preset_key = -1) FROM Preset_Playlists pp "
                         "JOIN Playlists p ON p.key_id = pp.playlist_key WHERE p.name = '" +
                         playlistName + "';");
    }

    // The result keeps its trailing newline, so it can be compared directly with another Cli
    // result but not used as a bare number.
    std::string KeyOf(const std::string& path) const
    {
        return mTree.Cli("SELECT key_id FROM Preset_Id WHERE file_path = '" + path + "';");
    }

    PresetTree mTree;
    std::string mGlass;
    std::string mStone;
    // Declared after mTree and therefore destroyed before it, so the controller is gone before the
    // tree it works on.
    std::unique_ptr<PresetBrowserController> mController;
};

// Folds position, name and factory flag into one string such as "2 List 2", so a single vector
// comparison also checks the order of the playlists.
std::vector<std::string> Names(const std::vector<PlaylistInfo>& playlists)
{
    std::vector<std::string> names;
    for (const PlaylistInfo& info : playlists)
        names.push_back(std::to_string(info.mIdx) + " " + info.mName + (info.mFactory ? " factory" : ""));
    return names;
}
} // namespace

TEST_F(Playlists, ANewPlaylistHas128EmptyPlacesAndIsRenamedInPlace)
{
    mController->AddOrRenamePlaylist("Live", 3, false);
    EXPECT_EQ("Live|3|0|0\n", mTree.Cli("SELECT name, idx, instrument_id, factory FROM Playlists;"));
    EXPECT_EQ("128|0|127|128\n", Places("Live"));
    // Filled before the rename so that the rename can be seen to keep the rows: afterwards 127
    // places are empty, where a recreated playlist would have 128.
    mController->SetPlaylistEntry(mGlass, 3, 9);

    mController->AddOrRenamePlaylist("Rock'n'Roll", 3, true);
    EXPECT_EQ("Rock'n'Roll|3|0\n", mTree.Cli("SELECT name, idx, factory FROM Playlists;"));
    EXPECT_EQ("128|0|127|127\n", Places("Rock''n''Roll"));

    const std::vector<NumberedText> entries = mController->GetPlaylistPresets(3);
    ASSERT_EQ(128u, entries.size());
    // Empty places are returned too, as empty text, so the vector index equals the place number
    // and entries[9] is the preset set above.
    for (std::size_t place = 0; place < entries.size(); ++place)
    {
        EXPECT_EQ(static_cast<std::int32_t>(place), entries[place].mIdx);
        EXPECT_EQ(place == 9 ? mGlass : "", entries[place].mText);
    }
}

TEST_F(Playlists, RefusedNamesAndPositionsWriteNothing)
{
    // Removed first, so that a file found after the refused calls could only have been written by
    // them.
    std::filesystem::remove(mTree.PlaylistFile());
    ThreadLogCapture log;
    mController->AddOrRenamePlaylist("", 0, false);
    mController->AddOrRenamePlaylist("Negative", -1, false);
    EXPECT_TRUE(log.Statements().empty());
    EXPECT_FALSE(std::filesystem::exists(mTree.PlaylistFile()));

    // The name contains a quote and SQL text; reading it back unchanged shows that it was stored
    // as data and that the table still exists.
    mController->AddOrRenamePlaylist("x'); DROP TABLE Playlists; --", 0, false);
    EXPECT_EQ("x'); DROP TABLE Playlists; --\n", mTree.Cli("SELECT name FROM Playlists;"));
}

TEST_F(Playlists, EntriesTakeThePresetOrEmptyThePlace)
{
    mController->AddOrRenamePlaylist("Live", 0, false);
    const std::string folder = mTree.PresetsRoot() + "/Corrix V3/User/Basics/";
    // The detour through "./../Basics" names the same file as mGlass, so the lookup must find the
    // same key although the strings differ.
    mController->SetPlaylistEntry(folder + "./../Basics/Glass", 0, 5);
    EXPECT_EQ(KeyOf(mGlass), mTree.Cli("SELECT preset_key FROM Preset_Playlists WHERE idx = 5;"));
    // An unknown path is not ignored on an existing place: it replaces the Glass entry with -1,
    // which empties the place.
    mController->SetPlaylistEntry(folder + "Unknown", 0, 5);
    EXPECT_EQ("-1\n", mTree.Cli("SELECT preset_key FROM Preset_Playlists WHERE idx = 5;"));

    // A place beyond the 128 is added only for a known preset.
    mController->SetPlaylistEntry(folder + "Unknown", 0, 200);
    EXPECT_EQ("128\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Playlists;"));
    mController->SetPlaylistEntry(mStone, 0, 200);
    EXPECT_EQ(KeyOf(mStone), mTree.Cli("SELECT preset_key FROM Preset_Playlists WHERE idx = 200;"));
    // A playlist that does not exist takes nothing.
    mController->SetPlaylistEntry(mStone, 7, 1);
    // 129 is the 128 original places plus place 200; the call for position 7 added no row.
    EXPECT_EQ("129\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Playlists;"));
}

TEST_F(Playlists, DeletingTheMiddleOfThreeKeepsTheOthersPlaces)
{
    for (const int idx : {0, 1, 2})
        mController->AddOrRenamePlaylist("List " + std::to_string(idx), idx, false);
    // The rows of the deleted playlist go with it, leaving 2 * 128 = 256, and position 2 does not
    // move down to 1. The second delete finds position 1 vacant and changes nothing.
    mController->DeletePlaylist(1);
    EXPECT_EQ((std::vector<std::string>{"0 List 0", "2 List 2"}), Names(mController->GetPlaylists()));
    EXPECT_EQ("256\n", mTree.Cli("SELECT COUNT(*) FROM Preset_Playlists;"));
    mController->DeletePlaylist(1);
    EXPECT_EQ(2u, mController->GetPlaylists().size());
}

TEST_F(Playlists, PresetsListTheirPlaylistsAndLeaveEmptyPlaces)
{
    mController->AddOrRenamePlaylist("Live", 0, false);
    mController->AddOrRenamePlaylist("Studio", 4, false);
    // Glass takes two places in Studio and one in Live, which was filled last. The answer still
    // names each playlist once, ordered by position.
    mController->SetPlaylistEntry(mGlass, 4, 0);
    mController->SetPlaylistEntry(mGlass, 4, 2);
    mController->SetPlaylistEntry(mStone, 4, 1);
    mController->SetPlaylistEntry(mGlass, 0, 7);
    const std::vector<NumberedText> lists = mController->GetPlaylistsOfPreset(mGlass);
    ASSERT_EQ(2u, lists.size());
    EXPECT_EQ("0 Live", std::to_string(lists[0].mIdx) + " " + lists[0].mText);
    EXPECT_EQ("4 Studio", std::to_string(lists[1].mIdx) + " " + lists[1].mText);
    EXPECT_TRUE(mController->GetPlaylistsOfPreset("").empty());

    // Clears both places of Glass in playlist 4 without closing the gaps, so Stone stays at place
    // 1; the entry in playlist 0 is untouched.
    mController->RemovePresetFromPlaylist(mGlass, 4);
    const std::vector<NumberedText> entries = mController->GetPlaylistPresets(4);
    EXPECT_EQ("", entries[0].mText);
    EXPECT_EQ(mStone, entries[1].mText);
    EXPECT_EQ("", entries[2].mText);
    EXPECT_EQ(mGlass, mController->GetPlaylistPresets(0)[7].mText);

    mController->MovePlaylist("Studio", 4, 9);
    EXPECT_EQ((std::vector<std::string>{"0 Live", "9 Studio"}), Names(mController->GetPlaylists()));
}

TEST_F(Playlists, EveryChangeRewritesTheFileWithRelativePathsAndFilledPlacesOnly)
{
    mController->AddOrRenamePlaylist("Live", 0, false);
    // The ampersand has to be escaped in the file, and the double quotes make the writer put this
    // attribute in single quotes.
    mController->AddOrRenamePlaylist("Tour & \"Co\"", 1, true);
    mController->SetPlaylistEntry(mGlass, 0, 0);
    mController->SetPlaylistEntry(mStone, 0, 2);
    // A preset outside the presets root keeps its whole path.
    const std::string outside = mTree.mRoot / "elsewhere/Corrix V3/User/Basics/Far";
    WriteFile(outside, "x");
    // Gives the file a row in the index, without which the path would count as unknown and leave
    // the place empty. The identity is passed in, so the file can hold just "x".
    mController->UpdatePreset(PresetTree::MakeId(7, "Basics", "Far", false, "Ana"), outside, 1, true);
    mController->SetPlaylistEntry(outside, 1, 3);

    // Of the 256 places only three are filled, and only those get an item. The outside path is
    // expected in canonical form, which can differ from the string built above if a directory on
    // the way is a symbolic link.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<rootnode>\n"
              "\t<playlist idx=\"0\" name=\"Live\" factory=\"0\">\n"
              "\t\t<item idx=\"0\" path=\"Corrix V3/User/Basics/Glass\"/>\n"
              "\t\t<item idx=\"2\" path=\"Corrix V3/User/Basics/Stone\"/>\n"
              "\t</playlist>\n"
              "\t<playlist idx=\"1\" name='Tour &amp; \"Co\"' factory=\"1\">\n"
              "\t\t<item idx=\"3\" path=\"" +
                  std::filesystem::canonical(outside).string() +
                  "\"/>\n"
                  "\t</playlist>\n"
                  "</rootnode>\n\n",
              ReadFile(mTree.PlaylistFile()));

    std::vector<Playlist> read;
    // Reads the same file back to show that the escaping is undone. Items are packed without the
    // empty places, so the second item carries mIdx 2, not 1.
    ASSERT_TRUE(PlaylistComponent::ParseFromFile(read, false));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ("Tour & \"Co\"", read[1].mName);
    EXPECT_TRUE(read[1].mFactory);
    ASSERT_EQ(2u, read[0].mItems.size());
    EXPECT_EQ(2, read[0].mItems[1].mIdx);
    EXPECT_EQ("Corrix V3/User/Basics/Stone", read[0].mItems[1].mPath);
}
