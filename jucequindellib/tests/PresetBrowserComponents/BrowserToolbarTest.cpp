// The browser toolbar: its buttons, the delayed and prepared loads, the
// refusals, the type button's text, the settings menu and its actions.
#include "BrowserComponentTest.h"
#include "BrowserPanelDescription.h"
#include "ModalAnswers.h"
#include "Painting.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "RecordingResultsPanel.h"
#include "Timers.h"
#include "ToolbarDescription.h"
#include "WidgetEnvironment.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "MouseEvents.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/BrowserToolbarPreset.h"
#include "PresetBrowser/Components/PresetBrowser.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "Resources/Resources.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "Zip/ZipFile.h"
#include "widgets/buttons/Button.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using DeclarativeUI::Testing::Description;

// The fake panel bears the title under which BuildWithPanel later places the real one. The save
// popup is joined to it, so a test that passes its own panel text must add the popup element
// itself.
const std::string kBrowserPanel =
    std::string(R"(<fakebrowser title="Smart_preset_browser" x="0" y="40" w="10" h="10"/>)") + SavePopupElement();

// Puts the toolbar element first and the panel text after it in one description. An empty panel
// leaves out both the browser and the save popup, and an empty constants text adds none.
std::string ToolbarDescription(const std::string& buttons, const std::string& panel = kBrowserPanel,
                               const std::string& constants = "")
{
    return Description(ToolbarElement(buttons) + panel, constants);
}

// Builds a toolbar beside a recording panel. The tests then call the toolbar's slots by name, fire
// its timer by hand instead of waiting, and read the outcome from the manager's mLoads and mSaves,
// the logged messages and the database. Results are picked by index, so the order of the fixture's
// FillResults call matters to them.
class BrowserToolbarTest : public BrowserComponentTest
{
protected:
    BrowserToolbarTest()
    {
        // The previous and next buttons are bound to a parameter of the default model.
        DeclareStepParameter();
        // Set before any build, since the step buttons look for the parameter declared just above.
        mBuilder->mUsesDefaultModel = true;
        // mPanel is still null here. It is handed over so that the build can set it, which is why
        // BuildToolbar looks at it only after Build has run.
        mBuilder->mCustom = MakeRecordingPanels(mPanel);
        // Imports and saves land in the tree, never in the working folder.
        mPresetManager.SetPresetsFolder(mTree.PresetsRoot());
        // The order fixes the indexes used further down: 0 is "Warm Lead", 1 "Deep Bass", 2 "Joe's
        // Pad" and 3 the multi "Duo".
        FillResults({"Warm Lead", "Deep Bass", "Joe's Pad", "Duo"});
    }

    // The order matters: the built buttons are bound to a parameter, so the builder and the root's
    // children go first and the singleton with the parameter descriptors goes last.
    ~BrowserToolbarTest() override
    {
        mBuilder.reset();
        mRoot.ClearSmartChildren();
        CSingleton<BasicParametersDescriptors>::Kill();
    }

    // Returns null when the build fails or holds no such toolbar, so each caller asserts on the
    // pointer before using it. The checks in here are EXPECTs because the fatal ASSERT forms need
    // a function that returns void.
    BrowserToolbarPreset* BuildToolbar()
    {
        // The recording panel is created during this build, so everything that needs the toolbar
        // or mPanel comes after it.
        EXPECT_TRUE(Build(ToolbarDescription(ToolbarButtons()))) << ErrorMessage();
        BrowserToolbarPreset* toolbar = Built<BrowserToolbarPreset>("toolbar");
        if (toolbar != nullptr)
            // The build showed it, which starts the visibility's reload.
            toolbar->stopTimer();
        // Counts each "LoadPreset" signal. The connection is kept in a member because a scoped
        // connection cuts the link as soon as it is destroyed.
        if (toolbar != nullptr)
            mLoadSignal = ConnectSignal<void()>(*toolbar, "LoadPreset", [this] { ++mLoadSignals; });
        // The fake panel does not know the controller by itself and gets it here, once both exist.
        if (mPanel != nullptr)
            mPanel->mController = &Controller();
        return toolbar;
    }

    // Selects a result by its preset name through its index, so "Warm Lead" becomes index 0. An
    // unknown name leaves the current result as it was, and with duplicate names the last match
    // wins because the loop does not stop.
    void MakeCurrent(const std::string& name)
    {
        PresetDatabase& database = Controller().GetPresetDatabase();
        for (std::size_t i = 0; i < database.mResults.size(); ++i)
            if (database.mResults[i].mPreset.mName == name)
                Controller().SetCurrentResult(static_cast<std::int32_t>(i));
    }

    // Set by a build that creates the recording panel and null until then. The tests do not own
    // it.
    RecordingResultsPanel* mPanel = nullptr;
    int mLoadSignals = 0;
    // Declared after the counter, so it is destroyed first and the lambda can no longer reach a
    // counter that is gone. Assigning a new connection drops the former one.
    boost::signals2::scoped_connection mLoadSignal;
};

// The argument false leaves a mandatory button out. The build must still succeed, with a single
// error line as the only trace.
TEST_F(BrowserToolbarTest, AMissingButtonOnlyLogs)
{
    ASSERT_TRUE(Build(ToolbarDescription(ToolbarButtons(false)))) << ErrorMessage();
    const std::vector<std::string> lines = Messages("internal", "error");
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this text. The same idiom is used for the other prefix checks.
    EXPECT_EQ(lines[0].rfind("Missing mandatory button in toolbar. ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("IsMandatoryButtonsDefined"), std::string::npos) << lines[0];
}

TEST_F(BrowserToolbarTest, WithoutTheBrowserPanelTheBuildFails)
{
    // The empty panel text replaces the default one, so the toolbar finds no component to work
    // with and the build reports it instead of going on.
    EXPECT_FALSE(Build(ToolbarDescription(ToolbarButtons(), "")));
    EXPECT_NE(ErrorMessage().find("Mandatory component preset browser not found in BrowserToolbarPreset"),
              std::string::npos)
        << ErrorMessage();
}

// Each step moves the current result at once but only schedules the load. A quick run through the
// list therefore costs one load, made when the timer fires.
TEST_F(BrowserToolbarTest, NextFiveTimesWithinTheDelayLoadsOnlyTheLast)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    MakeCurrent("Warm Lead");
    // From index 0 the first three calls reach 1, 2 and 3, and the last two have no further result
    // to go to. The load must then be for index 3, "Duo".
    for (int i = 0; i < 5; ++i)
        CallSlot<void(double)>(*toolbar, "GetNext", 1.0);
    EXPECT_TRUE(toolbar->isTimerRunning());
    // Checked before the timer fires: a load made directly by a step would already show up here.
    EXPECT_TRUE(mPresetManager.mLoads.empty());
    FireTimer(*toolbar);
    ASSERT_EQ(mPresetManager.mLoads.size(), 1u);
    // The steps stop at the last result.
    EXPECT_EQ(mPresetManager.mLoads[0], "Duo @0");
    // The load must also reach the manager's current data, beyond the recorded call.
    EXPECT_EQ(mPresetManager.GetCurrentPresetData().mId.mName, "Duo");
    EXPECT_FALSE(toolbar->isTimerRunning());
}

// The slots receive a button value, and just a value above zero counts as a step. Without that
// rule, a button going back to 0 would step a second time.
TEST_F(BrowserToolbarTest, AStepOfZeroOrBelowDoesNothing)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    MakeCurrent("Warm Lead");
    // Both directions are tried with zero and with a negative value, so a comparison with exactly
    // zero would not be enough to pass.
    for (const double value : {0.0, -1.0})
    {
        CallSlot<void(double)>(*toolbar, "GetNext", value);
        CallSlot<void(double)>(*toolbar, "GetPrevious", value);
    }
    EXPECT_FALSE(toolbar->isTimerRunning());
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPreset.mName, "Warm Lead");
}

// While a preparation is not ready the toolbar polls it with its timer. The number of polls is
// limited, and at the limit the preset is loaded anyway, with an error in the log.
TEST_F(BrowserToolbarTest, ANeverReadyPreparationLoadsAfterSixHundredTicks)
{
    // The main toolbar serves slot 0; the builder of the tests builds for another slot.
    BrowserToolbarPreset main("toolbar", &mPresetManager, "", 0);
    BrowserToolbarPreset* toolbar = &main;
    mLoadSignal = ConnectSignal<void()>(main, "LoadPreset", [this] { ++mLoadSignals; });
    // The manager now keeps answering that the prepared preset is not ready, so the tick limit is
    // the one way left to a load.
    mPresetManager.mPreparedReady = false;
    CallSlot<void(const std::string&, int)>(*toolbar, "NewPresetToLoad", StoredPath("Deep Bass"), 0);
    EXPECT_TRUE(toolbar->isTimerRunning());
    // Stops one firing short of the limit. The first kMaximumPreloadTicks - 2 firings must load
    // nothing, and the single firing after the checks must load.
    FireTimer(*toolbar, BrowserToolbarPreset::kMaximumPreloadTicks - 2);
    EXPECT_TRUE(mPresetManager.mLoads.empty());
    // Read while the polling still runs, since the interval says nothing once the forced load has
    // ended it.
    EXPECT_EQ(toolbar->getTimerInterval(), BrowserToolbarPreset::kPreloadTickMs);
    FireTimer(*toolbar);
    ASSERT_EQ(mPresetManager.mLoads.size(), 1u);
    EXPECT_EQ(mPresetManager.mLoads[0], "Deep Bass @0");
    // The comparison with a whole one-line list also proves that the ticks before the limit logged
    // no error.
    EXPECT_EQ(Messages("preset", "error"), std::vector<std::string>{"Preload takes too much time to succeed"});
    EXPECT_EQ(mLoadSignals, 1);
}

// With the manager's default answer the preparation is ready straight away, so the load happens
// inside the slot call and the polling timer is not left running.
TEST_F(BrowserToolbarTest, AReadyPreparationLoadsAtOnce)
{
    // The main toolbar serves slot 0; the builder of the tests builds for another slot.
    BrowserToolbarPreset main("toolbar", &mPresetManager, "", 0);
    BrowserToolbarPreset* toolbar = &main;
    mLoadSignal = ConnectSignal<void()>(main, "LoadPreset", [this] { ++mLoadSignals; });
    CallSlot<void(const std::string&, int)>(*toolbar, "NewPresetToLoad", StoredPath("Deep Bass"), 0);
    // A recorded load has the form "name @slot", here the preset's name and the slot 0 passed to
    // the call.
    EXPECT_EQ(mPresetManager.mLoads, std::vector<std::string>{"Deep Bass @0"});
    EXPECT_FALSE(toolbar->isTimerRunning());
}

// The path of the last load is compared with the new choice. The first call loads, and the second
// one, with the same path, ends in a warning.
TEST_F(BrowserToolbarTest, ChoosingTheLoadedFileLogsAndLoadsNothing)
{
    // The main toolbar serves slot 0; the builder of the tests builds for another slot.
    BrowserToolbarPreset main("toolbar", &mPresetManager, "", 0);
    BrowserToolbarPreset* toolbar = &main;
    mLoadSignal = ConnectSignal<void()>(main, "LoadPreset", [this] { ++mLoadSignals; });
    const std::string path = StoredPath("Deep Bass");
    CallSlot<void(const std::string&, int)>(*toolbar, "NewPresetToLoad", path, 0);
    CallSlot<void(const std::string&, int)>(*toolbar, "NewPresetToLoad", path, 0);
    // Still one after two calls, so the second call did not reach the manager.
    EXPECT_EQ(mPresetManager.mLoads.size(), 1u);
    EXPECT_EQ(Messages("preset", "warning"), std::vector<std::string>{"Preset already loaded : " + path});
}

// mToolbarSlot is the slot the toolbar is made for and mSlot the one the load asks for. mInfoEdit
// says whether an edit in the info panel is under way, and mWarning is the complete expected log
// line.
struct RefusalCase
{
    std::int32_t mToolbarSlot;
    int mSlot;
    bool mInfoEdit;
    const char* mWarning;
};

class ToolbarRefusal : public BrowserToolbarTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Each case makes its own toolbar, because the refusal depends on the slot given to the
// constructor.
TEST_P(ToolbarRefusal, RefusedLoadsLogAndLoadNothing)
{
    BrowserToolbarPreset toolbar("toolbar", &mPresetManager, "", GetParam().mToolbarSlot);
    mPresetManager.SetInfoEditInProgress(GetParam().mInfoEdit);
    CallSlot<void(const std::string&, int)>(toolbar, "NewPresetToLoad", StoredPath("Deep Bass"), GetParam().mSlot);
    EXPECT_TRUE(mPresetManager.mLoads.empty());
    EXPECT_EQ(Messages("preset", "warning"), std::vector<std::string>{GetParam().mWarning});
    // The checks above do not end the test when they fail, so this reset is reached either way.
    mPresetManager.SetInfoEditInProgress(false);
}

// Each case breaks one rule alone. The first toolbar serves slot 1 and is asked for slot 0 with no
// edit open; the second serves the right slot, so the open edit is the sole reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ToolbarRefusal,
    ::testing::Values(RefusalCase{1, 0, false, "Cannot load a preset on slot 0 in other toolbar than the main ones"},
                      RefusalCase{0, 0, true,
                                  "Do not load the preset when we changed its info through the info panel"}));

// Uses a manager of its own, so the fixture's controller and its working database stay as they
// are.
TEST_F(BrowserToolbarTest, WithoutSqliteAReloadShowsTheErrorDialog)
{
    TestPresetManager manager;
    Resources& resources = *CSingleton<Resources>::GetInstance();
    // The resources object is a singleton shared by all tests of the process, so its folder is
    // remembered here and put back as soon as the controller exists.
    const std::string savedResources = resources.GetResourcesFolder();
    resources.SetResourcesFolder(mTemp / "elsewhere/res/");
    {
        // Keeps what the controller prints during this start out of the test's output. The block
        // ends the capture before the checks.
        Quindel::Testing::CoutCapture out;
        manager.SetPresetBrowserController(std::make_unique<PresetBrowserController>(
            mTemp / "bare/presets.db", std::vector<std::string>{"Corrix"}, "Corrix", false, false));
    }
    resources.SetResourcesFolder(savedResources);
    // The premise of the test: had the functions been loaded after all, the reload below would
    // prove nothing about the dialog.
    ASSERT_FALSE(GetPresetBrowserController(manager).GetPresetDatabase().GetDatabase().AreFunctionsLoaded());
    BrowserToolbarPreset toolbar("toolbar", &manager, "", 0);
    // Becoming visible starts the timer for a reload. It is stopped at once so that the reload
    // runs exactly when the test fires it.
    toolbar.setVisible(true);
    toolbar.stopTimer();
    // Must exist before the timer fires, since the dialog opened by the reload would otherwise
    // wait for a user.
    ScopedDialogAnswer answer(0);
    FireTimer(toolbar);
    EXPECT_EQ(answer.mTitles, std::vector<std::string>{"Error"});
}

// Pixels of the rectangle that differ between the two paints.
int DifferingPixels(const juce::Image& a, const juce::Image& b, const juce::Rectangle<int>& area)
{
    int count = 0;
    // The right and bottom edges are exclusive. The area (75, 7, 6, 7) covers x 75 to 80 and y 7
    // to 13, which makes 42 pixels and also the largest possible result for it.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += ArgbAt(a, x, y) != ArgbAt(b, x, y) ? 1 : 0;
    return count;
}

// For instrument 1 the toolbar marks the current preset's slots over the
// preset button (x 20..80 of the 20 pixel bar): a 4 pixel ring at its right
// end, and for a multi a second one 2 pixels to its left; nothing else moves.
TEST_F(BrowserToolbarTest, InstrumentOneMarksTheCurrentPresetsSlotsAtThePresetButtonsEnd)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Renders the toolbar together with its children into a fresh image, because the marks lie
    // over the preset button, which is a child. Two calls give two independent images to compare.
    const auto paint = [toolbar]
    {
        return PaintInto(toolbar->getWidth(), toolbar->getHeight(),
                         [toolbar](juce::Graphics& g) { toolbar->paintEntireComponent(g, false); });
    };
    const juce::Rectangle<int> whole(0, 0, toolbar->getWidth(), toolbar->getHeight());
    // Both areas are 6 pixels wide: a 4 pixel ring and the 2 pixel gap. The second starts 6 to the
    // left, 75 - 6 = 69, so the areas touch without overlapping and their counts can be added.
    const juce::Rectangle<int> firstRing(75, 7, 6, 7);
    const juce::Rectangle<int> secondRing(69, 7, 6, 7);
    // Mode 0 stands for a preset with one ring and mode 1 for a multi with two.
    for (const std::int32_t mode : {0, 1})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        PresetDataId current = mPresetManager.GetCurrentPresetData().mId;
        current.mMode = mode;
        mPresetManager.SetCurrentPresetDataId(current);
        // Any difference must come from the instrument alone, so the reference with instrument 7
        // is painted anew for each mode, after the current preset has been changed.
        toolbar->SetRunningInstrumentId(7);
        const juce::Image unmarked = paint();
        toolbar->SetRunningInstrumentId(1);
        const juce::Image marked = paint();

        const int first = DifferingPixels(unmarked, marked, firstRing);
        const int second = DifferingPixels(unmarked, marked, secondRing);
        EXPECT_GT(first, 0);
        // The second area must change for the multi and must stay untouched otherwise.
        EXPECT_EQ(second > 0, mode != 0) << second;
        // If the whole bar differs in exactly as many pixels as the two areas together, no pixel
        // outside them has changed.
        EXPECT_EQ(DifferingPixels(unmarked, marked, whole), first + second);
    }
}

// The fake panel has no active filter. The slot works out the text, and both the button and the
// getter must show the same result.
TEST_F(BrowserToolbarTest, TheTypeButtonShowsAllTypesWithoutFilters)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    CallSlot<void()>(*toolbar, "ResultListChanged");
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Type")->GetText(), "ALL TYPES");
    EXPECT_EQ(toolbar->GetTypeButtonText(), "ALL TYPES");
}

// The type button's text for one state of the real panel's filters: the
// active types, a search text, one name active in another list, or a
// playlist shown.
struct TypeTextCase
{
    // Also becomes the last part of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* mLabel;
    std::vector<std::string> mTypes;
    std::string mSearch;
    // The title of one more filter list and the single name switched on in it. An empty title
    // means that no such list is touched.
    std::string mList;
    std::string mListName;
    bool mPlaylist;
    const char* mText;
};

// GoogleTest finds this function through the type of its argument and prints the label for a
// failing case. Without it, the struct would be shown as raw bytes.
void PrintTo(const TypeTextCase& state, std::ostream* out)
{
    *out << state.mLabel;
}

class TypeButtonText : public BrowserToolbarTest, public ::testing::WithParamInterface<TypeTextCase>
{
protected:
    // The toolbar beside a real browser panel, with an instruments list.
    BrowserToolbarPreset* BuildWithPanel()
    {
        // The toolbar looks for its panel under this title, so the real panel is renamed to take
        // the place of the fake one.
        std::string panel = std::regex_replace(BrowserPanelBody(), std::regex(R"re(title="browser")re"),
                                               R"(title="Smart_preset_browser")");
        // Puts the instruments list just before the last closing tag, which makes it a child of
        // the panel. If the tag were absent, the insertion would throw and the test would fail at
        // once.
        panel.insert(panel.rfind("</presetbrowser>"),
                     R"(<smartfilledcomponent title="Instruments Filter" x="0" y="90" w="80" h="10" )"
                     R"(table="Instruments" column="instrument_key" item-h="10"/>)");
        EXPECT_TRUE(Build(ToolbarDescription(ToolbarButtons(), panel + SavePopupElement(), BrowserLookConstants())))
            << ErrorMessage();
        return Built<BrowserToolbarPreset>("toolbar");
    }

    // The filter items' icon font.
    WidgetEnvironment mEnvironment;
};

// Sets up one state of playlist, types, second list and search, then has the toolbar work out its
// text from the panel. The order of the steps matters, since the playlist comes first and the text
// last.
TEST_P(TypeButtonText, FollowsThePlaylistTheFiltersAndTheSearch)
{
    const TypeTextCase& state = GetParam();
    // The characteristic and the playlist are stored before the panel is built, so that its lists
    // have these names to offer. "Warm" is linked to a preset by the key read from the database.
    Controller().AddCharacteristics({"Warm"});
    Controller().linkPresetToCharacteristics(
        {"Warm"}, CliLines("SELECT key_id FROM Preset_Id WHERE name = 'Warm Lead'")[0], true);
    Controller().AddOrRenamePlaylist("Live", 0, false);
    BrowserToolbarPreset* toolbar = BuildWithPanel();
    ASSERT_NE(toolbar, nullptr);
    auto* browser = Built<PresetBrowser>("Smart_preset_browser");
    ASSERT_NE(browser, nullptr);
    if (state.mPlaylist)
    {
        // Row 0 is the playlist "Live" added above. Selecting it is not enough: the panel's slot
        // has to run for the controller to enter playlist mode, which the assertion confirms.
        Built<PlaylistComponent>("Playlists Filter")->SelectPlaylist(0);
        CallSlot<void()>(*browser, "UpdateResultPlaylist");
        ASSERT_TRUE(Controller().IsPlaylistMode());
    }
    // In playlist mode the names are switched on after the playlist showed.
    Built<SmartFilledComponent>("Types Filter")->SetActiveNames(state.mTypes);
    if (!state.mList.empty())
        Built<SmartFilledComponent>(state.mList)->SetActiveNames({state.mListName});
    Built<SmartSearchBar>("searchbar")->SetTextValue(state.mSearch);
    // Applies the filters and the search to the results. It is left out for a playlist, whose
    // results come from the playlist itself.
    if (!state.mPlaylist)
        browser->Refresh(true);
    CallSlot<void()>(*toolbar, "ResultListChanged");
    EXPECT_EQ(Built<Button>("Toolbar_Preset_Type")->GetText(), state.mText) << state.mLabel;
}

// A shown playlist wins over everything and gives its name. Otherwise no filter gives "ALL TYPES",
// exactly one type with nothing else gives that type, and every other combination gives "FILTER".
// So "Lead" alone shows "Lead", while "Lead" with the search "Warm" shows "FILTER".
INSTANTIATE_TEST_SUITE_P(
    States, TypeButtonText,
    ::testing::Values(
        TypeTextCase{"Nothing", {}, "", "", "", false, "ALL TYPES"},
        TypeTextCase{"OneType", {"Lead"}, "", "", "", false, "Lead"},
        TypeTextCase{"TwoTypes", {"Lead", "Bass"}, "", "", "", false, "FILTER"},
        TypeTextCase{"OneTypeAndASearch", {"Lead"}, "Warm", "", "", false, "FILTER"},
        TypeTextCase{"ASearch", {}, "Warm", "", "", false, "FILTER"},
        TypeTextCase{"AUserPack", {}, "", "User Packs Filter", "Joe's Pads", false, "FILTER"},
        TypeTextCase{"OneTypeAndAFactoryPack", {"Lead"}, "", "Factory Packs Filter", "Basics", false, "FILTER"},
        TypeTextCase{"ACharacteristic", {}, "", "Characteristics Filter", "Warm", false, "FILTER"},
        TypeTextCase{"AnInstrument", {}, "", "Instruments Filter", "Corrix", false, "FILTER"},
        TypeTextCase{"APlaylist", {}, "", "", "", true, "Live"},
        TypeTextCase{
            "APlaylistOverTypesAndAPack", {"Lead", "Bass"}, "", "User Packs Filter", "Joe's Pads", true, "Live"}),
    [](const ::testing::TestParamInfo<TypeTextCase>& info) { return std::string(info.param.mLabel); });

// The menu is turned into one line of "id:text" entries with submenus in brackets, so order, ids
// and nesting can be checked as text.
TEST_F(BrowserToolbarTest, TheSettingsMenuOffersSaveExportsAndAbout)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    const std::string menu = DescribeMenu(ReadMenu(toolbar->BuildSettingsMenu()));
    EXPECT_EQ(menu.rfind("1:Save, 2:Save As..., 3:Import..., 4:Export Preset..., ", 0), 0u) << menu;
    // The submenu's own entry has id 0, which a JUCE menu also returns when nothing is chosen, so
    // it can't run an action. The banks count up from 101, one id for each user bank.
    EXPECT_NE(menu.find("0:Export Bank[101:Multis, 102:Joe's Pads]"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Audio Settings"), std::string::npos) << menu;
    EXPECT_NE(menu.find("6:About"), std::string::npos) << menu;
    // The entry appears only after this slot is called, and only in a menu built afterwards, as
    // the menu is put together anew on each call.
    CallSlot<void(int)>(*toolbar, "SetAudioSettingsEnabled", 1);
    EXPECT_NE(DescribeMenu(ReadMenu(toolbar->BuildSettingsMenu())).find("5:Audio Settings"), std::string::npos);
}

TEST_F(BrowserToolbarTest, SaveCarriesSoundDesignOnlyWhenFactorySavesAreAllowed)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Changed after the toolbar was built: the label depends on the manager's answer at the time
    // the menu is built.
    mPresetManager.mCanSaveFactory = true;
    EXPECT_EQ(DescribeMenu(ReadMenu(toolbar->BuildSettingsMenu())).rfind("1:Save (SD), ", 0), 0u);
}

// A user preset needs no popup: the item takes the current data, stamps the version, saves to slot
// 0 and makes the written file the current one.
TEST_F(BrowserToolbarTest, APlainSaveOfAUserPresetGoesStraightToTheManager)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Narrows the results to one preset, so that index 0 is now "Joe's Pad" and no longer "Warm
    // Lead".
    FillResults({"Joe's Pad"});
    mPresetManager.GetCurrentPresetData().mId = Controller().GetResults()[0].mPreset;
    toolbar->RunSettingsItem(BrowserToolbarPreset::kSaveItem);
    ASSERT_EQ(mPresetManager.mSaves.size(), 1u);
    EXPECT_EQ(mPresetManager.mSaves[0].first.mId.mName, "Joe's Pad");
    // The id gets the present version of product 7 on saving, whatever version the stored preset
    // had.
    EXPECT_EQ(mPresetManager.mSaves[0].first.mId.mVersion, mPresetManager.GetProductVersionString(7));
    // The second part of a recorded save is the slot, and 0 means the preset as a whole.
    EXPECT_EQ(mPresetManager.mSaves[0].second, 0);
    EXPECT_FALSE(Controller().IsPlaylistMode());
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPresetPath, StoredPath("Joe's Pad"));
}

TEST_F(BrowserToolbarTest, AFactoryPresetIsSavedThroughThePopup)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Index 0 is "Warm Lead", a factory preset. With factory saves not allowed, the same menu item
    // must leave the manager alone and log a notice.
    mPresetManager.GetCurrentPresetData().mId = Controller().GetResults()[0].mPreset;
    toolbar->RunSettingsItem(BrowserToolbarPreset::kSaveItem);
    EXPECT_TRUE(mPresetManager.mSaves.empty());
    EXPECT_EQ(Messages("preset", "notice").back(), "can t save factory preset, use save as instead");
}

// Saving one slot of a multi takes two steps: the slot call remembers the slot, and the identity
// confirmed later is written into that slot of the current preset.
TEST_F(BrowserToolbarTest, TheConfirmedIdentityReplacesTheSlotsPreset)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    PresetData& current = mPresetManager.GetCurrentPresetData();
    current.mId = Controller().GetResults()[3].mPreset;
    // Gives the multi "Duo" two slot presets, "Warm Lead" and "Deep Bass", so that a change in the
    // wrong slot would be noticed.
    current.mSlotPresets = {Controller().GetResults()[0].mPreset, Controller().GetResults()[1].mPreset};
    // Slots count from 1 here, so slot 2 is entry 1 of mSlotPresets.
    CallSlot<void(int)>(*toolbar, "SaveSlot", 2);
    PresetDataId renamed = Controller().GetResults()[1].mPreset;
    renamed.mName = "Deeper Bass";
    // Called directly in place of the popup's confirmation. The slot remembered by the call above
    // decides what the identity replaces.
    toolbar->OnPresetConfirmed(renamed);
    ASSERT_EQ(mPresetManager.mSaves.size(), 1u);
    const PresetData& saved = mPresetManager.mSaves[0].first;
    EXPECT_EQ(mPresetManager.mSaves[0].second, 2);
    // The multi keeps its own name; only its second entry takes the confirmed one.
    EXPECT_EQ(saved.mId.mName, "Duo");
    ASSERT_EQ(saved.mSlotPresets.size(), 2u);
    EXPECT_EQ(saved.mSlotPresets[0].mName, "Warm Lead");
    EXPECT_EQ(saved.mSlotPresets[1].mName, "Deeper Bass");
}

TEST_F(BrowserToolbarTest, AFailedSaveIsLoggedAndChangesNothing)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // The manager still records the request but reports failure, so the test can tell a failed
    // save from one that was not tried.
    mPresetManager.mSaveAnswer = false;
    // Index 2 is the user preset "Joe's Pad". A factory preset would be turned away before the
    // manager is asked.
    mPresetManager.GetCurrentPresetData().mId = Controller().GetResults()[2].mPreset;
    // A copy taken before the save, because the database's own member would change along with a
    // wrong update.
    const PresetDataId before = Controller().GetPresetDatabase().mCurrentPreset;
    toolbar->RunSettingsItem(BrowserToolbarPreset::kSaveItem);
    ASSERT_EQ(mPresetManager.mSaves.size(), 1u);
    EXPECT_EQ(Messages("preset", "error").back().rfind("could not save preset ... ", 0), 0u);
    EXPECT_EQ(Controller().GetPresetDatabase().mCurrentPreset, before);
}

TEST_F(BrowserToolbarTest, TheSettingsButtonRunsTheChosenItem)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    int abouts = 0;
    const auto about = ConnectSignal<void()>(*toolbar, "OpenAbout", [&abouts] { ++abouts; });
    // Stands in for the user and picks About as soon as a menu opens. It has to be in place before
    // the click, which opens the menu.
    ScopedMenuAnswer answer(BrowserToolbarPreset::kAboutItem);
    Button* settings = Built<Button>("Toolbar_Settings_Button");
    toolbar->onSmartComponentClicked(settings, MouseAt(*settings, 1.0f, 1.0f));
    // One click must open one menu, attached to the settings button, and the chosen id must run
    // its action once.
    ASSERT_EQ(answer.mShown.size(), 1u);
    EXPECT_EQ(answer.mShown[0].mTarget, Built<Button>("Toolbar_Settings_Button"));
    EXPECT_EQ(abouts, 1);
}

TEST(ExportDate, IsTheLocalTimeInMinutes)
{
    const char* saved = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer hold it after setenv. The
    // pointer itself is kept to tell an unset variable from an empty one when restoring.
    const std::string savedZone = saved != nullptr ? saved : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take over the changed zone. The same call is needed again after the old
    // value is back, or later tests would run in UTC.
    tzset();
    // 1700000000 is 14 November 2023, 22:13:20 in UTC. The seconds are dropped and an "h" stands
    // between hours and minutes.
    EXPECT_EQ(FormatExportDate(1700000000), "20231114_22h13");
    if (saved != nullptr)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(BrowserToolbarTest, ExportNamesCarryTheInstrumentThePresetOrBankAndTheDate)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    mPresetManager.GetCurrentPresetData().mId = Controller().GetResults()[0].mPreset;
    // A fixed time keeps the names repeatable. The expected date goes through FormatExportDate as
    // well, so the result does not depend on the time zone of the machine.
    const std::time_t now = 1700000000;
    EXPECT_EQ(toolbar->ProposedPresetExportName(now), "Corrix_Preset_Warm Lead_" + FormatExportDate(now));
    EXPECT_EQ(toolbar->ProposedBankExportName("Joe's Pads", now), "Corrix_Bank_Joe's Pads_" + FormatExportDate(now));
}

// Goes the whole way round: exports a bank, has two independent tools read the archive, and
// imports the same file again.
TEST_F(BrowserToolbarTest, AnExportedBankIsAZipThatImportsBack)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    const std::string pack = (mTemp / "bank.qpr");
    {
        // Answers the file dialog with the given path and records what was asked. The block limits
        // it to this one action, and the import below gets an answer of its own.
        ScopedFileChooserAnswer chooser(pack);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kFirstExportBankItem);
        ASSERT_EQ(chooser.mRequests.size(), 1u);
        EXPECT_EQ(chooser.mRequests[0].mTitle, "Export Bank User/Multis");
        EXPECT_EQ(chooser.mRequests[0].mPatterns, "*.qpr");
    }
    ASSERT_TRUE(juce::File(pack).existsAsFile());
    // Lets unzip check the stored checksums without extracting anything; an exit code of 0 means
    // that it found no error.
    EXPECT_EQ(std::system(("unzip -tq '" + pack + "' > /dev/null").c_str()), 0);
    // Python's reader repeats the check and also demands at least one entry, as an archive without
    // entries could otherwise pass.
    EXPECT_EQ(std::system(("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                           "sys.exit(0 if z.testzip() is None and len(z.namelist()) > 0 else 1)\" '" +
                           pack + "'")
                              .c_str()),
              0);
    const std::string before = mTree.Cli("SELECT COUNT(*) FROM Preset_Id;");
    // Forgets the calls made so far, so that the first one recorded below belongs to the import.
    mPanel->mCalls.clear();
    {
        ScopedFileChooserAnswer chooser(pack);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kImportItem);
    }
    // The bank's presets are still in the database, so a changed count shows that the import added
    // rows and did not skip presets it already had.
    EXPECT_NE(mTree.Cli("SELECT COUNT(*) FROM Preset_Id;"), before);
    ASSERT_FALSE(mPanel->mCalls.empty());
    EXPECT_EQ(mPanel->mCalls[0], "update search");
}

TEST_F(BrowserToolbarTest, AHostilePackWritesNothingOutsideThePresetsRoot)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    const std::string pack = (mTemp / "bank.qpr");
    {
        ScopedFileChooserAnswer chooser(pack);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kFirstExportBankItem);
    }
    // The same presets under entry names that climb out of any folder.
    const std::string hostile = (mTemp / "hostile.qpr");
    // Copies the contents unchanged and renames the entries to "../../evil0", "../../evil1" and so
    // on. The presets stay valid, so only the entry names can make a difference.
    ASSERT_EQ(std::system(("python3 -c \"import zipfile,sys\n"
                           "src=zipfile.ZipFile(sys.argv[1]); dst=zipfile.ZipFile(sys.argv[2], 'w')\n"
                           "for i, n in enumerate(src.namelist()): dst.writestr('../../evil%d' % i, src.read(n))\n"
                           "dst.close()\" '" +
                           pack + "' '" + hostile + "'")
                              .c_str()),
              0);
    {
        ScopedFileChooserAnswer chooser(hostile);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kImportItem);
    }
    // Two steps up from the presets root lead to its grandparent, so both folders above it are
    // searched, and the parent of the temporary folder too. Each is searched at its top level
    // only.
    for (const std::string& folder :
         {mTree.PresetsRoot() + "/..", mTree.PresetsRoot() + "/../..", std::string(mTemp / "..")})
        for (const auto& entry : boost::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
}

// A pack of one preset whose own bank or name climbs out of its folder; the
// pack's bank is the first preset's.
struct HostileIdentity
{
    // mPack and mName go into the preset's own identity, not into the archive's entry name.
    const char* mLabel;
    std::string mPack;
    std::string mName;
};

void PrintTo(const HostileIdentity& identity, std::ostream* out)
{
    *out << identity.mLabel;
}

class HostileIdentityImport : public BrowserToolbarTest, public ::testing::WithParamInterface<HostileIdentity>
{
protected:
    // Writes an archive with a single preset under the given entry name. The entry name and the
    // identity inside are set separately, so a test can keep the first harmless while the second
    // climbs.
    std::string WritePack(const std::string& entry)
    {
        PresetData preset;
        preset.mId = Quindel::Testing::PresetTree::MakeId(7, GetParam().mPack, GetParam().mName, false, "Ana");
        preset.mId.mType = "Lead";
        std::stringstream text;
        WritePresetArchive(text, preset);
        zip::ZipFile archive;
        EXPECT_TRUE(archive.AddFile(entry, text));
        const std::string path = mTemp / "hostile.qpr";
        std::ofstream stream(path, std::ios::binary);
        zip::ZipFile::Save(stream, archive);
        // The output stream is closed when the function returns, so the caller finds the file
        // complete.
        return path;
    }
};

TEST_P(HostileIdentityImport, WritesNothingOutsideItsFolderAndLogs)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    // An ordinary entry name, so nothing but the identity inside the preset can lead out of the
    // folder.
    const std::string pack = WritePack("Joe's Pads/Joe's Pad");
    // The presets root's parent holds the root, the resources and the library.
    const std::string parent = boost::filesystem::path(mTree.PresetsRoot()).parent_path().string();
    // The program's connection leaves the journal file in place: it reads first.
    const std::string rows = mTree.Cli(".dump");
    // Taken after the pack was written and the database read, so the import is the only action
    // between this picture of the folder and the second one.
    const std::string before = FolderDump(parent);
    {
        ScopedFileChooserAnswer chooser(pack);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kImportItem);
    }
    // Files and database rows must both be unchanged: a refused preset may leave neither a file
    // nor a row.
    EXPECT_EQ(FolderDump(parent), before);
    EXPECT_EQ(mTree.Cli(".dump"), rows);
    // Looks one level above the dumped folder, where a longer climb would end up and the
    // comparison could not see it.
    for (const auto& entry : boost::filesystem::directory_iterator(parent + "/.."))
        EXPECT_EQ(entry.path().filename().string().find("quindel-escape"), std::string::npos) << entry.path();
    const std::vector<std::string> errors = Messages("preset", "error");
    // Other errors may be logged too, so one line with this beginning is enough.
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& line)
                           { return line.rfind("Import : could not save to file ", 0) == 0; }),
              errors.end())
        << GetParam().mLabel;
}

// In most cases the bank or the name holds the word that the folder search looks for;
// "NameTwoDots" relies on the comparisons alone. The case with a zero byte needs its explicit
// length, 2 + 1 + 7 + 14 = 24, because a string made from the bare literal would end after "ok".
INSTANTIATE_TEST_SUITE_P(Identities, HostileIdentityImport,
                         ::testing::Values(HostileIdentity{"BankUpOne", "../x", "quindel-escape"},
                                           HostileIdentity{"BankUpToTheParent", "../../../quindel-escape", "a"},
                                           HostileIdentity{"BankUpBeyond", "../../../../quindel-escape", "a"},
                                           HostileIdentity{"BankTwoDots", "..", "quindel-escape"},
                                           HostileIdentity{"BankOneDot", ".", "quindel-escape"},
                                           HostileIdentity{"BankAbsolute", "/tmp/quindel-escape", "a"},
                                           HostileIdentity{"BankBackslashes", "..\\..\\quindel-escape", "a"},
                                           HostileIdentity{"BankWithNul", std::string("ok\0/../../quindel-escape", 24),
                                                           "a"},
                                           HostileIdentity{"NameUpBeyond", "Fine", "../../../../../quindel-escape"},
                                           HostileIdentity{"NameTwoDots", "Fine", ".."},
                                           HostileIdentity{"NameAbsolute", "Fine", "/tmp/quindel-escape"}),
                         [](const ::testing::TestParamInfo<HostileIdentity>& info)
                         { return std::string(info.param.mLabel); });

TEST_F(BrowserToolbarTest, ABrokenPackLogsAndChangesNothing)
{
    BrowserToolbarPreset* toolbar = BuildToolbar();
    ASSERT_NE(toolbar, nullptr);
    const std::string pack = (mTemp / "bank.qpr");
    {
        ScopedFileChooserAnswer chooser(pack);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kFirstExportBankItem);
    }
    const std::string bytes = Quindel::Testing::ReadFile(pack);
    const std::string truncated = (mTemp / "truncated.qpr");
    // A ZIP archive keeps its directory at the end, so cutting the file in half removes the list
    // of entries while the beginning still looks like an archive.
    Quindel::Testing::WriteFile(truncated, bytes.substr(0, bytes.size() / 2));
    const std::string counts = TableCounts();
    // The joined file paths show a changed or replaced row even when the number of rows stays the
    // same.
    const std::string hash = mTree.Cli("SELECT GROUP_CONCAT(file_path) FROM Preset_Id;");
    {
        ScopedFileChooserAnswer chooser(truncated);
        toolbar->RunSettingsItem(BrowserToolbarPreset::kImportItem);
    }
    EXPECT_EQ(TableCounts(), counts);
    EXPECT_EQ(mTree.Cli("SELECT GROUP_CONCAT(file_path) FROM Preset_Id;"), hash);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
