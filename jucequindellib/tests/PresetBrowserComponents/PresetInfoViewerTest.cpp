// The preset information viewer: its children, the edit mode, the edits it
// writes or refuses and the deletion of the shown presets.
#include "BrowserComponentTest.h"
#include "ModalAnswers.h"
#include "RecordingResultsPanel.h"
#include "SqliteCli.h"

#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserCombobox.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/PresetInfoViewer.h"
#include "PresetBrowser/SqlText.h"
#include "TestSupport/FileBytes.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/TextBox.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <functional>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

// Used in two ways: in ViewerChildren() mElement holds the markup of the child, in the
// MissingViewerChild parameters it holds the error text expected when that child is left out.
struct Child
{
    // Has to equal the title inside the markup. ViewerDescription() drops a child by comparing
    // this field, so a mismatch would leave the element in the description.
    const char* mName;
    const char* mElement;
};

// Nests a text box and a button in the combo box, titled after it: "Preset Pack Selector" gets
// "Preset Pack Selector text" and "Preset Pack Selector button". Both arguments go into the XML
// unescaped, so they must be free of quotes, ampersands and angle brackets.
std::string Combo(const std::string& name, const char* type)
{
    return "<browsercombobox title=\"" + name + "\" x=\"0\" y=\"0\" w=\"60\" h=\"10\" item-type=\"" + type + "\">" +
           "<textbox title=\"" + name + " text\" x=\"0\" y=\"0\" w=\"50\" h=\"10\"/>" + "<button title=\"" + name +
           " button\" x=\"50\" y=\"0\" w=\"10\" h=\"10\"/></browsercombobox>";
}

// The two combo boxes are not in this list. ViewerDescription() appends them itself, so they
// cannot be left out through its parameter.
const std::vector<Child>& ViewerChildren()
{
    static const std::vector<Child> children = {
        {"preset_viewer_characteristics",
         R"(<smartfilledcomponent title="preset_viewer_characteristics" x="0" y="0" w="100" h="10" item-h="5"/>)"},
        {"Preset Comments Editor", R"(<textbox title="Preset Comments Editor" x="0" y="0" w="60" h="10"/>)"},
        {"Preset Name Editor", R"(<textbox title="Preset Name Editor" x="0" y="0" w="60" h="10"/>)"},
        {"Preset Sound Designer Editor",
         R"(<textbox title="Preset Sound Designer Editor" x="0" y="0" w="60" h="10"/>)"},
        {"Preset Instrument Editor", R"(<textbox title="Preset Instrument Editor" x="0" y="0" w="60" h="10"/>)"},
        {"Preset Favorite Selector", R"(<button title="Preset Favorite Selector" x="0" y="0" w="10" h="10"/>)"},
        {"edit save preset view button", R"(<button title="edit save preset view button" x="0" y="0" w="10" h="10"/>)"},
        {"delete cancel preset button", R"(<button title="delete cancel preset button" x="0" y="0" w="10" h="10"/>)"},
    };
    return children;
}

// Builds the description with one child of ViewerChildren() left out by name. The default empty
// string equals none of the names and so keeps the whole list; a misspelt name does the same
// without any notice.
std::string ViewerDescription(const std::string& without = "")
{
    std::string body;
    for (const Child& child : ViewerChildren())
        if (without != child.mName)
            body += child.mElement;
    body += Combo("Preset Type Selector", "Types") + Combo("Preset Pack Selector", "Packs");
    // The dialog and the fake browser are siblings of the viewer, not children. Dialog() finds the
    // first by its title, and the second provides the selection and the call log that tests reach
    // through mPanel.
    return Description(R"(<preset-viewer title="viewer" x="0" y="0" w="200" h="100">)" + body + "</preset-viewer>" +
                       R"(<okcanceldialog title="confirm delete preset dialog" x="0" y="0" w="100" h="50" )"
                       R"(window-title="t"/>)"
                       R"(<fakebrowser title="Smart_preset_browser" x="0" y="0" w="10" h="10"/>)");
}

class PresetInfoViewerTest : public BrowserComponentTest
{
protected:
    PresetInfoViewerTest()
    {
        // Has to be set before Build(), because the description contains a fakebrowser element
        // that is not one of the ordinary components. mPanel is null until then, so tests use it
        // only after BuildViewer().
        mBuilder->mCustom = MakeRecordingPanels(mPanel);
        // A second user preset of the same pack and instrument as "Joe's Pad".
        AddLeadPreset("Joe's Pads", "Ana");
    }

    // A user preset "Joe's Lead" of Corrix, written and indexed.
    void AddLeadPreset(const std::string& pack, const std::string& soundDesigner)
    {
        PresetData data;
        // Product number 7 appears here and in the folder name below. The two must agree, or the
        // file would be saved in the folder of another product than its id states.
        data.mId = Quindel::Testing::PresetTree::MakeId(7, pack, "Joe's Lead", false, soundDesigner);
        // Set before the file is saved and indexed, so both carry the type "Lead". It differs from
        // the type "Kid's Pad" of "Joe's Pad", which lets the tests show that a collision does not
        // depend on the type.
        data.mId.mType = "Lead";
        const std::string folder = mTree.PresetsRoot() + "/" + GetProductFolderName(7);
        // The file is written first and indexed afterwards, so the row added by UpdatePreset()
        // refers to a file that already exists.
        EXPECT_TRUE(data.Save(folder));
        Controller().UpdatePreset(data.mId, data.mId.GetFilePath(folder), 0, true);
    }

    // Returns null when the title is not found, so callers check the pointer with ASSERT_NE before
    // using it. The checks in here are EXPECT ones because a googletest ASSERT cannot be used in a
    // function that returns a value.
    PresetInfoViewer* BuildViewer()
    {
        EXPECT_TRUE(Build(ViewerDescription())) << ErrorMessage();
        PresetInfoViewer* viewer = Built<PresetInfoViewer>("viewer");
        // Connected after the build, so mAnnounced starts with what the test itself triggers.
        // Signals sent while the components are being created are not recorded.
        if (viewer != nullptr)
            mChanged = ConnectSignal<void(const std::string&)>(*viewer, "ComponentChanged",
                                                               [this](const std::string& name)
                                                               {
                                                                   mAnnounced.push_back(name);
                                                                   // Samples the manager's flag while the signal is
                                                                   // being delivered. Reading it after the slot returns
                                                                   // would not do, since the flag is cleared again by
                                                                   // then; ARenameIsAnnouncedInsideTheEditNotice checks
                                                                   // both moments.
                                                                   mEditNoticeSet.push_back(
                                                                       mPresetManager.IsInfoEditInProgress());
                                                               });
        Controller().SetComponentsAttached(true);
        return viewer;
    }

    // Looks the key up through the sqlite3 program instead of the code under test. Gives -1 when
    // no preset has the name and also when several do, so a name used in two banks needs KeyIn()
    // of OverwritingEdit.
    std::int32_t Key(const std::string& name) const
    {
        const std::vector<std::string> keys =
            CliLines("SELECT key_id FROM Preset_Id WHERE name = '" + EscapeSqlQuotes(name) + "'");
        return keys.size() == 1 ? std::stoi(keys[0]) : -1;
    }

    // Every preset file of the tree with a hash of its bytes.
    std::string TreeDump() const { return FolderDump(mTree.PresetsRoot(), {"*.db", "*.db-*"}); }

    // Dereferences the lookup unchecked, so the component must be part of the description that was
    // built.
    TextBox& Editor(const std::string& name) { return *Built<TextBox>(name); }
    OkCancelDialog& Dialog() { return *Built<OkCancelDialog>("confirm delete preset dialog"); }

    RecordingResultsPanel* mPanel = nullptr;
    std::vector<std::string> mAnnounced;
    // Runs parallel to mAnnounced: entry i is the state of the edit notice during announcement i.
    std::vector<bool> mEditNoticeSet;
    // Declared last so that it is destroyed first. The connected lambda writes to the two vectors
    // above, and the connection is cut before they go away.
    boost::signals2::scoped_connection mChanged;
};

// Takes a Child whose name is the element to leave out and whose second field is the message the
// failed build must contain.
class MissingViewerChild : public PresetInfoViewerTest, public ::testing::WithParamInterface<Child>
{
};

TEST_P(MissingViewerChild, StopsTheBuildWithItsName)
{
    EXPECT_FALSE(Build(ViewerDescription(GetParam().mName)));
    // A substring search, so the builder may put context around the message.
    EXPECT_NE(ErrorMessage().find(GetParam().mElement), std::string::npos) << ErrorMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Mandatory, MissingViewerChild,
    ::testing::Values(
        Child{"preset_viewer_characteristics",
              "Mandatory component preset_viewer_characteristics for the characteristics not found"},
        Child{"Preset Name Editor", "Mandatory component Preset Name Editor not found"},
        Child{"Preset Favorite Selector",
              "Mandatory component Preset Favorite Selector for the favorite button not found"},
        Child{"edit save preset view button", "Mandatory component edit save preset view button not found"},
        Child{"delete cancel preset button", "Mandatory component delete cancel preset button not found"}));

// Two children are absent here: the instrument editor, left out on purpose, and the playlists
// viewer, which ViewerDescription() does not contain at all. Both are logged with the word
// "Mandatory", yet the build succeeds. The comparison also fixes the order of the two messages.
TEST_F(PresetInfoViewerTest, OptionalChildrenOnlyLog)
{
    ASSERT_TRUE(Build(ViewerDescription("Preset Instrument Editor"))) << ErrorMessage();
    EXPECT_EQ(Messages("notice", "error"),
              (std::vector<std::string>{"Mandatory component Preset Instrument Editor not found",
                                        "Mandatory component Playlists Viewer not found"}));
}

TEST_F(PresetInfoViewerTest, AComponentEventShowsTheBrowsersSelection)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // The event below carries an empty name and 0, so the preset to show can come only from this
    // selection of the browser.
    mPanel->mSelectedKeys = {Key("Joe's Pad")};
    CallSlot<void(const std::string&, int)>(*viewer, "component-event", "", 0);
    EXPECT_EQ(Editor("Preset Name Editor").GetText(), "Joe's Pad");
    EXPECT_EQ(Built<BrowserCombobox>("Preset Pack Selector")->GetText(), "Joe's Pads");
    EXPECT_EQ(viewer->GetShownInformation().mKeys, std::vector<std::string>{std::to_string(Key("Joe's Pad"))});
    EXPECT_TRUE(Built<Button>("edit save preset view button")->isVisible());
    EXPECT_EQ(Built<Button>("edit save preset view button")->GetText(), "Edit");
}

TEST_F(PresetInfoViewerTest, AFactoryPresetWithoutRightsShowsNeitherEditNorDelete)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // The tests pass false as the second argument with a single key and true with several.
    viewer->ShowKeys({Key("Warm Lead")}, false);
    EXPECT_FALSE(viewer->CanEdit());
    EXPECT_FALSE(Built<Button>("edit save preset view button")->isVisible());
    EXPECT_FALSE(Built<Button>("delete cancel preset button")->isVisible());
    // The button is hidden, but the slot can still be called directly. The refusal therefore has
    // to come from the viewer and not just from the button's visibility.
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_FALSE(viewer->IsEditMode());

    // Answers the dialog with 1, as for a confirmed deletion. The file must survive even so: the
    // disabled OK button alone would not prove that, because the answer does not go through a
    // click.
    ScopedDialogAnswer answer(1);
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Delete Presets"});
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(), "You are not allowed to delete the selected presets");
    EXPECT_FALSE(Dialog().GetButton(QuindelDialog::kOkButton).isEnabled());
    EXPECT_TRUE(juce::File(StoredPath("Warm Lead")).existsAsFile());
}

TEST_F(PresetInfoViewerTest, EditModeListsEveryCharacteristicAndTheAddItem)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    // The argument 0 must change nothing. With 1 the slot toggles: the first call enters the edit
    // mode, the next one saves and leaves it.
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 0);
    EXPECT_FALSE(viewer->IsEditMode());
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    ASSERT_TRUE(viewer->IsEditMode());
    auto* list = Built<SmartFilledComponent>("preset_viewer_characteristics");
    // The expected list is read from the database with a case-insensitive order, so the test does
    // not depend on which characteristics the tree holds. The " + " item comes after the sorted
    // names and is not sorted among them.
    std::vector<std::string> expected = CliLines("SELECT name FROM Characteristics ORDER BY LOWER(name) ASC");
    expected.push_back(" + ");
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list->GetItemCount(); ++i)
        items.push_back(list->GetItemName(i));
    EXPECT_EQ(items, expected);
    EXPECT_EQ(Built<Button>("delete cancel preset button")->GetText(), "Cancel");
    EXPECT_EQ(Built<Button>("edit save preset view button")->GetText(), "Save");
    EXPECT_TRUE(Editor("Preset Name Editor").isEnabled());
}

// "Joe's Lead" was put into the same bank by the fixture's constructor, so the new name collides
// with it although the two presets have different types.
TEST_F(PresetInfoViewerTest, RenamingOntoAnotherPresetIsRefusedAndChangesNoFile)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // The current preset is neither of the two.
    mPresetManager.GetCurrentPresetData().mId = Controller().GetPresetById(static_cast<std::uint32_t>(Key("Duo")));
    // TreeDump() leaves the database files out, so the preset files and the table counts are
    // compared separately.
    const std::string before = TreeDump();
    const std::string rows = TableCounts();
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    Editor("Preset Name Editor").SetText("Joe's Lead");
    ScopedDialogAnswer answer(1);
    // This second call tries to save. The dialog is answered with 1, and still neither preset may
    // change: the answer cannot turn the refusal into an overwrite.
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Overwriting"});
    EXPECT_FALSE(Dialog().GetButton(QuindelDialog::kFirstButton).isVisible());
    EXPECT_EQ(Editor("Preset Name Editor").GetText(), "Joe's Pad");
    EXPECT_EQ(TreeDump(), before);
    EXPECT_EQ(TableCounts(), rows);
    // An announcement would tell listeners of a rename that did not take place.
    EXPECT_TRUE(mAnnounced.empty());
}

TEST_F(PresetInfoViewerTest, ABankOfTwoDotsIsRefusedAndTheEditorsRestored)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string before = TreeDump();
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    // Typed into the inner text box, as a user would enter a bank that is not in the list. In a
    // path ".." stands for the parent folder, so such a bank must be turned down before a file is
    // written.
    Built<BrowserCombobox>("Preset Pack Selector")->GetTextBox()->SetText("..");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_EQ(Built<BrowserCombobox>("Preset Pack Selector")->GetText(), "Joe's Pads");
    EXPECT_EQ(TreeDump(), before);
    EXPECT_TRUE(mAnnounced.empty());
    // The refusal must not leave a bank row behind either, or ".." would remain in the table
    // without a preset.
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Packs WHERE name = '..'"), std::vector<std::string>{"0"});
}

TEST_F(PresetInfoViewerTest, ARenameIsAnnouncedInsideTheEditNotice)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    Editor("Preset Name Editor").SetText("Joe's Keys");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_EQ(mAnnounced, std::vector<std::string>{"Joe's Keys"});
    // One announcement, made while the edit notice was set. The next line checks that the notice
    // is cleared once the slot has returned.
    EXPECT_EQ(mEditNoticeSet, std::vector<bool>{true});
    EXPECT_FALSE(mPresetManager.IsInfoEditInProgress());
    // The quote is doubled by hand here because the name stands directly in an SQL literal; Key()
    // uses EscapeSqlQuotes() for the same purpose.
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Joe''s Keys'"), std::vector<std::string>{"1"});
}

TEST_F(PresetInfoViewerTest, AnEditOfSeveralPresetsRefreshesWithoutAnnouncement)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // With two presets shown the name is the placeholder "Multiple Selection" and its editor is
    // disabled. Writing that text back would give both presets the same name.
    viewer->ShowKeys({Key("Joe's Pad"), Key("Joe's Lead")}, true);
    EXPECT_EQ(viewer->GetShownInformation().mName, "Multiple Selection");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_FALSE(Editor("Preset Name Editor").isEnabled());
    Editor("Preset Comments Editor").SetText("shared");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_TRUE(mAnnounced.empty());
    // Searches for the call instead of comparing the whole log, since other calls to the panel are
    // allowed here. The refresh takes the place of the announcement, which could name only one
    // preset.
    EXPECT_NE(std::find(mPanel->mCalls.begin(), mPanel->mCalls.end(), "update search"), mPanel->mCalls.end());
    // Counts 2 because the comment has to reach both presets, not just the first of the selection.
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE comment = 'shared'"), std::vector<std::string>{"2"});
}

TEST_F(PresetInfoViewerTest, DeletingTwoPresetsRemovesFilesRowsAndPlaylistPlaces)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string pad = StoredPath("Joe's Pad");
    const std::string lead = StoredPath("Joe's Lead");
    Controller().AddOrRenamePlaylist("Live", 0, false);
    // Puts the two presets at positions 0 and 1 of playlist 0, the places checked in
    // Preset_Playlists at the end.
    Controller().SetPlaylistEntry(pad, 0, 0);
    Controller().SetPlaylistEntry(lead, 0, 1);
    // Taken before the deletion. Afterwards Key() would return -1 for both names, and the count at
    // the end would be 0 whatever had happened to the real rows.
    const std::string keys = std::to_string(Key("Joe's Pad")) + ", " + std::to_string(Key("Joe's Lead"));
    viewer->ShowKeys({Key("Joe's Pad"), Key("Joe's Lead")}, true);
    // The current preset is one of them.
    Controller().GetPresetDatabase().mCurrentPresetPath = pad;
    ScopedDialogAnswer answer(1);
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Delete Presets"});
    // Nothing announces the deleted preset again.
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, "");
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentIndex, -1);
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(), "Are you sure you want to delete 2 presets ?");
    EXPECT_FALSE(juce::File(pad).exists());
    EXPECT_FALSE(juce::File(lead).exists());
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE key_id IN (" + keys + ")"), std::vector<std::string>{"0"});
    // The places stay in the playlist and hold -1 instead of a key. If the rows were removed, the
    // result would be empty and not two entries of -1, and the entries behind them would have lost
    // their positions.
    EXPECT_EQ(CliLines("SELECT preset_key FROM Preset_Playlists WHERE idx IN (0, 1) ORDER BY idx"),
              (std::vector<std::string>{"-1", "-1"}));
    // Compares the whole log, order included: the list is searched again first and its first entry
    // selected afterwards, so the selection applies to the list without the deleted presets.
    EXPECT_EQ(mPanel->mCalls, (std::vector<std::string>{"update search", "select 0"}));
    EXPECT_TRUE(juce::File(StoredPath("Warm Lead")).existsAsFile());
}

TEST_F(PresetInfoViewerTest, DeletingOnePresetAsksInTheSingular)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    // Answers 0, which declines. The dialog's text can still be read after the call, and the file
    // must still be there.
    ScopedDialogAnswer answer(0);
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(), "Are you sure you want to delete 1 preset ?");
    EXPECT_TRUE(juce::File(StoredPath("Joe's Pad")).existsAsFile());
}
// An edit of "Joe's Pad" (or of the preset of that name in "Leads") onto a
// name and bank another preset holds, with the manager's current preset one
// of them or neither.
struct OverwriteCase
{
    // Also the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* mLabel;
    // Bank and name together pick the preset. "Joe's Lead" exists in both "Leads" and "Joe's
    // Pads", so the name alone would not do.
    const char* mEditedPack;
    const char* mEditedName;
    // The preset the manager holds as current during the edit. The refusal must be the same
    // whether it is the edited preset, the target or a third one.
    const char* mCurrentPack;
    const char* mCurrentName;
    // What is typed into the editors. Bank and name must belong to another existing preset; the
    // type may be one that does not exist yet.
    const char* mNewPack;
    const char* mNewName;
    const char* mNewType;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverwriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OverwriteCase& edit, std::ostream* out)
{
    *out << edit.mLabel;
}

class OverwritingEdit : public PresetInfoViewerTest, public ::testing::WithParamInterface<OverwriteCase>
{
protected:
    OverwritingEdit()
    {
        // A preset of the name of one in "Joe's Pads", in another bank.
        AddLeadPreset("Leads", "Bo");
    }

    // Key() narrowed to one bank. Gives -1 for no match or several, as Key() does.
    std::int32_t KeyIn(const std::string& pack, const std::string& name) const
    {
        const std::vector<std::string> keys =
            CliLines("SELECT pi.key_id FROM Preset_Id pi JOIN Packs p ON p.key_id = pi.pack WHERE pi.name = '" +
                     EscapeSqlQuotes(name) + "' AND p.name = '" + EscapeSqlQuotes(pack) + "'");
        return keys.size() == 1 ? std::stoi(keys[0]) : -1;
    }
};

TEST_P(OverwritingEdit, IsRefusedWritesNothingAndRestoresTheEditors)
{
    const OverwriteCase& edit = GetParam();
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::int32_t current = KeyIn(edit.mCurrentPack, edit.mCurrentName);
    // Stops before the cast below, which would turn -1 into 4294967295 and ask for a preset with
    // that key.
    ASSERT_GE(current, 0);
    mPresetManager.GetCurrentPresetData().mId = Controller().GetPresetById(static_cast<std::uint32_t>(current));
    viewer->ShowKeys({KeyIn(edit.mEditedPack, edit.mEditedName)}, false);
    // The texts as shown before the edit. The comparison at the end reads the same five editors in
    // the same order.
    const std::vector<std::string> stored = {
        Editor("Preset Name Editor").GetText(), Editor("Preset Comments Editor").GetText(),
        Editor("Preset Sound Designer Editor").GetText(), Built<BrowserCombobox>("Preset Type Selector")->GetText(),
        Built<BrowserCombobox>("Preset Pack Selector")->GetText()};
    // Kept so that the edit can set the opposite state. A fixed value could equal the stored one,
    // and the check for restoring it would then prove nothing.
    const bool favourite = Built<Button>("Preset Favorite Selector")->GetToggleState();
    // The program's connection leaves the journal file in place: it reads first.
    const std::string rows = mTree.Cli(".dump");
    // Unlike TreeDump() this dump excludes no file, so a write to any file under the presets
    // folder is noticed, not only one to a preset.
    const std::string tree = FolderDump(mTree.PresetsRoot());

    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    Editor("Preset Name Editor").SetText(edit.mNewName);
    // Every field is changed along with the name and the bank, so a partial write of the harmless
    // ones, such as comment or favourite, would show up in the comparisons below.
    Editor("Preset Comments Editor").SetText("rewritten");
    Editor("Preset Sound Designer Editor").SetText("Someone Else");
    Built<BrowserCombobox>("Preset Pack Selector")->GetTextBox()->SetText(edit.mNewPack);
    Built<BrowserCombobox>("Preset Type Selector")->GetTextBox()->SetText(edit.mNewType);
    Built<Button>("Preset Favorite Selector")->SetToggleState(!favourite);
    ScopedDialogAnswer answer(1);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);

    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Overwriting"});
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(),
              "You are trying to update to an existing preset.\nOperation not permitted.");
    EXPECT_FALSE(Dialog().GetButton(QuindelDialog::kFirstButton).isVisible());
    EXPECT_TRUE(Dialog().GetButton(QuindelDialog::kOkButton).isEnabled());
    // The files are compared before the sqlite3 program opens the database again, so that its own
    // access cannot affect this result.
    EXPECT_EQ(FolderDump(mTree.PresetsRoot()), tree);
    // Compares the full contents, not just counts, and so also catches a changed value in an
    // existing row or a type added for the refused edit.
    EXPECT_EQ(mTree.Cli(".dump"), rows);
    EXPECT_EQ(
        (std::vector<std::string>{Editor("Preset Name Editor").GetText(), Editor("Preset Comments Editor").GetText(),
                                  Editor("Preset Sound Designer Editor").GetText(),
                                  Built<BrowserCombobox>("Preset Type Selector")->GetText(),
                                  Built<BrowserCombobox>("Preset Pack Selector")->GetText()}),
        stored);
    EXPECT_EQ(Built<Button>("Preset Favorite Selector")->GetToggleState(), favourite);
    EXPECT_TRUE(mAnnounced.empty());
    // A refused save still leaves the edit mode, so the next "switch-edit-mode" with 1 starts a
    // new edit.
    EXPECT_FALSE(viewer->IsEditMode());
}

// The cases vary who is current, whether name, bank or both change, and the type. In
// "MoveIntoABankHoldingTheName" the name stays "Joe's Lead" and only the bank goes from "Leads" to
// "Joe's Pads", which already holds one. "RenameWithANewType" types "Brand New Type", which must
// not be left in the database after the refusal.
INSTANTIATE_TEST_SUITE_P(Targets, OverwritingEdit,
                         ::testing::Values(OverwriteCase{"RenameCurrentIsNeither", "Joe's Pads", "Joe's Pad", "Multis",
                                                         "Duo", "Joe's Pads", "Joe's Lead", "Lead"},
                                           OverwriteCase{"RenameCurrentIsTheTarget", "Joe's Pads", "Joe's Pad",
                                                         "Joe's Pads", "Joe's Lead", "Joe's Pads", "Joe's Lead",
                                                         "Lead"},
                                           OverwriteCase{"RenameCurrentIsTheEdited", "Joe's Pads", "Joe's Pad",
                                                         "Joe's Pads", "Joe's Pad", "Joe's Pads", "Joe's Lead", "Lead"},
                                           OverwriteCase{"MoveIntoABankHoldingTheName", "Leads", "Joe's Lead", "Leads",
                                                         "Joe's Lead", "Joe's Pads", "Joe's Lead", "Lead"},
                                           OverwriteCase{"RenameAndMoveOntoAFactoryPreset", "Joe's Pads", "Joe's Pad",
                                                         "Basics", "Warm Lead", "Basics", "Deep Bass", "Bass"},
                                           OverwriteCase{"RenameWithANewType", "Joe's Pads", "Joe's Pad", "Multis",
                                                         "Duo", "Joe's Pads", "Joe's Lead", "Brand New Type"},
                                           OverwriteCase{"RenameWithANewBankTypedOverAnother", "Leads", "Joe's Lead",
                                                         "Multis", "Duo", "Joe's Pads", "Joe's Pad", "Kid's Pad"}),
                         [](const ::testing::TestParamInfo<OverwriteCase>& info)
                         { return std::string(info.param.mLabel); });

// A second connection holds the database's write lock: "BEGIN EXCLUSIVE" or
// "BEGIN IMMEDIATE" through the sqlite3 program.
class PeerHoldsTheWriteLock : public PresetInfoViewerTest, public ::testing::WithParamInterface<const char*>
{
protected:
    PeerHoldsTheWriteLock()
    {
        // The refused statements wait only briefly for the peer.
        Controller().GetPresetDatabase().GetDatabase().SetBusyTimeout(10);
    }

    bool BusyLogged() const
    {
        // Error code 5 is SQLITE_BUSY. Finding it in the log shows that the step really ran into
        // the peer's lock and was not refused for some other reason.
        const std::vector<std::string> errors = Messages("database", "error");
        return std::any_of(errors.begin(), errors.end(),
                           [](const std::string& line)
                           { return line.find("query failed with error code 5") != std::string::npos; });
    }

    // Runs the step while the peer holds the lock; the tree and the rows
    // are compared around it.
    void WhileLocked(const std::function<void()>& step)
    {
        const std::string rows = mTree.Cli(".dump");
        const std::string tree = FolderDump(mTree.PresetsRoot());
        {
            // The inner block bounds the peer's life: its session ends before the checks, so the
            // dumps before and after are both taken without a lock.
            Quindel::Testing::SqliteCliSession peer(mTree.DatabasePath(), GetParam());
            step();
        }
        EXPECT_TRUE(BusyLogged());
        EXPECT_EQ(FolderDump(mTree.PresetsRoot()), tree);
        EXPECT_EQ(mTree.Cli(".dump"), rows);
        // mAnnounced collects over the whole test, so the locked step has to come before any edit
        // that succeeds.
        EXPECT_TRUE(mAnnounced.empty());
    }

    // Expects the viewer outside the edit mode: the first call with 1 enters it and the second
    // saves. It looks up "Joe's Pad" anew, so it can be repeated after a refused edit but not
    // after a successful one, which renames the preset.
    void EditJoesPad(PresetInfoViewer& viewer)
    {
        viewer.ShowKeys({Key("Joe's Pad")}, false);
        CallSlot<void(int)>(viewer, "switch-edit-mode", 1);
        Editor("Preset Name Editor").SetText("Joe's Keys");
        Editor("Preset Comments Editor").SetText("rewritten");
        Built<BrowserCombobox>("Preset Type Selector")->GetTextBox()->SetText("Keys");
        CallSlot<void(int)>(viewer, "switch-edit-mode", 1);
    }
};

TEST_P(PeerHoldsTheWriteLock, AnEditWritesNothingAndWorksOnceThePeerIsGone)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // Taken under the old name, to check after the rename that the old file is gone.
    const std::string path = StoredPath("Joe's Pad");
    WhileLocked([&] { EditJoesPad(*viewer); });
    EXPECT_EQ(Editor("Preset Name Editor").GetText(), "Joe's Pad");
    EXPECT_EQ(Editor("Preset Comments Editor").GetText(), viewer->GetShownInformation().mComment);
    // "Kid's Pad" is the stored type, so the typed "Keys" was discarded.
    EXPECT_EQ(Built<BrowserCombobox>("Preset Type Selector")->GetText(), "Kid's Pad");
    EXPECT_FALSE(viewer->IsEditMode());

    // The same edit again, now without the peer. It also shows that the refused attempt left no
    // open transaction or half-finished state in the way.
    EditJoesPad(*viewer);
    // Exactly one entry, from the second attempt.
    EXPECT_EQ(mAnnounced, std::vector<std::string>{"Joe's Keys"});
    EXPECT_EQ(CliLines("SELECT pi.comment, t.name FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type "
                       "WHERE pi.name = 'Joe''s Keys'"),
              std::vector<std::string>{"rewritten|Keys"});
    EXPECT_FALSE(juce::File(path).exists());
    EXPECT_TRUE(juce::File(StoredPath("Joe's Keys")).existsAsFile());
}

TEST_P(PeerHoldsTheWriteLock, ADeletionRemovesNothingAndWorksOnceThePeerIsGone)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string pad = StoredPath("Joe's Pad");
    const std::string lead = StoredPath("Joe's Lead");
    viewer->ShowKeys({Key("Joe's Pad"), Key("Joe's Lead")}, true);
    // Lives to the end of the test and so answers the dialogs of both deletions.
    ScopedDialogAnswer answer(1);
    WhileLocked([&] { CallSlot<void(int)>(*viewer, "delete-preset", 1); });
    // With the rows locked, the files have to stay as well; otherwise the database would list
    // presets without a file.
    EXPECT_TRUE(juce::File(pad).existsAsFile());
    EXPECT_TRUE(juce::File(lead).existsAsFile());
    const std::vector<std::string> refusals = Messages("preset", "error");
    // rfind() with position 0 tests whether the line begins with the text, so details may follow
    // it.
    EXPECT_NE(std::find_if(refusals.begin(), refusals.end(),
                           [](const std::string& line) { return line.rfind("Preset removal refused", 0) == 0; }),
              refusals.end());

    // ShowKeys() is not called again: the refused deletion must leave the same two presets shown,
    // or this call would have nothing to delete.
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_FALSE(juce::File(pad).exists());
    EXPECT_FALSE(juce::File(lead).exists());
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE name IN ('Joe''s Pad', 'Joe''s Lead')"),
              std::vector<std::string>{"0"});
}

// The parameter is the SQL itself, whose space and semicolon are not allowed in a test name, so
// the lambda maps it to a plain word.
INSTANTIATE_TEST_SUITE_P(Peers, PeerHoldsTheWriteLock, ::testing::Values("BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("EXCLUSIVE") != std::string::npos ? "Exclusive"
                                                                                                   : "Immediate";
                         });
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
