/*
 * Edits presets through the controller and checks that the preset file, its database row, the
 * playlists and the current preset stay in step. A test builds a request in which every field says
 * "keep", overwrites the fields it is about, and sends it through EditPreset for the one key in
 * the request or EditPresets for a list of keys. Successful edits are read back from both the file
 * and the row, while refused ones are checked by comparing a hash of the tree or the row from
 * before and after. Database keys are the stable handle throughout, since a rename or pack move
 * changes the path but not the key.
 */
#include "PresetLibrary.h"
#include "ThreadLogCapture.h"

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/FileSizeLimit.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// A field holding this text is left as stored, so it can never serve as a real name; the table of
// refused names below spells it out as "Multiple Selection".
const std::string& kKeep = kMultipleSelection;

// Presets are addressed by number, and number 5 is named "Preset 5". Numbers 15 to 19 are all the
// presets of the user pack "Joe's Pads", whose quote also exercises the SQL and path handling;
// several tests depend on this layout.
class PresetEdit : public testing::Test
{
protected:
    // An edit that keeps every stored value.
    static PresetEditRequest KeepAll(const std::string& key)
    {
        // The comment flag and the characteristics keep their defaults, so a caller who wants to
        // change the comment must set mCommentEdited as well. The key may be empty when the
        // request goes to EditPresets, which gets its keys separately.
        PresetEditRequest request;
        request.mKey = key;
        request.mName = request.mPackName = request.mPackKey = request.mTypeName = request.mTypeKey = kKeep;
        request.mSoundDesigner = request.mComment = request.mFavourite = kKeep;
        return request;
    }
    const PresetLibrary::Entry& Preset(std::size_t number) const { return mLibrary.mPresets[number]; }
    // Looks the key up by the path the preset had at the start, so it has to be called before an
    // edit that moves the file.
    std::string Key(std::size_t number) const { return mLibrary.Key(Preset(number).mPath); }
    // Every column of the row but its save time, and its characteristic links.
    std::string Row(const std::string& key) const
    {
        return mLibrary.mTree.Cli(
            "SELECT key_id, name, type, instrument_key, sound_designer, rating, pack, comment, "
            "file_path, favorite, mode FROM Preset_Id WHERE key_id = " +
            key + "; SELECT characteristic_key FROM Preset_Characteristics WHERE preset_key = " + key + " ORDER BY 1;");
    }
    // The value ends with the newline of the Cli output; a caller that needs the bare value must
    // cut off the last character.
    std::string Column(const std::string& key, const std::string& column) const
    {
        return mLibrary.mTree.Cli("SELECT " + column + " FROM Preset_Id WHERE key_id = " + key + ";");
    }
    // One line for each place that holds the preset, as "playlist position|place": "0|3" is place
    // 3 of the playlist at position 0.
    std::string Places(const std::string& key) const
    {
        return mLibrary.mTree.Cli("SELECT pl.idx, pp.idx FROM Preset_Playlists pp JOIN Playlists pl ON pl.key_id = "
                                  "pp.playlist_key WHERE pp.preset_key = " +
                                  key + " ORDER BY 1;");
    }

    PresetLibrary mLibrary;
    // A reference bound once to the library's controller, so mLibrary must stay declared before
    // it.
    PresetBrowserController& mController = *mLibrary.mController;
};

// Stands in for the user's input field: it returns fixed texts and records the calls made to it.
// The reloaded items are whatever the test passed in and do not follow the database, so a test
// decides whether a new name shows up in them.
class FakeEditor : public INamedValueEditor
{
public:
    FakeEditor(std::string typed, std::string selected, std::vector<std::string> reloaded = {})
        : mTyped(std::move(typed)), mSelected(std::move(selected)), mReloaded(std::move(reloaded))
    {
    }
    std::string GetTypedText() const override { return mTyped; }
    std::string GetSelectedItem() const override { return mSelected; }
    std::vector<std::string> ReloadAllItems() override
    {
        ++mReloads;
        return mReloaded;
    }
    void SelectText(const std::string& text) override { mSelectedTexts.push_back(text); }

    std::string mTyped;
    std::string mSelected;
    std::vector<std::string> mReloaded;
    int mReloads = 0;
    std::vector<std::string> mSelectedTexts;
};
} // namespace

TEST_F(PresetEdit, ARenameRenamesTheFileAndKeepsTheKeyAndThePlaylistPlaces)
{
    const std::string key = Key(16);
    mController.AddOrRenamePlaylist("One", 0, false);
    mController.AddOrRenamePlaylist("Two", 1, false);
    mController.SetPlaylistEntry(Preset(16).mPath, 0, 3);
    mController.SetPlaylistEntry(Preset(16).mPath, 1, 5);
    ASSERT_EQ("0|3\n1|5\n", Places(key));

    PresetEditRequest request = KeepAll(key);
    // The single quotes must survive in the file name, in the SQL and in the playlist file.
    request.mName = "Renamed 'x'";
    mController.EditPresets(request, {key}, false);

    const std::string renamed = std::filesystem::path(Preset(16).mPath).parent_path() / "Renamed 'x'";
    EXPECT_FALSE(std::filesystem::exists(Preset(16).mPath));
    PresetDataId read;
    // Reads the identity stored inside the file, since a plain rename on disk would leave the old
    // name there.
    ASSERT_TRUE(ReadPresetDataId(renamed, read));
    EXPECT_EQ("Renamed 'x'", read.mName);
    EXPECT_EQ("Joe's Pads", read.mPack);
    EXPECT_EQ(key, mLibrary.Key(renamed));
    EXPECT_EQ("Renamed 'x'\n", Column(key, "name"));
    EXPECT_EQ("0|3\n1|5\n", Places(key));
    EXPECT_NE(std::string::npos, ReadFile(mLibrary.mTree.PlaylistFile()).find("Corrix V3/User/Joe's Pads/Renamed 'x'"));
    // The places refer to the preset by key, so they survive the rename, and the getter already
    // returns the new path.
    EXPECT_EQ(renamed, mController.GetPlaylistPresets(0)[3].mText);
}

TEST_F(PresetEdit, APackMoveWritesInTheNewFolderAndTheEmptiedPackGoes)
{
    FakeEditor editor("New Pack", "");
    // The pack row has to exist first, because the request carries the pack's key beside its name.
    mController.AddNamedValue(editor, "Packs");
    const std::string newPack = mController.GetPackKeyText("New Pack");
    ASSERT_FALSE(newPack.empty());
    std::vector<std::string> keys;
    // These five are the whole pack, so moving them empties it. The keys are collected now because
    // the old paths find nothing after the move.
    for (std::size_t number = 15; number < 20; ++number)
        keys.push_back(Key(number));

    PresetEditRequest request = KeepAll("");
    request.mPackName = "New Pack";
    request.mPackKey = newPack;
    mController.EditPresets(request, keys, false);

    const std::string folder = mLibrary.mTree.PresetsRoot() + "/Corrix V3/User/New Pack";
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const std::string moved = folder + "/" + Preset(15 + i).mId.mName;
        EXPECT_FALSE(std::filesystem::exists(Preset(15 + i).mPath));
        PresetDataId read;
        ASSERT_TRUE(ReadPresetDataId(moved, read)) << moved;
        EXPECT_EQ("New Pack", read.mPack);
        // Rows hold canonical paths, so the path built from the presets root is resolved before
        // the lookup.
        EXPECT_EQ(keys[i], mLibrary.Key(std::filesystem::canonical(moved)));
        EXPECT_EQ(newPack + "\n", Column(keys[i], "pack"));
    }
    // The pack left without presets loses its row, while the new one exists once, as a user pack.
    EXPECT_EQ("0\n", mLibrary.mTree.Cli("SELECT COUNT(*) FROM Packs WHERE name = 'Joe''s Pads';"));
    EXPECT_EQ("1\n", mLibrary.mTree.Cli("SELECT COUNT(*) FROM Packs WHERE name = 'New Pack' AND factory = 0;"));
}

TEST_F(PresetEdit, AnEditThatKeepsEverythingChangesOnlyTheSaveTime)
{
    const std::vector<std::string> keys{Key(0), Key(21)};
    // The first pass selects one preset and the second selects both, so the first also shows that
    // an unselected row stays as it was.
    for (const std::vector<std::string>& selection : {std::vector<std::string>{keys[0]}, keys})
    {
        std::vector<std::string> before;
        for (const std::string& key : keys)
        {
            // A save time of '1' cannot match a file just written, so the later comparison proves
            // that the edit stored a new one.
            mLibrary.mTree.Cli("UPDATE Preset_Id SET time_last_save = '1' WHERE key_id = " + key + ";");
            before.push_back(Row(key));
        }
        // The final false leaves the characteristics alone; the request's empty list does not
        // remove any links, which Row would show.
        mController.EditPresets(KeepAll(""), selection, false);
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(before[i], Row(keys[i]));
        for (const std::string& key : selection)
        {
            // Drops the trailing newline before the path is used. The column is expected to hold
            // the file's modification time in whole seconds, as Boost returns it.
            const std::string path = Column(key, "file_path");
            EXPECT_EQ(std::to_string(boost::filesystem::last_write_time(path.substr(0, path.size() - 1))) + "\n",
                      Column(key, "time_last_save"));
        }
    }
}

TEST_F(PresetEdit, TheEditedFieldsReachTheFileAndTheRow)
{
    const std::string key = Key(5);
    PresetEditRequest request = KeepAll(key);
    request.mTypeName = "Pad";
    request.mTypeKey = mController.GetTypeKeyText("Pad");
    // Given by name only, whereas the type needs a name and a key. The join below shows that the
    // row points to a sound designer of that name.
    request.mSoundDesigner = "Zoë's Lab";
    request.mFavourite = "1";
    request.mComment = "new 'comment'";
    request.mCommentEdited = true;
    ASSERT_TRUE(mController.EditPreset(request));

    PresetDataId read;
    ASSERT_TRUE(ReadPresetDataId(Preset(5).mPath, read));
    EXPECT_EQ("Pad", read.mType);
    EXPECT_EQ("Zoë's Lab", read.mSoundDesigner);
    EXPECT_TRUE(read.mIsFavourite);
    EXPECT_EQ("new 'comment'", read.mComment);
    EXPECT_EQ("Pad|Zoë's Lab|1|new 'comment'|Preset 5\n",
              mLibrary.mTree.Cli("SELECT t.name, sd.name, pi.favorite, pi.comment, pi.name FROM Preset_Id pi JOIN "
                                 "Types t ON t.key_id = pi.type JOIN Sound_Designers sd ON sd.key_id = "
                                 "pi.sound_designer WHERE pi.key_id = " +
                                 key + ";"));

    // Without its flag the comment stays.
    request.mComment = "ignored";
    request.mCommentEdited = false;
    ASSERT_TRUE(mController.EditPreset(request));
    EXPECT_EQ("new 'comment'\n", Column(key, "comment"));
}

// A preset write cut short, as by a full disk (here a file-size limit in a
// child process, with a connection of its own), logs and leaves the old file
// byte for byte, with no temporary file beside it. The limit leaves room for
// the database's writes: only the preset is larger.
TEST_F(PresetEdit, AnInterruptedWriteKeepsTheOldPreset)
{
    // 262144 bytes. The comment of kLimit + 1000 = 263144 characters alone puts the preset above
    // it.
    constexpr std::uint64_t kLimit = 256 * 1024;
    const std::string path = Preset(10).mPath;
    PresetData data;
    ASSERT_TRUE(LoadPresetFromFile(path, data, false));
    data.mId.mComment = std::string(kLimit + 1000, 'c');
    // Save adds the bank folder, pack and name itself, so it gets the folder three levels above
    // the file: ".../Corrix V3" for ".../Corrix V3/User/Basics/Glass".
    ASSERT_TRUE(data.Save(std::filesystem::path(path).parent_path().parent_path().parent_path().string()));
    ASSERT_GT(std::filesystem::file_size(path), kLimit);
    const std::string before = ReadFile(path);
    const std::filesystem::path pack = std::filesystem::path(path).parent_path();
    // Sorted because a directory iterator gives no fixed order; equal lists then mean that no file
    // was left behind or lost.
    const auto packEntries = [&pack]
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pack))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> entries = packEntries();
    const std::string key = Key(10);

    PresetEditRequest favourite = KeepAll(key);
    favourite.mFavourite = "1";
    // Each caller's answer when its file could not be written: the favourite
    // write answers for its rows, the edit for the whole edit.
    const struct
    {
        const char* mWhat;
        std::function<bool(PresetBrowserController&)> mAnswersAsRefused;
        const char* mLogged;
    } callers[] = {
        {"the favourite write",
         [&](PresetBrowserController& controller) { return controller.SetFavorite({key}, true) == 0; },
         "Cannot write preset "},
        {"EditPreset", [&](PresetBrowserController& controller) { return !controller.EditPreset(favourite); },
         "Failed to write data to "},
    };
    for (const auto& caller : callers)
    {
        // The limit applies to the whole process, so setting it in a child keeps the later tests
        // free of it. The child can only report a number, which is why each failure has its own
        // code.
        const int answer = RunInChildProcess(
            [&]
            {
                const auto controller = mLibrary.mTree.MakeController(false, false);
                // The log of the database's writes starts empty, far below the limit.
                controller->GetPresetDatabase().GetDatabase().execute("PRAGMA wal_checkpoint(TRUNCATE)");
                // Starts after the controller is set up, so the matches below come from the caller
                // under test.
                ThreadLogCapture log;
                if (!LimitFileSizes(kLimit))
                    return 3;
                if (!caller.mAnswersAsRefused(*controller))
                    return 1;
                // The first search finds the caller's own message and the second the failed file
                // write beneath it. For EditPreset both look for the same text; for the favourite
                // write they are two different lines.
                const bool logged = !log.Matching({"| preset ", "| error ", caller.mLogged, path}).empty() &&
                                    !log.Matching({"Failed to write data to " + path}).empty();
                return logged ? 0 : 2;
            });
        EXPECT_EQ(answer, 0) << caller.mWhat << ": 1 wrong answer, 2 not logged, 3 no limit";
        // Compared as a plain condition, so a failure does not print two contents of more than 256
        // KiB.
        EXPECT_TRUE(ReadFile(path) == before) << caller.mWhat;
        EXPECT_EQ(packEntries(), entries) << caller.mWhat;
    }
}

TEST_F(PresetEdit, CharacteristicsEditedOverASelectionAreLinkedToEachPreset)
{
    const std::vector<std::string> keys{Key(1), Key(30)};
    PresetEditRequest request = KeepAll("");
    // The file must keep this order, while the query sorts by name and so lists "Brand New" first.
    request.mCharacteristics = {"Soft", "Brand New"};
    // The final true makes the request's characteristics count; they replace the links each preset
    // had.
    mController.EditPresets(request, keys, true);
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        EXPECT_EQ("Brand New\nSoft\n",
                  mLibrary.mTree.Cli("SELECT c.name FROM Preset_Characteristics pc JOIN Characteristics c ON c.key_id "
                                     "= pc.characteristic_key WHERE pc.preset_key = " +
                                     keys[i] + " ORDER BY 1;"));
        PresetDataId read;
        ASSERT_TRUE(ReadPresetDataId(mLibrary.mPresets[i == 0 ? 1 : 30].mPath, read));
        EXPECT_EQ((std::vector<std::string>{"Soft", "Brand New"}), read.mCharacteristics);
    }
}

TEST_F(PresetEdit, EditingTheCurrentPresetMovesTheCurrentIdentity)
{
    PresetDatabase& database = mController.GetPresetDatabase();
    // Set by hand, without loading a preset, so any later change to these fields comes from the
    // edits.
    database.mCurrentPreset = Preset(16).mId;
    database.mCurrentPresetPath = Preset(16).mPath;
    database.mCurrentIndex = 4;

    // Renaming a different preset must leave the current path and index as they are.
    PresetEditRequest other = KeepAll(Key(17));
    other.mName = "Other";
    ASSERT_TRUE(mController.EditPreset(other));
    EXPECT_EQ(Preset(16).mPath, database.mCurrentPresetPath);
    EXPECT_EQ(4, database.mCurrentIndex);

    PresetEditRequest request = KeepAll(Key(16));
    request.mName = "Current";
    request.mPackName = "Basics";
    request.mPackKey = mLibrary.mTree.Cli("SELECT key_id FROM Packs WHERE name = 'Basics' AND factory = 0;");
    // Removes the newline of the Cli output, since a key text has to be a decimal integer.
    request.mPackKey.pop_back();
    ASSERT_TRUE(mController.EditPreset(request));
    const std::string moved = mLibrary.mTree.PresetsRoot() + "/Corrix V3/User/Basics/Current";
    EXPECT_EQ(std::filesystem::canonical(moved).string(), database.mCurrentPresetPath);
    EXPECT_EQ("Current", database.mCurrentPreset.mName);
    EXPECT_EQ("Basics", database.mCurrentPreset.mPack);
    // The identity follows the edited preset to its new name and pack, but the index is reset from
    // 4 to -1.
    EXPECT_EQ(-1, database.mCurrentIndex);
}

TEST_F(PresetEdit, NamesAndBanksThatAreNotOnePathComponentAreRefused)
{
    // Each row has one part that cannot be a single path component: empty, "." or "..", or
    // containing a slash or backslash. The other part is kept or valid, so the refusal can only
    // come from the bad one.
    const struct
    {
        const char* mName;
        const char* mPack;
    } cases[] = {
        {"Multiple Selection", "../x"}, {"Multiple Selection", ".."},   {"Multiple Selection", "a/b"},
        {"Multiple Selection", ""},     {"", "Multiple Selection"},     {"../x", "Multiple Selection"},
        {"..", "Multiple Selection"},   {"a\\b", "Multiple Selection"}, {".", "Basics"},
    };
    const std::string key = Key(16);
    // Called before the hash is taken, so that anything it writes is already part of the reference
    // state.
    mController.SavePlaylistsIfIdle();
    const std::string hash = mLibrary.TreeHash();
    const std::string row = Row(key);
    for (const auto& c : cases)
    {
        PresetEditRequest request = KeepAll(key);
        request.mName = c.mName;
        request.mPackName = c.mPack;
        request.mPackKey = mController.GetPackKeyText("Basics");
        ThreadLogCapture log;
        EXPECT_FALSE(mController.EditPreset(request)) << c.mName << " / " << c.mPack;
        EXPECT_EQ(1u,
                  log.Matching({"| preset ", "| error ", "Preset edit refused", "is not a plain file name"}).size());
        // The same request through the list call, sent after the log count so that its messages do
        // not disturb the expected 1. Its refusal shows in the unchanged tree and row.
        mController.EditPresets(request, {key}, false);
        EXPECT_EQ(hash, mLibrary.TreeHash()) << c.mName << " / " << c.mPack;
        EXPECT_EQ(row, Row(key));
    }
}

TEST_F(PresetEdit, AMoveOntoAnotherPresetIsRefused)
{
    const std::string key = Key(16);
    const std::string hash = mLibrary.TreeHash();
    // "Preset 18" lies in the same pack as preset 16, so the name alone collides. The second
    // request changes name and pack together and collides with "Preset 1" in Basics.
    PresetEditRequest rename = KeepAll(key);
    rename.mName = "Preset 18";
    PresetEditRequest move = KeepAll(key);
    move.mName = "Preset 1";
    move.mPackName = "Basics";
    move.mPackKey = mController.GetPackKeyText("Basics");
    for (const PresetEditRequest& request : {rename, move})
    {
        ThreadLogCapture log;
        EXPECT_FALSE(mController.EditPreset(request));
        EXPECT_EQ(1u, log.Matching({"Preset edit refused", "already exists"}).size());
        EXPECT_EQ(hash, mLibrary.TreeHash());
    }
}

TEST_F(PresetEdit, UnknownKeysMissingFilesAndKeyTextsThatAreNoNumbers)
{
    const std::string key = Key(16);
    const std::string row = Row(key);
    // Removed before the hash is taken, so the missing file belongs to the expected state while
    // its row still exists.
    std::filesystem::remove(Preset(17).mPath);
    const std::string hash = mLibrary.TreeHash();
    PresetEditRequest badPack = KeepAll(key);
    badPack.mPackName = "Basics";
    badPack.mPackKey = "1 OR 1=1";
    PresetEditRequest badType = KeepAll(key);
    badType.mTypeName = "Pad";
    badType.mTypeKey = "x";
    // 9999 is a well-formed key without a row and gets its own message, unlike the texts that are
    // not numbers. A bad pack or type key is refused even though the preset's own key is valid.
    const struct
    {
        PresetEditRequest mRequest;
        std::string mLine;
    } cases[] = {
        {KeepAll("9999"), "Preset not found in DB. key_id=9999"},
        {KeepAll(Key(17)), "Preset path not exiting. key_id=" + Key(17)},
        {KeepAll(key + " OR 1=1"), "a key is not a decimal integer"},
        {KeepAll(""), "a key is not a decimal integer"},
        {badPack, "a key is not a decimal integer"},
        {badType, "a key is not a decimal integer"},
    };
    for (const auto& c : cases)
    {
        ThreadLogCapture log;
        EXPECT_FALSE(mController.EditPreset(c.mRequest)) << c.mLine;
        EXPECT_EQ(1u, log.Matching({"| preset ", c.mLine}).size()) << c.mLine;
    }
    // Compared once after all the cases, so a change made by any of them would show here.
    EXPECT_EQ(hash, mLibrary.TreeHash());
    EXPECT_EQ(row, Row(key));
}

TEST_F(PresetEdit, ARelativeStoredPathIsFoundThroughTheResources)
{
    PresetData data;
    data.mId = Preset(16).mId;
    data.mId.mPack = "Rel";
    // Puts a second copy of preset 16 under the resources folder, in the pack "Rel", so that there
    // are two files the edit could reach.
    ASSERT_TRUE(data.Save(mLibrary.mTree.ResourcesFolder() + "/Corrix V3"));
    // Must come before the update below, because Key searches for the original path.
    const std::string key = Key(16);
    mLibrary.mTree.Cli("UPDATE Preset_Id SET file_path = 'Corrix V3/User/Rel/" + data.mId.mName +
                       "' WHERE key_id = " + key + ";");
    PresetEditRequest request = KeepAll(key);
    request.mComment = "found";
    request.mCommentEdited = true;
    ASSERT_TRUE(mController.EditPreset(request));
    PresetDataId read;
    ASSERT_TRUE(ReadPresetDataId(mLibrary.mTree.ResourcesFolder() + "/Corrix V3/User/Rel/" + data.mId.mName, read));
    EXPECT_EQ("found", read.mComment);
    // The original file keeps its comment, which shows that the edit followed the relative path in
    // the row to the copy.
    ASSERT_TRUE(ReadPresetDataId(Preset(16).mPath, read));
    EXPECT_EQ(Preset(16).mId.mComment, read.mComment);
}

TEST_F(PresetEdit, AddNamedValueAddsPacksAndTypesOnly)
{
    const auto count = [this](const std::string& sql) { return mLibrary.CliCount(sql); };
    // The reloaded items lack the typed name, and the editor is then told to select that text. In
    // the factory case below the items contain the name and no SelectText call is expected.
    FakeEditor userPack("Fresh 'One'", "Basics", {"Basics"});
    mController.AddNamedValue(userPack, "Packs");
    EXPECT_EQ(1u, count("SELECT COUNT(*) FROM Packs WHERE name = 'Fresh ''One''' AND factory = 0"));
    EXPECT_EQ(1, userPack.mReloads);
    EXPECT_EQ((std::vector<std::string>{"Fresh 'One'"}), userPack.mSelectedTexts);

    // From here on a new pack is stored with factory = 1; the setting stays on for the rest of the
    // test.
    mController.SetFactoryPresetsEditable(true);
    FakeEditor factoryPack("Fresh Two", "", {"Fresh Two"});
    mController.AddNamedValue(factoryPack, "Packs");
    EXPECT_EQ(1u, count("SELECT COUNT(*) FROM Packs WHERE name = 'Fresh Two' AND factory = 1"));
    EXPECT_TRUE(factoryPack.mSelectedTexts.empty());
    // A pack of that name, user or factory, stops the insert.
    FakeEditor existing("Joe's Pads", "");
    mController.AddNamedValue(existing, "Packs");
    EXPECT_EQ(1u, count("SELECT COUNT(*) FROM Packs WHERE name = 'Joe''s Pads'"));

    FakeEditor type("New Type", "");
    mController.AddNamedValue(type, "Types");
    EXPECT_EQ(1u, count("SELECT COUNT(*) FROM Types WHERE name = 'New Type'"));

    // Packs three row counts into one number to compare later: 4 packs, 12 types and 3 instruments
    // would give 4000 + 1200 + 3 = 5203.
    const std::size_t tables =
        count("SELECT (SELECT COUNT(*) FROM Packs) * 1000 + (SELECT COUNT(*) FROM Types) * 100 + "
              "(SELECT COUNT(*) FROM Instruments)");
    FakeEditor instrument("Pellow", "");
    mController.AddNamedValue(instrument, "Instruments");
    // Three texts that add nothing: one equal to the selected item, the keep text and an empty
    // one. The editor is copied because elements of an initializer list are const, and zero
    // reloads shows that the call stopped before refreshing the list.
    for (FakeEditor editor : {FakeEditor("Basics", "Basics"), FakeEditor("Multiple Selection", ""), FakeEditor("", "")})
    {
        mController.AddNamedValue(editor, "Packs");
        mController.AddNamedValue(editor, "Types");
        EXPECT_EQ(0, editor.mReloads);
    }
    EXPECT_EQ(tables, count("SELECT (SELECT COUNT(*) FROM Packs) * 1000 + (SELECT COUNT(*) FROM Types) * 100 + "
                            "(SELECT COUNT(*) FROM Instruments)"));
}
