/*
 * Searches the preset index and keeps the browser's filter lists in step with what was found.
 * filterPresetList stores its arguments in mLastSearch, turns text and filters into SQL
 * conditions, refills mResults and lets UpdateMatchMarks tell the visible lists which names still
 * lead to results. ShowPlaylist fills the same mResults with the rows of one playlist, and
 * mPlaylistMode decides which of the two RefreshResults repeats. Selections are indexes into
 * mResults, so they hold only until the next search or playlist. The lists, the browser and the
 * studio view are plain pointers that may be null, and DetachBrowser must clear them before their
 * owner goes away.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Log/CTiming.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/FilterNavigation.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/IResultsPanel.h"
#include "PresetBrowser/PresetListQueries.h"

#include <set>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A preset must carry every one of the count active characteristics: the
// characteristics' join gives one row per carried one.
std::string CharacteristicsGroup(std::size_t count)
{
    // With two active characteristics, a preset carrying just one of them gives one row, fails the
    // test for 2 and drops out. With none active no grouping is wanted, since HAVING COUNT = 0
    // would match nothing.
    return count == 0 ? std::string() : " GROUP BY pi.key_id  HAVING COUNT(pi.key_id) = " + std::to_string(count) + " ";
}

// The base is copied, so that one base can serve several conditions that leave out different
// parts. The order is fixed by SQL: joins, then the WHERE conditions, then the grouping.
std::string Condition(const std::string& base, std::initializer_list<std::string> parts, const std::string& group)
{
    std::string condition = base;
    AppendWhereConditions(condition, parts);
    return kSearchJoins + condition + group;
}

std::vector<std::string> QueryItems(Database& database, const SmartFilledComponent& list, const std::string& condition,
                                    const char* alias)
{
    std::vector<std::string> names;
    database.QueryList(list.GetItemsQuery(condition, alias), names);
    return names;
}

// Whether the rows just found answer the list's own query: its part of the
// search is empty (so its statement is the search's), and its filter, if any,
// is one the rows carry.
bool ResultsAnswer(const SmartFilledComponent& list, const std::string& ownPart, bool packs)
{
    const SmartFilledComponentAttribute& attribute = list.GetAttribute();
    if (!ownPart.empty())
        return false;
    // A list without a filter takes its names from any row, so the rows found are enough.
    if (attribute.mFilterColumn.empty())
        return true;
    // A row tells whether its preset is a factory one, which settles a pack list's factory filter.
    // NamesOfResults treats every value other than "1" as not factory, so values besides "0" and
    // "1" have to go to the database.
    return packs && attribute.mFilterColumn == "factory" &&
           (attribute.mFilterValue == "0" || attribute.mFilterValue == "1");
}

// The names of one column over the rows just found, as the list's query
// would return them (each once).
std::vector<std::string> NamesOfResults(const SmartFilledComponent& list, const std::vector<PresetResult>& results,
                                        const std::string& (*column)(const PresetResult&))
{
    // Relies on ResultsAnswer having agreed first: a filter that gets this far can only be the
    // factory one. A value of "0" makes factory false and keeps the names of user presets, "1"
    // keeps those of factory presets.
    const SmartFilledComponentAttribute& attribute = list.GetAttribute();
    const bool filtered = !attribute.mFilterColumn.empty();
    const bool factory = attribute.mFilterValue == "1";
    // Few names over many rows: a set keeps each once without sorting them all.
    std::set<std::string> names;
    for (const PresetResult& result : results)
        if (!filtered || result.mPreset.mIsFactory == factory)
            names.insert(column(result));
    return std::vector<std::string>(names.begin(), names.end());
}

// Besides reading the pack, this function's address serves UpdateMatchMarks as the sign that a
// list is a pack list.
const std::string& PackOf(const PresetResult& result)
{
    return result.mPreset.mPack;
}
const std::string& TypeOf(const PresetResult& result)
{
    return result.mPreset.mType;
}
} // namespace

// Replaces all five pointers at once without taking ownership. Null is allowed for each of them,
// and DetachBrowser passes five nulls to let go of the lists.
void PresetBrowserController::AttachFilterLists(SmartFilledComponent* factoryPacks, SmartFilledComponent* userPacks,
                                                SmartFilledComponent* types, SmartFilledComponent* characteristics,
                                                SmartFilledComponent* playlists)
{
    mFactoryPacks = factoryPacks;
    mUserPacks = userPacks;
    mTypes = types;
    mCharacteristics = characteristics;
    mPlaylists = playlists;
}

// Lets go only of the browser that is attached now. If a newer one has already taken over, a late
// call from the old one must not clear the pointers that belong to the new one.
void PresetBrowserController::DetachBrowser(const IResultsPanel* browser)
{
    if (browser == nullptr || browser != mBrowser)
        return;
    mBrowser = nullptr;
    AttachFilterLists(nullptr, nullptr, nullptr, nullptr, nullptr);
    mInstruments = nullptr;
    mStudioView = nullptr;
    mComponentsAttached = false;
}

// The filter is mandatory and a null one throws before anything is stored, while the label may be
// missing.
void PresetBrowserController::SetInstrumentsFilter(SmartFilledComponent* filter, juce::Component* label)
{
    if (filter == nullptr)
        throw std::runtime_error("Failed to load mandatory instrument filter");
    mInstruments = filter;
    // With one instrument there is nothing to choose.
    const bool visible = mPresetDatabase.GetInstrumentKeys().size() != 1;
    filter->setVisible(visible);
    if (label != nullptr)
        label->setVisible(visible);
}

// The playlists and instruments lists are left out of the test, so code that relies on a true
// result must still check those two for null.
bool PresetBrowserController::AreSearchListsAttached() const
{
    return mCharacteristics != nullptr && mTypes != nullptr && mFactoryPacks != nullptr && mUserPacks != nullptr;
}

void PresetBrowserController::filterPresetList(const std::string& text, bool favouritesOnly, std::int32_t primaryColumn,
                                               bool primaryDescending, std::int32_t secondaryColumn,
                                               bool secondaryDescending)
{
    // Stored before the query runs, so that RepeatLastSearch can run the same search again when
    // filters or the index change.
    mLastSearch = {text, favouritesOnly, primaryColumn, primaryDescending, secondaryColumn, secondaryDescending, 0};
    const CTiming timing("Time to filterPresetList", true);
    // Without the search lists there are no active characteristics to read, so the count is 0 and
    // the search goes ungrouped.
    const bool filtered = AreSearchListsAttached();
    std::string base;
    const SearchConditions parts = BuildSearchCondition(text, favouritesOnly, base, !filtered);
    const std::string group = CharacteristicsGroup(filtered ? mCharacteristics->GetActiveNames().size() : 0);

    mPresetDatabase.mResults.clear();
    // A pending index points into the rows just cleared. Left in place, the selection timer would
    // apply it to whatever row now stands at that position.
    mPresetDatabase.mPendingIndex = -1;
    mPresetDatabase.GetDatabase().execute(
        "SELECT DISTINCT(pi.key_id)," + kResultColumns + " FROM Preset_Id pi " +
            Condition(base, {parts.mPacks, parts.mTypes, parts.mInstruments, parts.mSearch}, group) +
            BuildOrderClause(primaryColumn, primaryDescending, secondaryColumn, secondaryDescending),
        PresetResultRowCallback, &mPresetDatabase.mResults);
    // Comes after the query, because the marks of several lists are read from the rows it has just
    // put into mResults.
    UpdateMatchMarks(parts, base, group);
}

// Must directly follow a search made with the same parts, base and group, since mResults is taken
// as the answer to exactly these conditions.
void PresetBrowserController::UpdateMatchMarks(const SearchConditions& parts, const std::string& base,
                                               const std::string& group)
{
    // Each list hears which of its names lead to results under every other
    // list's part; the characteristics, whose part is the base itself, under
    // all of them. Every list keeps the grouping, so that its names are those
    // of presets carrying all active characteristics.
    Database& database = mPresetDatabase.GetDatabase();
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    // A list without a part of its own marks the names of the rows found;
    // only the others ask the database.
    const auto matching = [&](const SmartFilledComponent& list, const std::string& ownPart,
                              const std::string& condition, const char* alias,
                              const std::string& (*column)(const PresetResult&))
    {
        // The comparison with PackOf tells ResultsAnswer whether a row can settle the list's
        // factory filter.
        return ResultsAnswer(list, ownPart, column == &PackOf) ? NamesOfResults(list, results, column)
                                                               : QueryItems(database, list, condition, alias);
    };
    // The instruments' part also holds the instruments shown, so their list
    // always asks.
    std::vector<std::string> instruments;
    if (mInstruments != nullptr)
        instruments = QueryItems(database, *mInstruments,
                                 Condition(base, {parts.mPacks, parts.mTypes, parts.mSearch}, group), "i");
    // Without the search lists the instruments are the only list that can be told anything.
    if (!AreSearchListsAttached())
    {
        if (mInstruments != nullptr && mInstruments->isVisible())
            mInstruments->SetMatchingNames(instruments);
        return;
    }
    // The types' own part is left out of the condition. With it, choosing one type would leave
    // only that type marked, and the user could not see which other types would also give results.
    const std::vector<std::string> types = matching(
        *mTypes, parts.mTypes, Condition(base, {parts.mPacks, parts.mInstruments, parts.mSearch}, group), "t", &TypeOf);
    // The two pack lists share one part, so a pack chosen in either of them sends both to the
    // database.
    const std::string packCondition = Condition(base, {parts.mTypes, parts.mInstruments, parts.mSearch}, group);
    const std::vector<std::string> factoryPacks = matching(*mFactoryPacks, parts.mPacks, packCondition, "p", &PackOf);
    const std::vector<std::string> userPacks = matching(*mUserPacks, parts.mPacks, packCondition, "p", &PackOf);
    // The characteristics' condition is the search's own: their names are
    // those the rows found carry.
    std::vector<std::string> characteristics;
    // The rows found can supply the names only if the list is a FilterCharacteristicsHolder and
    // NamesOf succeeds. In every other case the condition of the search is asked once more.
    if (dynamic_cast<const FilterCharacteristicsHolder*>(mCharacteristics) == nullptr ||
        !mCharacteristicLinks.NamesOf(database, results, characteristics))
        characteristics =
            QueryItems(database, *mCharacteristics,
                       Condition(base, {parts.mPacks, parts.mTypes, parts.mInstruments, parts.mSearch}, group), "c");

    // Pairs each list with the address of its names, so that the vectors are not copied. They have
    // to outlive the loop below.
    const std::pair<SmartFilledComponent*, const std::vector<std::string>*> deliveries[] = {
        {mFactoryPacks, &factoryPacks},
        {mUserPacks, &userPacks},
        {mTypes, &types},
        {mInstruments, &instruments},
        {mCharacteristics, &characteristics}};
    // The instruments list may still be null here, because AreSearchListsAttached does not ask for
    // it. Hidden lists are passed over and keep the marks they had.
    for (const auto& [list, names] : deliveries)
        if (list != nullptr && list->isVisible())
            list->SetMatchingNames(*names);
}

void PresetBrowserController::RepeatLastSearch()
{
    // A copy is needed: filterPresetList takes the text by reference and assigns mLastSearch
    // first, so passing the member itself would hand it a text that is being overwritten.
    const LastSearch search = mLastSearch;
    filterPresetList(search.mText, search.mFavouritesOnly, search.mPrimaryColumn, search.mPrimaryDescending,
                     search.mSecondaryColumn, search.mSecondaryDescending);
}

void PresetBrowserController::ClearAllFilters(const std::string& text, bool favouritesOnly, std::int32_t primaryColumn,
                                              bool primaryDescending, std::int32_t secondaryColumn,
                                              bool secondaryDescending)
{
    // The selections are cleared before the search, which reads them to build its conditions. The
    // playlists list is cleared as well, although it adds nothing to the match marks.
    for (SmartFilledComponent* list : {mFactoryPacks, mUserPacks, mTypes, mCharacteristics, mPlaylists, mInstruments})
        if (list != nullptr)
            list->ClearSelection();
    filterPresetList(text, favouritesOnly, primaryColumn, primaryDescending, secondaryColumn, secondaryDescending);
}

void PresetBrowserController::InitResults()
{
    // Room for the presets counted is set aside up front, so that the first search does not keep
    // moving the rows while it appends them.
    mPresetDatabase.mResults.reserve(GetPresetCount() + 5);
    filterPresetList("", false, 1, false, 0, false);
}

// Remembers only the playlist in mLastSearch and leaves the text and sort order alone, so leaving
// playlist mode can still repeat the earlier search. Rows come in the order of their places, which
// is what lets SelectPlaylistEntry use an entry as an index into mResults.
void PresetBrowserController::ShowPlaylist(std::int32_t idx)
{
    mLastSearch.mPlaylist = idx;
    mPresetDatabase.mResults.clear();
    mPresetDatabase.mPendingIndex = -1;
    mPresetDatabase.GetDatabase().execute(kPlaylistResultsQuery + std::to_string(idx) + " and pl.instrument_id = " +
                                              std::to_string(static_cast<unsigned>(GetCurrentInstrumentId())) +
                                              " ORDER BY ppl.idx ASC",
                                          PresetResultRowCallback, &mPresetDatabase.mResults);
    if (mStudioView != nullptr)
        mStudioView->SelectPlaylistIndex(idx);
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(false);
}

// Refills the filter lists first and then repeats what was shown. The order matters, because the
// match marks set by the search apply to the names the lists hold at that moment.
void PresetBrowserController::RefreshResults()
{
    if (!AreSearchListsAttached() || mPlaylists == nullptr)
        return;
    // The lists offer every name of the instruments shown; the match marks
    // then tell which of them the current filters leave.
    std::string where;
    const SearchConditions parts = BuildSearchCondition("", false, where, true);
    const std::string condition = Condition(where, {parts.mPacks, parts.mTypes, parts.mInstruments, parts.mSearch}, "");
    const std::pair<SmartFilledComponent*, const char*> lists[] = {
        {mFactoryPacks, "p"},    {mUserPacks, "p"},         {mTypes, "t"},
        {mCharacteristics, "c"}, {mPlaylists, "Playlists"}, {mInstruments, "i"}};
    // The instruments list is the one that may still be null here, the others were checked on
    // entry.
    for (const auto& [list, alias] : lists)
        if (list != nullptr)
            FillFilterList(*list, list->GetItemsQuery(condition, alias));
    if (mPlaylistMode)
        ShowPlaylist(mLastSearch.mPlaylist);
    else
        RepeatLastSearch();
}

void PresetBrowserController::FillFilterList(SmartFilledComponent& list, const std::string& sql)
{
    // The names are read before the list is touched, so it is not left empty while the query runs.
    // The list is then emptied and given the new names in a second call.
    std::vector<std::string> names;
    mPresetDatabase.GetDatabase().QueryList(sql, names);
    list.SetItems({}, false, false);
    list.SetItems(names, false, false);
}

// An empty result list is accepted silently, but an index outside a filled one throws. A row
// without an instrument or a file path, such as an empty place of a playlist, is left alone and
// the current preset stays. SelectResultIfValid is the variant for an index that may be out of
// range.
void PresetBrowserController::SetCurrentResult(std::int32_t index)
{
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    if (results.empty())
        return;
    if (index < 0 || static_cast<std::size_t>(index) >= results.size())
        throw std::out_of_range("invalid vector<T> subscript");
    const PresetResult& result = results[static_cast<std::size_t>(index)];
    if (result.mPreset.mInstrumentId != 0 && !result.mFilePath.empty())
        mPresetDatabase.MakeCurrent(index);
}

void PresetBrowserController::SelectResultIfValid(std::int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mPresetDatabase.mResults.size())
        SetCurrentResult(index);
}

// Changes the mode only and loads no playlist. SelectPlaylist sets the mode and loads one as well.
void PresetBrowserController::SetPlaylistMode(bool playlistMode)
{
    mPlaylistMode = playlistMode;
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(true);
}

// The browser is updated before ShowPlaylist, so that the playlist's rows are the last ones
// written to mResults, whatever the update left there.
void PresetBrowserController::SelectPlaylist(std::int32_t idx)
{
    mPlaylistMode = true;
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(true);
    ShowPlaylist(idx);
}

// Shows the remembered playlist again and selects one of its places. The rows are reloaded before
// the range test, so the entry is measured against the playlist and not against an earlier search.
// An empty place passes the test and is marked in the views, but SetCurrentResult does not make it
// current.
void PresetBrowserController::SelectPlaylistEntry(std::int32_t entry)
{
    mPlaylistMode = true;
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(false);
    ShowPlaylist(mLastSearch.mPlaylist);
    // A place outside the playlist selects nothing.
    if (entry < 0 || static_cast<std::size_t>(entry) >= mPresetDatabase.mResults.size())
        return;
    SetCurrentResult(entry);
    if (mStudioView != nullptr)
        mStudioView->SetSelectedEntry(entry);
    if (mBrowser != nullptr)
        mBrowser->SelectResult(entry);
}

// With a browser attached the refresh is left to it. Without one the search has to be repeated
// here, or mResults would stay as it was before the filters changed.
void PresetBrowserController::RefreshPanelOrSearch()
{
    if (mBrowser != nullptr)
        mBrowser->UpdateResults(true);
    else
        RepeatLastSearch();
}

// Returns true only if the instrument's name was not active before and now is. Clearing the filter
// and finding the name already active both return false, yet both refresh the results. Without a
// list or a name nothing happens at all.
bool PresetBrowserController::SelectInstrumentOfCurrentPreset(bool select)
{
    const std::string name = GetInstrumentDisplayName(mPresetDatabase.mCurrentPreset.mInstrumentId);
    if (mInstruments == nullptr || name.empty())
        return false;
    bool selected = false;
    if (!select)
        mInstruments->ClearSelection();
    else if (!mInstruments->IsActiveName(name))
    {
        // Replaces the whole selection, so that this instrument is the only one left active.
        mInstruments->SetActiveNames({name});
        selected = true;
    }
    RefreshPanelOrSearch();
    return selected;
}

// The order is the one in which keyboard-like stepping passes from list to list, and the playlists
// take no part in it. Entries can be null.
std::vector<SmartFilledComponent*> PresetBrowserController::NavigationLists() const
{
    return {mTypes, mFactoryPacks, mUserPacks, mCharacteristics, mInstruments};
}

// Toggles the highlighted item of the first list that has one and ignores later lists. No
// highlight gives std::nullopt, and nothing is refreshed.
std::optional<PresetBrowserController::ToggledFilterItem> PresetBrowserController::ToggleFilterItem()
{
    for (SmartFilledComponent* list : NavigationLists())
    {
        if (list == nullptr || list->GetHighlightedIndex() < 0)
            continue;
        const std::string name = list->GetItemName(static_cast<std::size_t>(list->GetHighlightedIndex()));
        list->ToggleHoveredItem();
        // The new state is recorded before the refresh, which may fill the lists anew and change
        // what the name stands for.
        const ToggledFilterItem toggled{name, list->GetDisplayName(), list->IsActiveName(name)};
        RefreshPanelOrSearch();
        return toggled;
    }
    return std::nullopt;
}

std::int32_t PresetBrowserController::CountFilterItems(const std::vector<SmartFilledComponent*>& lists,
                                                       std::int32_t start)
{
    // The full qualification is needed: a bare CountFilterItems would find this member first and
    // call itself without end.
    return Quindel::JuceQuindelLib::CountFilterItems(lists, start);
}

std::int32_t PresetBrowserController::SelectedFilterItemIndex() const
{
    return HoveredFilterPosition(NavigationLists());
}

void PresetBrowserController::SelectFilterItemByOffset(std::int32_t offset)
{
    // The last argument gives the direction, and an offset of 0 counts as forward.
    MoveFilterHover(NavigationLists(), offset, offset >= 0);
}
} // namespace Quindel::JuceQuindelLib
