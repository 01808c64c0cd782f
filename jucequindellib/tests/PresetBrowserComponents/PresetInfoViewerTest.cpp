// The preset information viewer: its children, the edit mode, the edits it
// writes or refuses and the deletion of the shown presets.
#include "BrowserComponentTest.h"
#include "ModalAnswers.h"
#include "RecordingResultsPanel.h"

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

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

struct Child
{
    const char* mName;
    const char* mElement;
};

std::string Combo(const std::string& name, const char* type)
{
    return "<browsercombobox title=\"" + name + "\" x=\"0\" y=\"0\" w=\"60\" h=\"10\" item-type=\"" + type + "\">" +
           "<textbox title=\"" + name + " text\" x=\"0\" y=\"0\" w=\"50\" h=\"10\"/>" + "<button title=\"" + name +
           " button\" x=\"50\" y=\"0\" w=\"10\" h=\"10\"/></browsercombobox>";
}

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

std::string ViewerDescription(const std::string& without = "")
{
    std::string body;
    for (const Child& child : ViewerChildren())
        if (without != child.mName)
            body += child.mElement;
    body += Combo("Preset Type Selector", "Types") + Combo("Preset Pack Selector", "Packs");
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
        mBuilder->mCustom = MakeRecordingPanels(mPanel);
        // A second user preset of the same pack and instrument as "Joe's Pad".
        PresetData data;
        data.mId = Quindel::Testing::PresetTree::MakeId(7, "Joe's Pads", "Joe's Lead", false, "Ana");
        data.mId.mType = "Lead";
        const std::string folder = mTree.PresetsRoot() + "/" + GetProductFolderName(7);
        EXPECT_TRUE(data.Save(folder));
        Controller().UpdatePreset(data.mId, data.mId.GetFilePath(folder), 0, true);
    }

    PresetInfoViewer* BuildViewer()
    {
        EXPECT_TRUE(Build(ViewerDescription())) << ErrorMessage();
        PresetInfoViewer* viewer = Built<PresetInfoViewer>("viewer");
        if (viewer != nullptr)
            mChanged = ConnectSignal<void(const std::string&)>(*viewer, "ComponentChanged",
                                                               [this](const std::string& name)
                                                               {
                                                                   mAnnounced.push_back(name);
                                                                   mEditNoticeSet.push_back(
                                                                       mPresetManager.IsInfoEditInProgress());
                                                               });
        Controller().SetComponentsAttached(true);
        return viewer;
    }

    std::int32_t Key(const std::string& name) const
    {
        const std::vector<std::string> keys =
            CliLines("SELECT key_id FROM Preset_Id WHERE name = '" + EscapeSqlQuotes(name) + "'");
        return keys.size() == 1 ? std::stoi(keys[0]) : -1;
    }

    // Every file of the presets tree with its bytes.
    std::string TreeDump() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : boost::filesystem::recursive_directory_iterator(mTree.PresetsRoot()))
            if (boost::filesystem::is_regular_file(entry.path()) && entry.path().extension() != ".db" &&
                entry.path().string().find(".db-") == std::string::npos)
                entries.push_back(entry.path().string() + "\n" + Quindel::Testing::ReadFile(entry.path().string()));
        std::sort(entries.begin(), entries.end());
        std::string dump;
        for (const std::string& entry : entries)
            dump += entry + "\n";
        return dump;
    }

    TextBox& Editor(const std::string& name) { return *Built<TextBox>(name); }
    OkCancelDialog& Dialog() { return *Built<OkCancelDialog>("confirm delete preset dialog"); }

    RecordingResultsPanel* mPanel = nullptr;
    std::vector<std::string> mAnnounced;
    std::vector<bool> mEditNoticeSet;
    boost::signals2::scoped_connection mChanged;
};

class MissingViewerChild : public PresetInfoViewerTest, public ::testing::WithParamInterface<Child>
{
};

TEST_P(MissingViewerChild, StopsTheBuildWithItsName)
{
    EXPECT_FALSE(Build(ViewerDescription(GetParam().mName)));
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
    viewer->ShowKeys({Key("Warm Lead")}, false);
    EXPECT_FALSE(viewer->CanEdit());
    EXPECT_FALSE(Built<Button>("edit save preset view button")->isVisible());
    EXPECT_FALSE(Built<Button>("delete cancel preset button")->isVisible());
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_FALSE(viewer->IsEditMode());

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
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 0);
    EXPECT_FALSE(viewer->IsEditMode());
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    ASSERT_TRUE(viewer->IsEditMode());
    auto* list = Built<SmartFilledComponent>("preset_viewer_characteristics");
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

TEST_F(PresetInfoViewerTest, RenamingOntoAnotherPresetIsRefusedAndChangesNoFile)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    // The current preset is neither of the two.
    mPresetManager.GetCurrentPresetData().mId = Controller().GetPresetById(static_cast<std::uint32_t>(Key("Duo")));
    const std::string before = TreeDump();
    const std::string rows = TableCounts();
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    Editor("Preset Name Editor").SetText("Joe's Lead");
    ScopedDialogAnswer answer(1);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Overwriting"});
    EXPECT_FALSE(Dialog().GetButton(QuindelDialog::kFirstButton).isVisible());
    EXPECT_EQ(Editor("Preset Name Editor").GetText(), "Joe's Pad");
    EXPECT_EQ(TreeDump(), before);
    EXPECT_EQ(TableCounts(), rows);
    EXPECT_TRUE(mAnnounced.empty());
}

TEST_F(PresetInfoViewerTest, ABankOfTwoDotsIsRefusedAndTheEditorsRestored)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string before = TreeDump();
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    Built<BrowserCombobox>("Preset Pack Selector")->GetTextBox()->SetText("..");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_EQ(Built<BrowserCombobox>("Preset Pack Selector")->GetText(), "Joe's Pads");
    EXPECT_EQ(TreeDump(), before);
    EXPECT_TRUE(mAnnounced.empty());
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
    EXPECT_EQ(mEditNoticeSet, std::vector<bool>{true});
    EXPECT_FALSE(mPresetManager.IsInfoEditInProgress());
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE name = 'Joe''s Keys'"), std::vector<std::string>{"1"});
}

TEST_F(PresetInfoViewerTest, AnEditOfSeveralPresetsRefreshesWithoutAnnouncement)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowKeys({Key("Joe's Pad"), Key("Joe's Lead")}, true);
    EXPECT_EQ(viewer->GetShownInformation().mName, "Multiple Selection");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_FALSE(Editor("Preset Name Editor").isEnabled());
    Editor("Preset Comments Editor").SetText("shared");
    CallSlot<void(int)>(*viewer, "switch-edit-mode", 1);
    EXPECT_TRUE(mAnnounced.empty());
    EXPECT_NE(std::find(mPanel->mCalls.begin(), mPanel->mCalls.end(), "update search"), mPanel->mCalls.end());
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE comment = 'shared'"), std::vector<std::string>{"2"});
}

TEST_F(PresetInfoViewerTest, DeletingTwoPresetsRemovesFilesRowsAndPlaylistPlaces)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string pad = StoredPath("Joe's Pad");
    const std::string lead = StoredPath("Joe's Lead");
    Controller().AddOrRenamePlaylist("Live", 0, false);
    Controller().SetPlaylistEntry(pad, 0, 0);
    Controller().SetPlaylistEntry(lead, 0, 1);
    const std::string keys = std::to_string(Key("Joe's Pad")) + ", " + std::to_string(Key("Joe's Lead"));
    viewer->ShowKeys({Key("Joe's Pad"), Key("Joe's Lead")}, true);
    ScopedDialogAnswer answer(1);
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Delete Presets"});
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(), "Are you sure you want to delete 2 presets ?");
    EXPECT_FALSE(juce::File(pad).exists());
    EXPECT_FALSE(juce::File(lead).exists());
    EXPECT_EQ(CliLines("SELECT COUNT(*) FROM Preset_Id WHERE key_id IN (" + keys + ")"), std::vector<std::string>{"0"});
    EXPECT_EQ(CliLines("SELECT preset_key FROM Preset_Playlists WHERE idx IN (0, 1) ORDER BY idx"),
              (std::vector<std::string>{"-1", "-1"}));
    EXPECT_EQ(mPanel->mCalls, (std::vector<std::string>{"update search", "select 0"}));
    EXPECT_TRUE(juce::File(StoredPath("Warm Lead")).existsAsFile());
}

TEST_F(PresetInfoViewerTest, DeletingOnePresetAsksInTheSingular)
{
    PresetInfoViewer* viewer = BuildViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowKeys({Key("Joe's Pad")}, false);
    ScopedDialogAnswer answer(0);
    CallSlot<void(int)>(*viewer, "delete-preset", 1);
    EXPECT_EQ(Dialog().GetDescription().getText().toStdString(), "Are you sure you want to delete 1 preset ?");
    EXPECT_TRUE(juce::File(StoredPath("Joe's Pad")).existsAsFile());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
