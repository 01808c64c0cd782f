/*
 * Builds the MIDI toolbar from a description and works it as a user would, through its menu,
 * dialogs and file choosers. A test first puts scoped answers in place, then ChooseFromMenu clicks
 * the menu button, and the chosen command runs to its end within that click, taking its dialog or
 * chooser reply from those answers. The results are read from the shared manager, from the model's
 * journal of parameter changes and from the log. SetUp clears the journal after building, so it
 * holds just what the test itself caused.
 */
#include "widgets/midi/QuindelToolbarMidiConfig.h"

#include "Ground/FileReplacement.h"
#include "MidiUiFixture.h"
#include "ModalAnswers.h"
#include "MouseEvents.h"
#include "TestSupport/FileBytes.h"
#include "dialogs/OkCancelDialog.h"
#include "widgets/buttons/Button.h"
#include "widgets/buttons/ButtonControlled.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
using Names = std::vector<std::string>;

// Entries are written as id, colon and text. The blank after the dots belongs to the item's text,
// and the save dialog's title repeats it.
constexpr const char* kMenuHead = "0:MIDI Controller Configs#, 1:Save Current Config... , ";
// The one journal entry expected after choosing, saving or deleting a configuration. Import and
// export must leave the journal empty.
const std::string kAnnounced = "set 900 -1 silent";

std::string Toolbar(const std::string& extensionAttribute)
{
    // The attribute is pasted in directly behind the height, so a non-empty one must begin with a
    // blank. The button titled "other" is there as a child that the toolbar has no use for.
    return "<toolbar_midiconfig title=\"midi\" x=\"0\" y=\"0\" w=\"120\" h=\"40\"" + extensionAttribute +
           ">"
           "<buttoncontrolled title=\"Toolbar_MidiConfig_AssignOn\" param=\"901\" x=\"0\" y=\"0\" w=\"20\" h=\"20\"/>"
           "<button title=\"Toolbar_MidiConfig_MidiMenu\" x=\"20\" y=\"0\" w=\"20\" h=\"20\"/>"
           "<button title=\"other\" x=\"40\" y=\"0\" w=\"20\" h=\"20\"/>"
           "</toolbar_midiconfig>";
}

// A configuration of that name with the parameter on controller 1 of channel 0.
MidiAssignmentConfig Config(const std::string& name, int paramId)
{
    MidiAssignmentConfig config;
    config.SetName(name);
    config.Assign(1, 0, paramId);
    return config;
}

// Types the name into the save dialog and presses OK (index 1), then the
// button of that index when the dialog is still open.
ScopedDialogAnswer::Answer TypeAndPress(const std::string& name, std::vector<int> presses)
{
    // Name and presses are captured by value because the returned answer runs later, when the
    // dialog is shown, after these parameters are gone.
    return [name, presses](QuindelDialog& dialog)
    {
        // The false keeps the editor from sending a text change message to its listeners.
        dialog.GetEditor(0)->setText(juce::String(name), false);
        for (const int press : presses)
        {
            // The Overwrite button at index 2 exists only after a name in use was refused.
            // Pressing it in a dialog without it ends with 0 instead of reading past the buttons.
            if (static_cast<std::size_t>(press) >= dialog.GetButtonCount())
                return 0;
            dialog.buttonClicked(&dialog.GetButton(static_cast<std::size_t>(press)));
        }
        return presses.empty() ? 0 : presses.back();
    };
}

class MidiToolbarTest : public MidiUiBuildTest
{
protected:
    void SetUp() override
    {
        // The parameters are declared before the build, so they already exist when the toolbar is
        // created.
        mModel.Declare(NotifyingMidiManager::kNotifyId);
        mModel.Declare(NotifyingMidiManager::kLearnModeId);
        ASSERT_TRUE(Build(Toolbar(" extension=\"qmc\""))) << ErrorMessage();
        mModel.ClearJournal();
    }
    QuindelToolbarMidiConfig& TheToolbar() const { return Get<QuindelToolbarMidiConfig>("midi"); }
    void StoreConfigs(const Names& names)
    {
        // Numbering starts at 1, so for {"A", "B"} A holds parameter 1 and B holds 2. Later checks
        // use this to tell whose content a configuration carries.
        int paramId = 0;
        for (const std::string& name : names)
            mManager.StoreConfig(name, Config(name, ++paramId));
    }
    // Clicks the menu button, the menu answered by the id.
    ScopedMenuAnswer::Shown ChooseFromMenu(int id)
    {
        // Must exist before the click, because the menu is shown and answered while mouseUp runs.
        // Id 0 chooses nothing.
        ScopedMenuAnswer menu(id);
        // The click as the button passes it on once released over it.
        Button& button = *TheToolbar().GetMenuButton();
        // The qualified name calls the base class version directly, without virtual dispatch, so
        // handling that Button adds in a mouseUp of its own is skipped.
        button.DeclarativeUI::SmartComponent::mouseUp(MouseAt(button, 5, 5));
        EXPECT_EQ(1u, menu.mShown.size());
        // The expectation above does not stop the function, and front() on an empty vector is
        // undefined, hence the empty fallback.
        return menu.mShown.empty() ? ScopedMenuAnswer::Shown{} : menu.mShown.front();
    }
    std::vector<std::string> Journal() const { return mModel.Journal(); }
    // A fresh user interface from the description.
    void Rebuild(const std::string& description)
    {
        // The old builder and the old children go first, so that looking up "midi" afterwards
        // finds the new toolbar. The manager stays the same, and its configurations and settings
        // carry over.
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        mBuilder = std::make_unique<KitBuilder>(mManager, mRoot, mModel);
        ASSERT_TRUE(Build(description)) << ErrorMessage();
        mModel.ClearJournal();
    }
};
} // namespace

TEST_F(MidiToolbarTest, FindsItsButtonsAndShowsTheMenuAtTheMenuButton)
{
    EXPECT_EQ(&Get<ButtonControlled>("Toolbar_MidiConfig_AssignOn"), TheToolbar().GetAssignButton());
    EXPECT_EQ(&Get<Button>("Toolbar_MidiConfig_MidiMenu"), TheToolbar().GetMenuButton());
    EXPECT_EQ("midi_Listener", TheToolbar().GetListenerName());
    const ScopedMenuAnswer::Shown shown = ChooseFromMenu(0);
    EXPECT_EQ(TheToolbar().GetMenuButton(), shown.mTarget);
    EXPECT_EQ(20, shown.mStandardItemHeight);
    EXPECT_EQ(0, shown.mItemThatMustBeVisible);
    EXPECT_EQ(0, shown.mMinimumWidth);
    EXPECT_EQ(0, shown.mMaximumNumColumns);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MidiToolbarTest, TheMenuListsTheConfigurationsAndTicksTheCurrentOne)
{
    const struct
    {
        Names mConfigs;
        std::string mCurrent;
        std::string mRest;
    } cases[] = {
        {{}, "", "2:Delete Current Config-, 0:|, 3:Import Config, 4:Export Current Config-, 0:|"},
        {{"A", "B"}, "B", "2:Delete Current Config, 0:|, 3:Import Config, 4:Export Current Config, 0:|, 5:A, 6:B*"},
        {{"A", "B"}, "", "2:Delete Current Config, 0:|, 3:Import Config, 4:Export Current Config, 0:|, 5:A, 6:B"},
    };
    for (const auto& c : cases)
    {
        // Empties the manager between rows; otherwise the A and B of the second row would still be
        // there when the third one starts.
        for (const std::string& name : mManager.GetConfigNames())
            mManager.DeleteConfig(name);
        StoreConfigs(c.mConfigs);
        // An empty name means no current configuration. The last row uses it to show that B loses
        // its tick although the list stays the same.
        mManager.SetCurrentConfig(c.mCurrent);
        EXPECT_EQ(kMenuHead + c.mRest, DescribeMenu(ChooseFromMenu(0).mEntries)) << c.mCurrent;
    }
}

TEST_F(MidiToolbarTest, ChoosingAConfigurationSelectsItAndAnnouncesItSilently)
{
    StoreConfigs({"A", "B"});
    mManager.SetCurrentConfig("A");
    // Configuration ids start at 5 in list order, so 6 is the second one, B.
    ChooseFromMenu(6);
    EXPECT_EQ("B", mManager.GetCurrentConfigName());
    EXPECT_EQ(std::vector<std::string>{kAnnounced}, Journal());
}

TEST_F(MidiToolbarTest, WithoutANotifyParameterNothingIsAnnounced)
{
    // Set before the rebuild, so the toolbar under test is created when there is no parameter to
    // notify.
    mManager.mNotifyId = -1;
    Rebuild(Toolbar(""));
    StoreConfigs({"A", "B"});
    ChooseFromMenu(6);
    EXPECT_EQ("B", mManager.GetCurrentConfigName());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MidiToolbarTest, SaveAsStoresACopyOfTheCurrentConfigurationUnderTheNewName)
{
    StoreConfigs({"A"});
    mManager.SetCurrentConfig("A");
    ScopedDialogAnswer dialog(TypeAndPress("Lead (2)", {OkCancelDialog::kOkButton}));
    ChooseFromMenu(QuindelToolbarMidiConfig::kSaveItem);

    EXPECT_EQ(std::vector<std::string>{"Save Current Config... "}, dialog.mTitles);
    EXPECT_EQ((Names{"A", "Lead (2)"}), mManager.GetConfigNames());
    EXPECT_EQ("Lead (2)", mManager.GetCurrentConfigName());
    // Parameter 1 on controller 1 is A's content, which shows that the new entry is a copy and not
    // an empty configuration.
    EXPECT_EQ(1, mManager.GetConfig("Lead (2)").GetParamId(1, 0));
    EXPECT_EQ(std::vector<std::string>{kAnnounced}, Journal());
}

TEST_F(MidiToolbarTest, TheSaveDialogOffersTheCurrentNameAndItsLimits)
{
    StoreConfigs({"A"});
    mManager.SetCurrentConfig("A");
    // The checks sit inside the answer because the dialog can be inspected only while it is open.
    // Returning 0 then cancels it, and nothing may be stored.
    ScopedDialogAnswer dialog(
        [](QuindelDialog& shown)
        {
            EXPECT_EQ("A", shown.GetEditor(0)->getText().toStdString());
            EXPECT_EQ("midiconfig", shown.GetEditor(0)->getName().toStdString());
            EXPECT_EQ(32, shown.GetEditLength());
            EXPECT_EQ(300, shown.getWidth());
            EXPECT_EQ(130, shown.getHeight());
            EXPECT_EQ("Please choose a new name \nfor this MIDI configuration",
                      shown.GetDescription().getText().toStdString());
            return 0;
        });
    ChooseFromMenu(QuindelToolbarMidiConfig::kSaveItem);
    EXPECT_EQ(1u, dialog.mTitles.size());
    EXPECT_EQ((Names{"A"}), mManager.GetConfigNames());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MidiToolbarTest, ANameInUseIsStoredOnlyThroughOneOverwriteButton)
{
    StoreConfigs({"A", "B"});
    mManager.SetCurrentConfig("A");
    // The starting values differ from the ones expected at the end, so an answer that never runs
    // fails the test.
    std::size_t buttons = 0;
    std::string error;
    bool okEnabled = true;
    ScopedDialogAnswer dialog(
        [&](QuindelDialog& shown)
        {
            shown.GetEditor(0)->setText("B", false);
            shown.buttonClicked(&shown.GetButton(OkCancelDialog::kOkButton));
            // The second press checks that another refusal does not add another Overwrite button:
            // the count must still be 3. Calling buttonClicked directly works even if the first
            // refusal has disabled OK.
            shown.buttonClicked(&shown.GetButton(OkCancelDialog::kOkButton));
            buttons = shown.GetButtonCount();
            error = shown.GetDescription().getText().toStdString();
            okEnabled = shown.GetButton(OkCancelDialog::kOkButton).isEnabled();
            // Refused twice: nothing stored yet.
            EXPECT_EQ(2, mManager.GetConfig("B").GetParamId(1, 0));
            EXPECT_EQ("Overwrite", shown.GetButton(2).getButtonText().toStdString());
            shown.buttonClicked(&shown.GetButton(2));
            return 2;
        });
    ChooseFromMenu(QuindelToolbarMidiConfig::kSaveItem);

    EXPECT_EQ(3u, buttons);
    EXPECT_EQ("This config name is already in use. Overwrite ?", error);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ((Names{"A", "B"}), mManager.GetConfigNames());
    // B held parameter 2 while the name was refused. It now holds A's 1, so the overwrite replaced
    // its content with that of the current configuration.
    EXPECT_EQ(1, mManager.GetConfig("B").GetParamId(1, 0));
    EXPECT_EQ("B", mManager.GetCurrentConfigName());
    EXPECT_EQ(std::vector<std::string>{kAnnounced}, Journal());
}

TEST_F(MidiToolbarTest, ARefusedNameShowsWhyAndStoresNothing)
{
    // One row for each reason to refuse: no name, a slash, which is not among the allowed
    // characters, and 33 characters, one above the limit of 32.
    const struct
    {
        std::string mName;
        std::string mMessage;
    } cases[] = {
        {"", "Please enter a name for this config"},
        {"a/b", "Please use alphanumeric characters or any of ' _-.&(){}[]'"},
        {std::string(33, 'x'), "The name's length cannot exceed 32 characters"},
    };
    StoreConfigs({"A"});
    mManager.SetCurrentConfig("A");
    for (const auto& c : cases)
    {
        std::string shownText;
        ScopedDialogAnswer dialog(
            [&](QuindelDialog& shown)
            {
                // TypeAndPress returns a callable, which is run here at once on the open dialog,
                // so the refusal text can be read before the answer closes it.
                TypeAndPress(c.mName, {OkCancelDialog::kOkButton})(shown);
                shownText = shown.GetDescription().getText().toStdString();
                return 0;
            });
        ChooseFromMenu(QuindelToolbarMidiConfig::kSaveItem);
        EXPECT_EQ(c.mMessage, shownText) << c.mName;
        EXPECT_EQ((Names{"A"}), mManager.GetConfigNames()) << c.mName;
        EXPECT_TRUE(Journal().empty()) << c.mName;
    }
}

TEST_F(MidiToolbarTest, SavingWithoutACurrentConfigurationStoresAnEmptyOne)
{
    StoreConfigs({"A"});
    // Nothing is current here, since storing A does not select it. The new configuration must
    // therefore not pick up A's assignment.
    ScopedDialogAnswer dialog(TypeAndPress("New", {OkCancelDialog::kOkButton}));
    ChooseFromMenu(QuindelToolbarMidiConfig::kSaveItem);
    EXPECT_EQ((Names{"A", "New"}), mManager.GetConfigNames());
    EXPECT_FALSE(mManager.GetConfig("New").IsAssigned(1, 0));
    EXPECT_EQ("New", mManager.GetCurrentConfigName());
}

TEST_F(MidiToolbarTest, DeleteAsksThenSelectsTheNextConfiguration)
{
    StoreConfigs({"A", "B", "C"});
    mManager.SetCurrentConfig("B");
    {
        // The inner block ends this cancelling answer before the confirming one is installed. The
        // first pass shows that a cancelled delete keeps the three configurations and announces
        // nothing.
        ScopedDialogAnswer cancel(0);
        ChooseFromMenu(QuindelToolbarMidiConfig::kDeleteItem);
        EXPECT_EQ(std::vector<std::string>{"Delete Current Config"}, cancel.mTitles);
    }
    EXPECT_EQ((Names{"A", "B", "C"}), mManager.GetConfigNames());
    EXPECT_TRUE(Journal().empty());

    ScopedDialogAnswer confirm(
        [](QuindelDialog& shown)
        {
            EXPECT_EQ("Are you sure you want to delete this config?", shown.GetDescription().getText().toStdString());
            EXPECT_EQ(300, shown.getWidth());
            EXPECT_EQ(80, shown.getHeight());
            shown.buttonClicked(&shown.GetButton(OkCancelDialog::kOkButton));
            return 1;
        });
    ChooseFromMenu(QuindelToolbarMidiConfig::kDeleteItem);
    EXPECT_EQ((Names{"A", "C"}), mManager.GetConfigNames());
    // The configuration after the deleted one in the list becomes current: B goes, so C follows it
    // and not A.
    EXPECT_EQ("C", mManager.GetCurrentConfigName());
    EXPECT_EQ(std::vector<std::string>{kAnnounced}, Journal());
}

TEST_F(MidiToolbarTest, DeleteWithoutConfigurationsLogsTheCount)
{
    ScopedDialogAnswer cancel(0);
    mWidgets.mEnvironment.mLog.mLines.clear();
    // With no configurations the menu text marks this item with a minus, but the scripted answer
    // returns its id anyway and so reaches the command. The question still appears, and the log
    // must show the count of 0.
    ChooseFromMenu(QuindelToolbarMidiConfig::kDeleteItem);
    EXPECT_EQ(1u, cancel.mTitles.size());
    EXPECT_EQ(1u, mWidgets.mEnvironment.mLog
                      .Matching({"| gui", "assert fail  => mMidiAssignMgr.GetMidiConfigNb() > 0",
                                 "[LOG] ## mMidiAssignMgr.GetMidiConfigNb() = 0"})
                      .size());
}

TEST_F(MidiToolbarTest, ImportLoadsTheFileAndSelectsItsDefault)
{
    StoreConfigs({"A", "B"});
    mManager.SetCurrentConfig("B");
    const std::string path = mWidgets.PathOf("in.qmc");
    // The file brings its own A, with parameter 40 on controller 7 of channel 2, and names it as
    // the default. The stored A has parameter 1 on controller 1 of channel 0, so the two are easy
    // to tell apart.
    Quindel::Testing::WriteFile(path, "<rootnode><defaultmidiconfig name=\"A\"/><midiconfig name=\"A\"><assignment "
                                      "controller=\"7\" channel=\"2\" paramid=\"40\"/></midiconfig></rootnode>");
    {
        // The first pass cancels the chooser, which must leave B current. The request it recorded
        // is checked here, before the second pass loads the file.
        ScopedFileChooserAnswer cancelled(std::nullopt);
        ChooseFromMenu(QuindelToolbarMidiConfig::kImportItem);
        ASSERT_EQ(1u, cancelled.mRequests.size());
        const FileChooserRequest& request = cancelled.mRequests.front();
        EXPECT_EQ(FileChooserRequest::Kind::FileToOpen, request.mKind);
        EXPECT_EQ("Import MIDI Configuration File ", request.mTitle.toStdString());
        EXPECT_EQ("*.qmc", request.mPatterns.toStdString());
        EXPECT_EQ(juce::File(), request.mInitialLocation);
    }
    EXPECT_EQ("B", mManager.GetCurrentConfigName());

    ScopedFileChooserAnswer chosen(path);
    ChooseFromMenu(QuindelToolbarMidiConfig::kImportItem);
    EXPECT_EQ((Names{"A", "B"}), mManager.GetConfigNames());
    EXPECT_EQ("A", mManager.GetCurrentConfigName());
    EXPECT_EQ(40, mManager.GetCurrentConfig().GetParamId(7, 2));
    // The imported A replaces the stored one instead of being merged into it, so the old
    // assignment is gone. B, which the file does not mention, stays.
    EXPECT_FALSE(mManager.GetCurrentConfig().IsAssigned(1, 0));
    // An import is not announced.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MidiToolbarTest, ExportWritesTheCurrentConfigurationOrAllWithoutOne)
{
    StoreConfigs({"A", "B"});
    const std::string path = mWidgets.PathOf("out.qmc");
    // With B current the file holds B alone; with nothing current it holds both. Both rows write
    // to the same path, so the second must replace the first row's content.
    const struct
    {
        std::string mCurrent;
        Names mWritten;
    } cases[] = {{"B", {"B"}}, {"", {"A", "B"}}};
    for (const auto& c : cases)
    {
        mManager.SetCurrentConfig(c.mCurrent);
        ScopedFileChooserAnswer chosen(path);
        ChooseFromMenu(QuindelToolbarMidiConfig::kExportItem);
        ASSERT_EQ(1u, chosen.mRequests.size());
        const FileChooserRequest& request = chosen.mRequests.front();
        EXPECT_EQ(FileChooserRequest::Kind::FileToSave, request.mKind);
        EXPECT_EQ("Export MIDI Configuration", request.mTitle.toStdString());
        EXPECT_EQ("*.qmc", request.mPatterns.toStdString());
        EXPECT_TRUE(request.mWarnAboutOverwriting);
        EXPECT_EQ(juce::File::getSpecialLocation(juce::File::userHomeDirectory), request.mInitialLocation);

        // A separate manager starts empty, so the names it reports can come only from the file.
        // The current name must survive the trip too, including the empty one.
        MidiConfigManager reader;
        ASSERT_TRUE(reader.LoadMIDIConfigs(path)) << c.mCurrent;
        EXPECT_EQ(c.mWritten, reader.GetConfigNames()) << c.mCurrent;
        EXPECT_EQ(c.mCurrent, reader.GetCurrentConfigName());
    }
    EXPECT_TRUE(Journal().empty());
}

TEST_F(MidiToolbarTest, AFailedExportKeepsTheOldFile)
{
    StoreConfigs({"A"});
    mManager.SetCurrentConfig("A");
    const std::string path = mWidgets.PathOf("old.qmc");
    Quindel::Testing::WriteFile(path, "old");
    // Directories occupy the twin paths of attempts 0 to 99, so the export finds no place for its
    // new file and has to give up. The test relies on these 100 covering each attempt that the
    // export makes.
    for (int attempt = 0; attempt < 100; ++attempt)
        std::filesystem::create_directory(Ground::ReplacementTwinPath(path, attempt));
    ScopedFileChooserAnswer chosen(path);
    ChooseFromMenu(QuindelToolbarMidiConfig::kExportItem);
    EXPECT_EQ("old", Quindel::Testing::ReadFile(path));
}

TEST_F(MidiToolbarTest, WithoutAnExtensionTheChoosersOfferEveryFile)
{
    // A missing extension and an empty one must behave alike. SetUp built the toolbar with "qmc",
    // hence the rebuild for each.
    for (const char* attribute : {"", " extension=\"\""})
    {
        Rebuild(Toolbar(attribute));
        ScopedFileChooserAnswer cancelled(std::nullopt);
        ChooseFromMenu(QuindelToolbarMidiConfig::kImportItem);
        ASSERT_EQ(1u, cancelled.mRequests.size());
        EXPECT_EQ("*", cancelled.mRequests.front().mPatterns.toStdString()) << attribute;
    }
}

TEST_F(MidiToolbarTest, AClickOnAnotherChildOnlyLogs)
{
    // In place only to record a menu opened by mistake; the list of shown menus must stay empty.
    ScopedMenuAnswer menu(0);
    mWidgets.mEnvironment.mLog.mLines.clear();
    Button& other = Get<Button>("other");
    // Calls the toolbar's handler directly with a child that is neither of its two buttons. It
    // must log the failed check once and return without throwing.
    TheToolbar().onSmartComponentClicked(&other, MouseAt(other, 5, 5));
    EXPECT_TRUE(menu.mShown.empty());
    EXPECT_EQ(1u, mWidgets.mEnvironment.mLog
                      .Matching({"| gui", "assert fail  => false",
                                 " [ Quindel::JuceQuindelLib::QuindelToolbarMidiConfig::onSmartComponentClicked ] ",
                                 "No widgets contains the event"})
                      .size());
}

TEST_F(MidiToolbarTest, AMenuButtonDeletedFirstIsForgotten)
{
    // Deletes the buttons while the toolbar itself lives on. The toolbar must drop its pointer at
    // that moment, or its own removal below would reach a deleted button.
    TheToolbar().ClearSmartChildren();
    EXPECT_EQ(nullptr, TheToolbar().GetMenuButton());
    // Removing the toolbar now touches no deleted button.
    mRoot.ClearSmartChildren();
}
