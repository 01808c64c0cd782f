/*
 * Joins the filters, the search bar, the playlists and the result list of the preset browser into
 * one panel. Clicks, slots and list callbacks change the controller, the sort or the playlist
 * selection, and most then call Refresh, which shows either the selected playlist or the search
 * results. Row numbers are indexes into the controller's results and lose their meaning when these
 * are replaced. AttachComponents has to find the child components before Refresh can do anything.
 * What the user picks goes into the controller's database first and then out through the two
 * signals.
 */
#include "PresetBrowser/Components/PresetBrowser.h"

#include "DeclarativeUI/Reading/AttributeReader.h"
#include "Preset/IPresetManager.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/Components/BrowserControllerAccess.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/PresetBrowserResultListFooter.h"
#include "PresetBrowser/Components/SmartSearchBar.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "widgets/buttons/Button.h"
#include "widgets/text/PresetNameCharacters.h"
#include "widgets/windows/ZoomableComponent.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace Quindel::JuceQuindelLib
{
using namespace DeclarativeUI;

juce::Colour PresetBrowser::sHighlightColour{0xff808080};
float PresetBrowser::sDarkerColourCoef = 0.5f;

namespace
{
constexpr const char* kHighlightColour = "highlight-color";
constexpr const char* kDarkerColourCoef = "darker-color-coef";
constexpr const char* kFilterButton = "filter_button";
constexpr const char* kClearFilterButton = "clear_filter_button";
constexpr const char* kSortButton = "sort_button";

// Codes of the sort columns. The secondary column is also stored as a preference and compared with
// these values after loading, so changing a number changes the meaning of a choice already saved.
constexpr std::int32_t kTypeColumn = 2;
constexpr std::int32_t kSoundDesignerColumn = 3;
constexpr std::int32_t kFavouriteColumn = 4;
constexpr std::int32_t kInstrumentColumn = 5;
constexpr std::int32_t kBankColumn = 6;
constexpr std::int32_t kMultiMode = 1;

// Compares the name, the factory flag and the instrument. Two ids that differ in another field,
// such as the type or the favourite flag, still count as the same preset.
bool SameIdentity(const PresetDataId& first, const PresetDataId& second)
{
    return first.mName == second.mName && first.mIsFactory == second.mIsFactory &&
           first.mInstrumentId == second.mInstrumentId;
}
} // namespace

PresetBrowser::PresetBrowser(const std::string& name, IPresetManager& presetManager)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mPresetManager(presetManager),
      mController(GetPresetBrowserController(presetManager))
{
    // Preferences are read as floats, so the column code is converted here and back again in
    // OnColumnTypeChosen. Without a stored value mSort keeps its own default.
    float columnTwo = 0.0f;
    if (mPresetManager.GetPreference(kColumnTwoPreference, columnTwo))
        mSort.mSecondaryColumn = static_cast<std::int32_t>(columnTwo);

    RegisterSignal("NewPresetSelected", kSignalStringInt, &mNewPresetSelected);
    RegisterSignal("NewPresetToDisplay", kSignalStringInt, &mNewPresetToDisplay);
    RegisterSlot("UpdateResult", kSignalVoid,
                 Slot<void()>(
                     [this]
                     {
                         // Leaving the playlist mode refreshes the controller's
                         // panel; when that is this one, it has searched once.
                         mController.SetPlaylistMode(false);
                         if (mController.GetBrowser() != this)
                             Refresh(true);
                     }));
    RegisterSlot("UpdateResultStr", kSignalString,
                 Slot<void(const std::string&)>(
                     [this](const std::string&)
                     {
                         // The search comes first, because SelectPreset looks for the current
                         // preset among the new results.
                         Refresh(true);
                         const PresetDatabase& database = mController.GetPresetDatabase();
                         // Both arguments are copies: SelectPreset takes references and writes to
                         // the same database fields it would otherwise be reading from.
                         SelectPreset(PresetDataId(database.mCurrentPreset), std::string(database.mCurrentPresetPath));
                     }));
    RegisterSlot("UpdateResultPlaylist", kSignalVoid,
                 Slot<void()>(
                     [this]
                     {
                         // Refresh switches this mode off again when no playlist is selected, so
                         // the slot has a lasting effect only with a selected playlist.
                         mController.SetPlaylistMode(true);
                         if (!mController.GetPresetDatabase().mCurrentPresetPath.empty())
                             ShowPlaylistTop();
                         Refresh(true);
                     }));
    RegisterSlot("SetSelectedPreset", kSignalStringInt,
                 Slot<void(const std::string&, int)>([this](const std::string&, int index) { SelectResult(index); }));
}

PresetBrowser::~PresetBrowser()
{
    // The controller outlives the panel: it keeps no pointer into it.
    mController.DetachBrowser(this);
    if (mResultList != nullptr)
        mResultList->RemoveListener(this);
    if (mHeader != nullptr)
        mHeader->RemoveListener(this);
    // The buttons outlive this part of the panel and tell their listeners
    // when they go.
    for (SmartComponent* button : mListenedButtons)
        button->RemoveListener(this);
}

std::unique_ptr<PresetBrowser> PresetBrowser::Create(const Ground::XmlNode& node, const std::string& name,
                                                     IPresetManager* presetManager, const UIBuildContext& context)
{
    // The constructor takes the manager by reference, so a null pointer has to be caught before
    // the panel is made.
    if (presetManager == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    auto browser = std::make_unique<PresetBrowser>(name, *presetManager);
    const AttributeReader reader(node, context, Ground::NameOf(node));
    if (reader.Has(kHighlightColour))
        browser->SetHighlightColour(reader.Colour(kHighlightColour));
    if (reader.Has(kDarkerColourCoef))
        browser->SetDarkerColourCoef(static_cast<float>(reader.LeadingNumber(kDarkerColourCoef, 0.0)));
    return browser;
}

// The panel keeps its own colour, while the static copy holds the one set last by whichever panel.
// With two panels the second call decides the static value. The same goes for the darker colour
// coefficient.
void PresetBrowser::SetHighlightColour(juce::Colour colour)
{
    mHighlightColour = colour;
    sHighlightColour = colour;
}

void PresetBrowser::SetDarkerColourCoef(float coef)
{
    mDarkerColourCoef = coef;
    sDarkerColourCoef = coef;
}

// Looks for a child by name, nested ones included. A missing child and one of another type both
// end as null in the cast, so both throw the same error, and the returned reference can be kept as
// a pointer without a further test.
template <typename Child>
Child& PresetBrowser::Require(const std::string& name, const char* error)
{
    auto* child = dynamic_cast<Child*>(GetChild(name, true));
    if (child == nullptr)
        throw std::runtime_error(error);
    return *child;
}

void PresetBrowser::AttachComponents()
{
    // When the controller already has its components, this panel attaches nothing and its pointers
    // to the list, the header and the footer stay null. That is why other methods test them before
    // use.
    if (mController.AreComponentsAttached())
        return;
    mController.SetComponentsAttached(true);
    mController.AttachBrowser(this);

    auto& userPacks = Require<SmartFilledComponent>("User Packs Filter", "Failed to load mandatory banks filters");
    auto& factoryPacks =
        Require<SmartFilledComponent>("Factory Packs Filter", "Failed to load mandatory banks filters");
    auto& types = Require<SmartFilledComponent>("Types Filter", "Failed to load mandatory types filters");
    auto& characteristics = Require<FilterCharacteristicsHolder>("Characteristics Filter",
                                                                 "Failed to load mandatory characteristcs filter");
    auto& playlists = Require<PlaylistComponent>("Playlists Filter", "Failed to load mandatory playlists filter");
    mPlaylists = &playlists;
    // Playlist names follow the preset names' rules, also in the items the
    // list makes later.
    playlists.SetNameLimit(kPresetNameMaximumLength, kPresetNameCharacters);
    mController.AttachFilterLists(&factoryPacks, &userPacks, &types, &characteristics, &playlists);
    mController.AttachStudioView(&playlists);

    // The instruments filter is optional, but something has to name the instruments: without the
    // filter the database must already hold instrument keys, otherwise the panel cannot be built.
    if (auto* instruments = dynamic_cast<SmartFilledComponent*>(GetChild("Instruments Filter", true)))
        mController.SetInstrumentsFilter(instruments, GetChild("Instruments Filter Label", true));
    else if (mController.GetPresetDatabase().GetInstrumentKeys().empty())
        throw std::runtime_error("Failed to find the instruments filter or a specific instrument id");
    mController.RefreshResults();

    mClearFilterButton =
        &Require<Button>(kClearFilterButton, "Failed to load mandatory component clear_filter_button to clear filters");
    mResultList = &Require<PresetBrowserResultList>("PRL Body", "Failed to load mandatory component PRL Body");
    mResultList->AddListener(this);
    mController.InitResults();
    mHeader = &Require<PresetBrowserResultListHeader>("PRL Header", "Failed to load mandatory component PRL Header");
    mHeader->AddListener(this);
    mFooter = &Require<PresetBrowserResultListFooter>("PRL Footer", "Failed to load mandatory component PRL Footer");
    mSearchBar = &Require<SmartSearchBar>("searchbar", "Failed to load mandatory component searchbar");
    mFilterViewport =
        &Require<ZoomableComponent>("Filter Viewport", "Failed to load mandatory component filter viewport");
}

void PresetBrowser::UpdateAfterChildrenLoading()
{
    // A button missing from the layout is skipped here. The buttons found are remembered so that
    // the destructor can take this listener off them again.
    for (const char* name : {kFilterButton, kClearFilterButton, kSortButton})
        if (SmartComponent* button = GetChild(name, true))
        {
            button->AddListener(this);
            mListenedButtons.push_back(button);
        }
    AttachComponents();
    // Shows the column read from the preferences in the constructor, when the header did not exist
    // yet.
    if (mHeader != nullptr)
        mHeader->SetSecondColumnType(mSort.mSecondaryColumn);
    Refresh(true);
}

void PresetBrowser::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    // The filter button is recognised by its name, the clear button by the pointer found in
    // AttachComponents. While that pointer is null a click on the clear button does nothing here.
    if (component->getName().toStdString() == kFilterButton)
        Refresh(true);
    else if (component == mClearFilterButton)
    {
        ClearPlaylistSelection();
        ClearFilters(true);
    }
}

std::int32_t PresetBrowser::ResultCount() const
{
    return static_cast<std::int32_t>(mController.GetResults().size());
}

bool PresetBrowser::IsResult(std::int32_t index) const
{
    return index >= 0 && index < ResultCount();
}

// Brings the list, header and footer in line with the controller. With requery the search or the
// playlist is run again; without it the rows are rebuilt from the results at hand.
void PresetBrowser::Refresh(bool requery)
{
    // Leaving the playlist mode refreshes the controller's panel, which may be this one.
    // mRefreshing makes such a nested call return at once instead of starting over.
    if (mResultList == nullptr || mRefreshing)
        return;
    // Both values are read before any change, because the steps below clear the playlist selection
    // and RefreshPlaylist still needs to know what was selected.
    const std::int32_t playlist = mPlaylists != nullptr ? mPlaylists->GetSelectedPlaylist() : -1;
    const std::int32_t entry = mPlaylists != nullptr ? mPlaylists->GetCurrentEntry() : -1;
    mRefreshing = true;
    // The flag is cleared on every way out: a failed statement may throw.
    const struct Reset
    {
        bool& mFlag;
        ~Reset() { mFlag = false; }
    } reset{mRefreshing};
    if (playlist == -1)
        mController.SetPlaylistMode(false);
    else
        mPlaylists->SelectPlaylist(playlist);
    // The path is chosen by the controller's mode and not by the local playlist index, so whatever
    // the calls above did to the mode counts.
    if (mController.IsPlaylistMode())
        RefreshPlaylist(playlist, entry, requery);
    else
        RefreshSearch(requery);
}

void PresetBrowser::RefreshPlaylist(std::int32_t playlist, std::int32_t entry, bool requery)
{
    if (requery)
    {
        // Filters and search text do not apply to a playlist. The argument is false because the
        // rows are built further down, once the playlist has been loaded.
        ClearFilters(false);
        mController.ShowPlaylist(playlist);
    }
    // These values stay when no playlist has the index: an empty title and a playlist that does
    // not count as factory.
    std::string name;
    bool factory = false;
    for (const PlaylistInfo& info : mController.GetPlaylists())
        if (info.mIdx == playlist)
        {
            name = info.mName;
            factory = info.mFactory;
        }
    mHeader->SetPlaylistMode(true, name);
    mResultList->SetPlaylistMode(true, factory);
    mResultList->SetRows(BuildRows());
    if (entry == -1)
        ShowSelection({});
    else
    {
        // Goes through SelectResult and not just SelectRow, so the entry also becomes the current
        // preset and the signals are sent.
        SelectResult(entry);
        mResultList->SetDropTargetRow(-1);
    }
}

void PresetBrowser::RefreshSearch(bool requery)
{
    if (mPlaylists != nullptr)
        mPlaylists->ClearSelection();
    // The selection is carried over by preset key, and the keys must be taken before the search
    // replaces the results. If row 3 held key 17 and the new order puts key 17 in row 0, row 0 is
    // selected afterwards. A preset that is no longer found drops out of the selection.
    const std::vector<std::int32_t> keys = GetSelectedPresetKeys();
    if (requery)
        mController.filterPresetList(GetSearchText(), false, mSort.mPrimaryColumn, mSort.mPrimaryDescending,
                                     mSort.mSecondaryColumn, mSort.mSecondaryDescending);
    mResultList->SetPlaylistMode(false, false);
    mHeader->SetPlaylistMode(false, "");
    mResultList->SetRows(BuildRows());
    ShowSelection(GetRowsOfPresetKeys(keys));
    mResultList->SetDropTargetRow(-1);
}

void PresetBrowser::ShowSelection(const std::vector<std::int32_t>& rows)
{
    // A new one-row selection scrolls into view.
    mResultList->SetSelection(rows, true);
    UpdateFooter(static_cast<std::int32_t>(rows.size()));
}

// The total comes from the controller's results, so this belongs after a change of the results and
// not before it.
void PresetBrowser::UpdateFooter(std::int32_t selected)
{
    if (mFooter == nullptr)
        return;
    mFooter->SetCounts(selected, ResultCount());
    mFooter->repaint();
}

void PresetBrowser::ShowPlaylistTop()
{
    if (mResultList == nullptr)
        return;
    // Marking the top row scrolls the list up to it.
    mResultList->SetDropTargetRow(0);
    mResultList->SetDropTargetRow(-1);
}

std::vector<PresetBrowserResultList::Row> PresetBrowser::BuildRows() const
{
    const auto uses = [this](std::int32_t code)
    { return mSort.mPrimaryColumn == code || mSort.mSecondaryColumn == code; };
    std::int32_t code = 0;
    // The row has room for one extra text. The first code in this list that is in use wins,
    // whether it is the primary or the secondary column: with 2 and 3 in use, 3 is taken. When
    // none is in use, code stays 0 and the second text stays empty.
    for (const std::int32_t candidate :
         {kSoundDesignerColumn, kTypeColumn, kFavouriteColumn, kInstrumentColumn, kBankColumn})
        if (uses(candidate))
        {
            code = candidate;
            break;
        }
    // One lookup per instrument, not per row.
    std::map<std::int32_t, std::string> instrumentNames;
    std::vector<PresetBrowserResultList::Row> rows;
    rows.reserve(mController.GetResults().size());
    for (const PresetResult& result : mController.GetResults())
    {
        const PresetDataId& preset = result.GetPresetDataId();
        PresetBrowserResultList::Row row;
        row.mName = preset.mName;
        row.mFavourite = preset.mIsFavourite;
        switch (code)
        {
        case kSoundDesignerColumn: row.mSecondText = preset.mSoundDesigner; break;
        case kTypeColumn: row.mSecondText = preset.mType; break;
        case kFavouriteColumn: row.mSecondText = preset.mIsFavourite ? "Yes" : ""; break;
        case kInstrumentColumn:
        {
            auto known = instrumentNames.find(preset.mInstrumentId);
            if (known == instrumentNames.end())
                known = instrumentNames
                            .emplace(preset.mInstrumentId,
                                     mController.GetInstrumentName(static_cast<std::uint32_t>(preset.mInstrumentId)))
                            .first;
            row.mSecondText = known->second;
            break;
        }
        case kBankColumn: row.mSecondText = preset.mPack; break;
        default: break;
        }
        // The mark needs both the multi mode and the multi instrument, and is set just while the
        // favourite or instrument column supplies the second text.
        row.mMulti = (code == kFavouriteColumn || code == kInstrumentColumn) && preset.mMode == kMultiMode &&
                     preset.mInstrumentId == kMultiInstrument;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string PresetBrowser::GetSearchText() const
{
    return mSearchBar != nullptr ? mSearchBar->GetEnteredText() : std::string();
}

// Empties the search bar, the controller's filters and the playlist selection, keeping the sort.
// The playlist goes before the refresh, since Refresh asks for the selected playlist to decide
// what to show.
void PresetBrowser::ClearFilters(bool refresh)
{
    if (mSearchBar != nullptr)
        mSearchBar->SetTextValue("");
    mController.ClearAllFilters("", false, mSort.mPrimaryColumn, mSort.mPrimaryDescending, mSort.mSecondaryColumn,
                                mSort.mSecondaryDescending);
    ClearPlaylistSelection();
    // No new search is asked for: the rows are rebuilt from the results the controller holds after
    // ClearAllFilters.
    if (refresh)
        Refresh(false);
}

void PresetBrowser::ClearPlaylistSelection()
{
    if (mPlaylists == nullptr)
        return;
    mPlaylists->ClearSelection();
    mPlaylists->SelectPlaylist(-1);
}

// Index -1 empties the selection. Any other index outside the results is ignored and leaves the
// selection as it was.
void PresetBrowser::SelectRow(std::int32_t index)
{
    if (mResultList == nullptr || (index != -1 && !IsResult(index)))
        return;
    if (index == -1)
        ShowSelection({});
    else
        ShowSelection({index});
}

// Makes a result the current preset and tells the listeners. The controller is updated first,
// because the signal reads its path from the database. With an index outside the results the
// current preset is left alone, and the signal carries the path already there.
void PresetBrowser::SelectResult(std::int32_t index)
{
    if (IsResult(index))
        mController.SetCurrentResult(index);
    mNewPresetSelected(mController.GetPresetDatabase().mCurrentPresetPath, 0);
    SelectRow(index);
    mNewPresetToDisplay("", 0);
}

// Finds the preset by its file path and takes the first match. When it is not among the results,
// the row selection stays as it is, but the preset can still become the current one, with index
// -1.
void PresetBrowser::SelectPreset(const PresetDataId& id, const std::string& filePath)
{
    const std::vector<PresetResult>& results = mController.GetResults();
    std::int32_t found = -1;
    for (std::size_t row = 0; row < results.size() && found == -1; ++row)
        if (results[row].mFilePath == filePath)
            found = static_cast<std::int32_t>(row);
    if (found != -1 && mResultList != nullptr)
        mResultList->SetSelection({found}, true);
    // An id without an instrument or an empty path does not replace the current preset; the
    // signals below are sent all the same.
    if (id.mInstrumentId != 0 && !filePath.empty())
    {
        PresetDatabase& database = mController.GetPresetDatabase();
        database.mCurrentPreset = id;
        database.mCurrentPresetPath = filePath;
        database.mCurrentIndex = found;
        database.mPendingIndex = -1;
    }
    mNewPresetSelected(filePath, 0);
    mNewPresetToDisplay(filePath, 0);
}

// Searches by identity where SelectPreset searches by path, and sends no NewPresetSelected.
void PresetBrowser::ShowCurrentPreset(const PresetDataId& id)
{
    PresetDatabase& database = mController.GetPresetDatabase();
    const std::vector<PresetResult>& results = mController.GetResults();
    std::int32_t found = -1;
    for (std::size_t row = 0; row < results.size() && found == -1; ++row)
        if (SameIdentity(results[row].GetPresetDataId(), id))
            found = static_cast<std::int32_t>(row);
    // The current preset is replaced when the identity differs and the controller knows a path for
    // the new one. An id that already matches keeps its database entry untouched, including the
    // stored index.
    if (!SameIdentity(id, database.mCurrentPreset))
    {
        const std::string path = mController.GetPresetFilePath(id);
        if (id.mInstrumentId != 0 && !path.empty())
        {
            database.mCurrentPreset = id;
            database.mCurrentPresetPath = path;
            database.mCurrentIndex = found;
            database.mPendingIndex = -1;
        }
    }
    // The preset may be hidden by the filters. The database is up to date by now, and the
    // selection and the display signal are left out.
    if (found == -1)
        return;
    SelectRow(found);
    mNewPresetToDisplay("", 0);
}

void PresetBrowser::ClearCurrentPreset()
{
    mController.GetPresetDatabase().ClearCurrent();
    SelectRow(-1);
}

void PresetBrowser::UpdatePresetInDatabase(const PresetDataId& id, const std::string& filePath)
{
    mController.UpdatePreset(id, filePath, 0, true);
    mController.RefreshResults();
    Refresh(true);
}

// The controller chooses the next result and returns a negative index when there is none; the
// selection then stays and the caller gets false. SelectPrevious works the same way.
bool PresetBrowser::SelectNext()
{
    const std::int32_t index = mController.SelectNextResult();
    if (index < 0)
        return false;
    SelectRow(index);
    mNewPresetToDisplay("", 0);
    return true;
}

bool PresetBrowser::SelectPrevious()
{
    const std::int32_t index = mController.SelectPreviousResult();
    if (index < 0)
        return false;
    SelectRow(index);
    mNewPresetToDisplay("", 0);
    return true;
}

// Row -1 takes the mark away.
void PresetBrowser::MarkRow(std::int32_t row)
{
    if (mResultList != nullptr)
        mResultList->SetDropTargetRow(row);
}

std::vector<std::int32_t> PresetBrowser::GetSelectedPresetKeys() const
{
    std::vector<std::int32_t> keys;
    if (mResultList == nullptr)
        return keys;
    const std::vector<PresetResult>& results = mController.GetResults();
    // The list can still hold rows selected under earlier results, so each row is checked before
    // it is used as an index.
    for (const int row : mResultList->GetSelection())
        if (IsResult(row))
            keys.push_back(results[static_cast<std::size_t>(row)].mKey);
    return keys;
}

std::vector<std::int32_t> PresetBrowser::GetRowsOfPresetKeys(const std::vector<std::int32_t>& keys) const
{
    const std::vector<PresetResult>& results = mController.GetResults();
    std::map<std::int32_t, std::int32_t> firstRowOfKey;
    // Walks from the last row to the first, so that the lowest row overwrites the others when a
    // key occurs more than once. Keys 7, 9, 7 end with 7 at row 0 and 9 at row 1.
    for (std::size_t row = results.size(); row-- > 0;)
        firstRowOfKey[results[row].mKey] = static_cast<std::int32_t>(row);
    std::vector<std::int32_t> rows;
    rows.reserve(results.size());
    // The rows follow the order of the keys, so they need not be ascending.
    for (const std::int32_t key : keys)
        if (const auto found = firstRowOfKey.find(key); found != firstRowOfKey.end())
            rows.push_back(found->second);
    return rows;
}

bool PresetBrowser::HasMultipleSelection() const
{
    return mResultList != nullptr && mResultList->GetSelection().size() >= 2;
}

bool PresetBrowser::CanSaveFactoryPresets() const
{
    return mController.AreFactoryPresetsEditable();
}

void PresetBrowser::AutoScrollFilterViewport(int y, int edgeDistance, int maximumSpeed, juce::Component* component)
{
    if (mFilterViewport == nullptr)
        return;
    juce::Component* content = mFilterViewport->GetAttachedComponent();
    // Turns y from the component's coordinates into those of the scrolled content. With the
    // component at screen height 300 and the content at 100, a y of 10 becomes 210. Without a
    // component y is taken as it is.
    if (component != nullptr && content != nullptr)
        y += component->getScreenY() - content->getScreenY();
    mFilterViewport->AutoScroll(0, y, edgeDistance, maximumSpeed);
}

const PresetDataId& PresetBrowser::GetCurrentPresetId() const
{
    return mController.GetPresetDatabase().mCurrentPreset;
}

// Puts the preset of row sourceRow into a playlist entry, or empties the entry when sourceRow is
// -1, which leaves the path empty. Any other row outside the results changes nothing.
void PresetBrowser::OnPlaylistEntryChanged(int entry, int sourceRow)
{
    if (!IsResult(entry))
        return;
    const std::int32_t playlist = mPlaylists != nullptr ? mPlaylists->GetSelectedPlaylist() : 0;
    std::string path;
    if (sourceRow == -1)
        LogPreset(CLog::kNotice, "Clean preset on playlist ", playlist, " at idx ", entry);
    else if (IsResult(sourceRow))
    {
        const PresetDataId id = mController.GetResults()[static_cast<std::size_t>(sourceRow)].GetPresetDataId();
        LogPreset(CLog::kNotice, "Update preset ", id.ToString(), " on playlist ", playlist, " at idx ", entry);
        path = mController.GetPresetFilePath(id);
    }
    else
        return;
    mController.SetPlaylistEntry(path, playlist, entry);
    Refresh(true);
}

void PresetBrowser::OnSelectionChanged(const std::vector<std::int32_t>& selection)
{
    // Exactly one selected row becomes the current preset and the playlist's selected entry. An
    // empty or multiple selection keeps the current preset and just updates the footer and the
    // display.
    if (selection.size() == 1 && IsResult(selection.front()))
    {
        mController.SetCurrentResult(selection.front());
        if (mPlaylists != nullptr)
            mPlaylists->SetSelectedEntry(selection.front());
        mNewPresetSelected(mController.GetPresetDatabase().mCurrentPresetPath, 0);
    }
    UpdateFooter(static_cast<std::int32_t>(selection.size()));
    mNewPresetToDisplay("", 0);
}

void PresetBrowser::OnFavouriteToggled(int row, const PresetBrowserResultList::Row& data)
{
    if (!IsResult(row))
        return;
    // The key is passed as text, and the state is the one in the row handed over by the list. The
    // search that follows is needed because a changed favourite can alter both the order and the
    // set of results.
    mController.SetFavorite({std::to_string(mController.GetResults()[static_cast<std::size_t>(row)].mKey)},
                            data.mFavourite);
    Refresh(true);
}

void PresetBrowser::OnColumnTypeChosen(int type)
{
    // The preference is written only when mSort reports true for the chosen type; the list is
    // refreshed in either case.
    if (mSort.ColumnTypeChosen(type))
        mPresetManager.SetPreference(kColumnTwoPreference, static_cast<float>(type));
    Refresh(true);
}

void PresetBrowser::OnSortClicked(int column, bool ascending)
{
    mSort.SortClicked(column, ascending);
    // The sort columns are arguments of the search, so a refresh without requery would show the
    // rows in their old order.
    Refresh(true);
}
} // namespace Quindel::JuceQuindelLib
