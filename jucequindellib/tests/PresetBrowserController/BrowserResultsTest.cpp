/*
 * Drives the preset browser's controller and checks the result rows it holds, the preset or filter
 * item it treats as current, and the calls it makes to an attached panel. The fixture joins the
 * library, lists and controller with a panel that keeps its calls as short texts in mCalls. A test
 * acts on the controller, then compares rows, indexes and the exact sequence of texts, clearing
 * mCalls where the next comparison must cover one step only. The callback that turns a database
 * row into a result is tested apart, with hand-made rows and no controller.
 */
#include "BrowserLists.h"

#include "PresetBrowser/RowReaders.h"
#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Names = std::vector<std::string>;

class BrowserResults : public testing::Test, public BrowserLists
{
protected:
    // n counts the library's presets from zero and is neither a database key nor a row in the
    // results; a key is looked up by path with mLibrary.Key.
    const PresetLibrary::Entry& Preset(std::size_t n) const { return mLibrary.mPresets[n]; }

    RecordingPanel mPanel;
};
} // namespace

TEST_F(BrowserResults, APlaylistListsEveryPlaceInOrderWithEmptyOnes)
{
    mController.AddOrRenamePlaylist("Live", 0, false);
    mController.AddOrRenamePlaylist("Other", 1, false);
    // Place 5 is filled before place 2, and playlist 1 gets an entry at place 0. The rows must
    // follow the place and not the order of these calls, and place 0 of playlist 0 must stay
    // empty.
    mController.SetPlaylistEntry(Preset(3).mPath, 0, 5);
    mController.SetPlaylistEntry(Preset(30).mPath, 0, 2);
    mController.SetPlaylistEntry(Preset(7).mPath, 1, 0);
    mController.AttachBrowser(&mPanel);
    mController.ShowPlaylist(0);

    const std::vector<PresetResult>& results = mController.GetResults();
    ASSERT_EQ(static_cast<std::size_t>(kPlaylistPlaces), results.size());
    for (std::size_t place = 0; place < results.size(); ++place)
    {
        const std::string expected = place == 2 ? Preset(30).mPath : place == 5 ? Preset(3).mPath : "";
        EXPECT_EQ(expected, results[place].mFilePath) << place;
        if (expected.empty())
        {
            EXPECT_EQ(PresetResult().mPreset.mName, results[place].mPreset.mName);
            EXPECT_EQ(0, results[place].mPreset.mInstrumentId);
        }
    }
    EXPECT_EQ(Preset(3).mId.mName, results[5].mPreset.mName);
    EXPECT_EQ(Preset(3).mId.mPack, results[5].mPreset.mPack);
    EXPECT_EQ(Preset(3).mId.mType, results[5].mPreset.mType);
    EXPECT_EQ(Preset(3).mId.mInstrumentId, results[5].mPreset.mInstrumentId);
    EXPECT_EQ(mLibrary.Key(Preset(3).mPath), std::to_string(results[5].mKey));
    EXPECT_EQ(0, mPlaylists.mSelected);
    EXPECT_EQ(0, mController.GetLastSearch().mPlaylist);
    EXPECT_EQ((Names{"update"}), mPanel.mCalls);
}

TEST_F(BrowserResults, SelectingAPlaylistEntryMakesItCurrentAndTellsThePanel)
{
    mController.AddOrRenamePlaylist("Live", 2, false);
    mController.SetPlaylistEntry(Preset(12).mPath, 2, 1);
    mController.AttachBrowser(&mPanel);
    mController.SelectPlaylist(2);
    EXPECT_TRUE(mController.IsPlaylistMode());
    EXPECT_EQ(2, mPlaylists.mSelected);
    EXPECT_EQ((Names{"update with search", "update"}), mPanel.mCalls);

    mPanel.mCalls.clear();
    mController.SelectPlaylistEntry(1);
    EXPECT_EQ(Preset(12).mPath, mController.GetPresetDatabase().mCurrentPresetPath);
    EXPECT_EQ(1, mController.GetPresetDatabase().mCurrentIndex);
    EXPECT_EQ(1, mPlaylists.mEntry);
    // Place 1 holds a preset, so a select follows the two updates. The place past the end below
    // gives the same two updates and no select.
    EXPECT_EQ((Names{"update", "update", "select 1"}), mPanel.mCalls);

    // An empty place is no preset; a place past the playlist selects nothing.
    mController.SelectPlaylistEntry(0);
    EXPECT_EQ(Preset(12).mPath, mController.GetPresetDatabase().mCurrentPresetPath);
    mPanel.mCalls.clear();
    mController.SelectPlaylistEntry(kPlaylistPlaces);
    EXPECT_EQ((Names{"update", "update"}), mPanel.mCalls);

    // Refreshing in playlist mode shows the playlist again.
    mController.RefreshResults();
    EXPECT_EQ(static_cast<std::size_t>(kPlaylistPlaces), mController.GetResults().size());
    mController.SetPlaylistMode(false);
    mController.RefreshResults();
    EXPECT_EQ(40u, mController.GetResults().size());
}

TEST_F(BrowserResults, SetCurrentResultTakesOnlyPresetsWithAnInstrumentAndAPath)
{
    std::vector<PresetResult>& results = mController.GetPresetDatabase().mResults;
    results.clear();
    EXPECT_NO_THROW(mController.SetCurrentResult(3));
    Search();
    mController.SetCurrentResult(3);
    EXPECT_EQ(results[3].mFilePath, mController.GetPresetDatabase().mCurrentPresetPath);
    EXPECT_EQ(3, mController.GetPresetDatabase().mCurrentIndex);
    EXPECT_EQ(-1, mController.GetPresetDatabase().mPendingIndex);
    // The search gives 40 rows, so 40 is the first index past the end. The text is compared too,
    // so a plain vector::at, whose message is up to the standard library, could not be relied on
    // here.
    try
    {
        mController.SetCurrentResult(40);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ("invalid vector<T> subscript", error.what());
    }
    EXPECT_THROW(mController.SetCurrentResult(-1), std::out_of_range);
    // SelectResultIfValid ignores the indexes that SetCurrentResult throws for. Rows 4 and 5 each
    // lose one thing, the instrument id or the path, so either loss alone is enough to be refused.
    // Row 6 is intact and is taken, which shows that the method does select.
    mController.SelectResultIfValid(40);
    mController.SelectResultIfValid(-2);
    results[4].mPreset.mInstrumentId = 0;
    mController.SelectResultIfValid(4);
    results[5].mFilePath.clear();
    mController.SelectResultIfValid(5);
    EXPECT_EQ(3, mController.GetPresetDatabase().mCurrentIndex);
    mController.SelectResultIfValid(6);
    EXPECT_EQ(6, mController.GetPresetDatabase().mCurrentIndex);
}

TEST_F(BrowserResults, TheInstrumentsFilterShowsOnlyWithAChoice)
{
    EXPECT_TRUE(mInstruments.isVisible());
    EXPECT_THROW(mController.SetInstrumentsFilter(nullptr, nullptr), std::runtime_error);

    CoutCapture quiet;
    PresetBrowserController single(mLibrary.mTree.DatabasePath(), {"Corrix"}, "Corrix", false, false);
    SmartFilledComponent instruments("Instruments Filter", ListAttribute("Instruments", "instrument_key"), &single);
    juce::Component label;
    // JUCE components start out hidden, so both are shown first; otherwise the two checks at the
    // end would pass even if SetInstrumentsFilter did nothing.
    label.setVisible(true);
    instruments.setVisible(true);
    single.SetInstrumentsFilter(&instruments, &label);
    EXPECT_FALSE(instruments.isVisible());
    EXPECT_FALSE(label.isVisible());
}

TEST_F(BrowserResults, TheCurrentPresetsInstrumentBecomesTheActiveOne)
{
    Search();
    EXPECT_FALSE(mController.SelectInstrumentOfCurrentPreset(true));
    // The rows are in the order of the search, so the preset's row is looked up by its id; 36 is
    // only its place in the library.
    mController.SetCurrentResult(static_cast<std::int32_t>(mController.FindResultIndex(Preset(36).mId, -1)));
    EXPECT_TRUE(mController.SelectInstrumentOfCurrentPreset(true));
    EXPECT_EQ((Names{"Varn"}), mInstruments.GetActiveNames());
    EXPECT_EQ(15u, mController.GetResults().size());
    // With the instrument already active the call returns false. After the call with false the
    // selection is empty and all 40 rows are back, so a return of false does not mean that nothing
    // changed.
    EXPECT_FALSE(mController.SelectInstrumentOfCurrentPreset(true));
    EXPECT_FALSE(mController.SelectInstrumentOfCurrentPreset(false));
    EXPECT_TRUE(mInstruments.GetActiveNames().empty());
    EXPECT_EQ(40u, mController.GetResults().size());
}

TEST_F(BrowserResults, TheKeyboardTogglesTheHoveredItemOfTheFirstListThatHasOne)
{
    Search();
    EXPECT_FALSE(mController.ToggleFilterItem().has_value());
    const Names types = ItemNames(mTypes);
    ASSERT_EQ(4u, types.size());
    mFactoryPacks.SetHighlightedIndex(0);
    mTypes.SetHighlightedIndex(2);
    const auto toggled = mController.ToggleFilterItem();
    ASSERT_TRUE(toggled.has_value());
    EXPECT_EQ(types[2], toggled->mName);
    EXPECT_EQ("Types", toggled->mLabel);
    EXPECT_TRUE(toggled->mActive);
    EXPECT_EQ(10u, mController.GetResults().size());
    EXPECT_FALSE(mController.ToggleFilterItem()->mActive);
    EXPECT_EQ(40u, mController.GetResults().size());

    // With a panel the panel searches.
    mController.AttachBrowser(&mPanel);
    mController.ToggleFilterItem();
    EXPECT_EQ((Names{"update with search"}), mPanel.mCalls);
}

TEST_F(BrowserResults, TheHoverMovesOverAllFilterListsInOrder)
{
    const std::int32_t types = static_cast<std::int32_t>(mTypes.GetItemCount());
    const std::int32_t factory = static_cast<std::int32_t>(mFactoryPacks.GetItemCount());
    const std::int32_t user = static_cast<std::int32_t>(mUserPacks.GetItemCount());
    const std::int32_t characteristics = static_cast<std::int32_t>(mCharacteristics.GetItemCount());
    const std::int32_t instruments = static_cast<std::int32_t>(mInstruments.GetItemCount());
    EXPECT_EQ(5 + types + factory, PresetBrowserController::CountFilterItems({&mTypes, nullptr, &mFactoryPacks}, 5));
    EXPECT_EQ(0, PresetBrowserController::CountFilterItems({}, 0));
    const std::int32_t total = types + factory + user + characteristics + instruments;

    Search();
    EXPECT_EQ(-1, mController.SelectedFilterItemIndex());
    // Nothing hovered: the walk starts at the first item.
    mController.SelectFilterItemByOffset(7);
    EXPECT_EQ(0, mController.SelectedFilterItemIndex());
    EXPECT_EQ(0, mTypes.GetHighlightedIndex());
    // The index runs through the lists as if they were one. With 4 types, moving 5 on from index 0
    // gives index 5, and 5 - 4 = 1 is the second factory pack. The list left behind must drop its
    // hover, or it would still be found first.
    mController.SelectFilterItemByOffset(types + 1);
    EXPECT_EQ(types + 1, mController.SelectedFilterItemIndex());
    EXPECT_EQ(1, mFactoryPacks.GetHighlightedIndex());
    EXPECT_EQ(-1, mTypes.GetHighlightedIndex());
    mController.SelectFilterItemByOffset(-2);
    EXPECT_EQ(types - 1, mController.SelectedFilterItemIndex());
    EXPECT_EQ(types - 1, mTypes.GetHighlightedIndex());
    EXPECT_EQ(-1, mFactoryPacks.GetHighlightedIndex());
    // Past the last item it wraps around.
    mController.SelectFilterItemByOffset(total - types + 2);
    // The walk stood at types - 1, so the sum is types - 1 + total - types + 2 = total + 1, which
    // wraps around to index 1.
    EXPECT_EQ(1, mController.SelectedFilterItemIndex());
}

TEST(PresetResultRows, OnlyRowsOfFifteenColumnsBecomeResults)
{
    std::vector<PresetResult> results;
    const char* row[] = {"4",   "Glass",  "Pad", "Basics", "4", "/p/Glass", "Ana", "Basics",
                         "Pad", "Corrix", "4",   "7",      "1", "0",        "1",   "extra"};
    // The callback has the shape sqlite3_exec calls, where a nonzero return stops the query. A row
    // of the wrong width is therefore skipped with 0, and the rows after it can still be read.
    for (const int columns : {14, 16, 0})
        EXPECT_EQ(0, PresetResultRowCallback(&results, columns, const_cast<char**>(row), nullptr));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(0, PresetResultRowCallback(&results, 15, const_cast<char**>(row), nullptr));
    // SQLite hands over a null pointer for a NULL column. Such a row still becomes a result, with
    // empty texts and zeros.
    char* empty[15] = {};
    EXPECT_EQ(0, PresetResultRowCallback(&results, 15, empty, nullptr));
    ASSERT_EQ(2u, results.size());
    const PresetResult& glass = results[0];
    EXPECT_EQ("Glass", glass.mPreset.mName);
    EXPECT_EQ("Pad", glass.mPreset.mType);
    EXPECT_EQ("Basics", glass.mPreset.mPack);
    EXPECT_EQ("Ana", glass.mPreset.mSoundDesigner);
    EXPECT_EQ(7, glass.mPreset.mInstrumentId);
    EXPECT_TRUE(glass.mPreset.mIsFavourite);
    EXPECT_FALSE(glass.mPreset.mIsFactory);
    EXPECT_EQ(1, glass.mPreset.mMode);
    EXPECT_EQ(4, glass.mKey);
    EXPECT_EQ("/p/Glass", glass.mFilePath);
    const PresetResult& place = results[1];
    EXPECT_EQ("", place.mPreset.mName);
    EXPECT_EQ("", place.mPreset.mType);
    EXPECT_EQ(0, place.mPreset.mInstrumentId);
    EXPECT_EQ(0, place.mKey);
    EXPECT_EQ("", place.mFilePath);
}

TEST_F(BrowserResults, TheTimersTellThePanel)
{
    mController.AttachBrowser(&mPanel);
    mController.SetPendingSelection(4);
    mController.timerCallback(PresetBrowserController::kSelectionTimer);
    // The first tick uses up the pending selection, so the second has nothing to select and only
    // one call is recorded.
    mController.timerCallback(PresetBrowserController::kSelectionTimer);
    EXPECT_EQ((Names{"select 4"}), mPanel.mCalls);
    EXPECT_EQ(4, mController.GetPresetDatabase().mCurrentIndex);

    // The update at start left its changed rows to be shown.
    mPanel.mCalls.clear();
    mController.timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ((Names{"update with search"}), mPanel.mCalls);
    mController.timerCallback(PresetBrowserController::kUpdateTimer);
    // Another process counted a change: the lists and the panel follow.
    mPanel.mCalls.clear();
    // Writes the counter directly, without the controller. One of the two ticks tells the panel of
    // the new value; the other finds nothing new and stays quiet.
    mLibrary.mTree.WriteStatus("UpdateCounter", "3", 0);
    mController.timerCallback(PresetBrowserController::kUpdateTimer);
    mController.timerCallback(PresetBrowserController::kUpdateTimer);
    EXPECT_EQ((Names{"update with search"}), mPanel.mCalls);
}
