#pragma once

#include "Preset/IPresetIndex.h"
#include "Preset/PresetDataId.h"
#include "PresetBrowser/CharacteristicLinks.h"
#include "PresetBrowser/INamedValueEditor.h"
#include "PresetBrowser/IStudioView.h"
#include "PresetBrowser/Playlist.h"
#include "PresetBrowser/PresetDatabase.h"
#include "PresetBrowser/PresetEditRequest.h"
#include "PresetBrowser/SelectionDetails.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace juce
{
class Component;
}

namespace Quindel::JuceQuindelLib
{
class DatabaseTransaction;
class IResultsPanel;
class SmartFilledComponent;

// The centre of the preset browser: owns the preset database and keeps its
// rows in line with the preset files. Every text that reaches a statement is
// escaped; key texts must be decimal integers, or the statement is refused.
//
// Processes sharing one database file take turns at the complete update
// through the Status row "DBUpdate"; the others watch the row
// "UpdateCounter" (timer 0). A background update runs on one worker thread
// over the same connection as the message thread.
class PresetBrowserController : public juce::MultiTimer, public IPresetIndex
{
public:
    static constexpr int kUpdateTimer = 0;
    static constexpr int kSelectionTimer = 1;
    static constexpr int kWatchIntervalMs = 5000;
    static constexpr int kBackgroundIntervalMs = 100;

    // Builds the database, inserts the default characteristics and prepares
    // the playlists file. With checkForUpdate it takes the update lock and
    // runs the complete update at once, or on a worker when background is
    // set, or only watches when another process holds the lock.
    PresetBrowserController(const std::string& databasePath, const std::vector<std::string>& instrumentNames,
                            const std::string& currentInstrument, bool checkForUpdate, bool background,
                            std::int32_t busyTimeoutMs = PresetDatabase::kBusyTimeoutMs);
    // Stops the timers, stops and waits for a background update, then saves
    // the playlists file.
    ~PresetBrowserController() override;
    PresetBrowserController(const PresetBrowserController&) = delete;
    PresetBrowserController& operator=(const PresetBrowserController&) = delete;

    // Timer 0 collects a background update's end and watches other processes'
    // changes; timer 1 applies the row a step through the results chose.
    void timerCallback(int timerId) override;

    // Registers what the preset refers to, then rewrites the row of its path
    // or inserts one; the preset's key. A time of 0 reads the file's time.
    std::int32_t UpdatePreset(const PresetDataId& id, const std::string& filePath, std::uint64_t time,
                              bool ownTransaction) override;
    void UpdatePresets(const std::vector<std::pair<PresetDataId, std::string>>& saved) override;
    // Inserts the row of a preset whose pack, sound designer and type exist.
    virtual std::int32_t AddPreset(const PresetDataId& id, const std::string& filePath, std::uint64_t time,
                                   bool ownTransaction);
    // Rewrites the row of a known key; name and path stay.
    void UpdateExistingPreset(const PresetDataId& id, const std::string& keyText, std::uint64_t time,
                              bool ownTransaction);

    // The values of one Preset_Id row.
    struct PresetRow
    {
        std::string mName;
        std::int32_t mType = 0;
        std::uint32_t mInstrument = 0;
        std::int32_t mSoundDesigner = 0;
        std::int32_t mPack = 0;
        std::string mPath;
        std::string mComment;
        std::uint64_t mTime = 0;
        std::int32_t mMode = 0;
        bool mFavourite = false;
    };
    // Inserts the row, replacing one of the same path; the playlist places
    // and characteristic links of a replaced row move to its new key.
    std::int32_t InsertPresetRow(const PresetRow& row);

    // The columns of a row rewrite; empty texts and cleared flags stay unchanged.
    struct PresetRowUpdate
    {
        std::string mSoundDesigner;
        bool mFavourite = false;
        std::string mComment;
        std::uint64_t mTime = 0;
        std::string mMode;
        std::string mType;
        std::string mPack;
        std::string mName;
        std::string mPath;
        bool mUpdateComment = false;
        bool mUpdateFavourite = false;
    };
    std::int32_t UpdatePresetRow(const std::string& keyText, const PresetRowUpdate& update);

    std::int32_t GetOrAddPackKey(const std::string& name, bool factory);
    std::int32_t GetOrAddSoundDesignerKey(const std::string& name);
    std::int32_t GetOrAddTypeKey(const std::string& name);
    // The first column of the last answer row read as an integer; 0 for none.
    std::int32_t QueryKey(const std::string& sql);
    std::int32_t AddInstrumentRow(std::int32_t instrumentId, const std::string& name, const std::string& version);
    std::int32_t AddInstrumentByName(const std::string& name, const std::string& version);

    // Replaces the links of one preset to its characteristics.
    std::int32_t linkPresetToCharacteristics(const std::vector<std::string>& names, const std::string& presetKeyText,
                                             bool ownTransaction);

    // Bulk inserts of names; one statement each, none for an empty collection.
    std::int32_t AddCharacteristics(const std::vector<std::string>& names);
    std::int32_t AddCharacteristicSet(const std::set<std::string>& names);
    std::int32_t AddSoundDesigners(const std::set<std::string>& names);
    std::int32_t AddTypes(const std::set<std::string>& names);
    std::int32_t AddPacks(const std::set<std::pair<std::string, bool>>& packs);
    std::int32_t AddInstrumentRows(const std::set<std::uint32_t>& instrumentIds);

    // Sets one Preset_Id column to a number for several presets.
    std::int32_t SetPresetsColumn(const std::vector<std::string>& keys, const std::string& column,
                                  const std::string& value);
    // Sets the favourite column of the presets, then their files in key
    // order (a factory preset's ".info" file); a file that cannot be read or
    // written is logged and ends the loop. SQLite's result of the column
    // write; the files are left alone when it failed.
    std::int32_t SetFavorite(const std::vector<std::string>& keys, bool favourite);
    // The preset's file path; empty when not found.
    std::string GetFilePathById(const std::string& key);
    // The file of the preset with the id's name, instrument and pack; empty
    // when none is stored.
    std::string GetPresetFilePath(const PresetDataId& id) override;
    // True when a stored preset of any instrument and pack has the name.
    bool PresetNameExists(const std::string& name) override;
    // True when a pack, factory or user, has the name.
    bool PackExists(const std::string& name) override;
    // The stored identity of a preset with its characteristics, stamped with
    // the current time; a default identity for an unknown key.
    virtual PresetDataId GetPresetById(std::uint32_t key);
    // The number of presets of the instrument filter's instruments, or of
    // all presets while the filter is empty.
    virtual std::uint32_t GetPresetCount();

    // Preset and name lists. Instrument 20 means every instrument and mode 2
    // every mode. Factory kinds: 2 any pack, 1 user packs, other factory
    // packs in the preset lists and GetTypeNamesOfPack; 0 factory packs, 1
    // user packs, other any pack in GetPackNames and GetPackNamesByFactory.
    // A failed statement gives what was read until then.
    std::vector<PresetDataId> GetPresetList(std::int32_t mode, std::uint32_t instrument);
    std::vector<PresetDataId> GetFilteredPresetList(std::int32_t mode, const std::string& pack,
                                                    std::int32_t factoryKind, const std::string& type,
                                                    std::uint32_t instrument);
    std::vector<std::string> GetDistinctNames(const std::string& table, std::int32_t mode, std::uint32_t instrument,
                                              const std::string& joinColumn, const std::string& filterColumn,
                                              const std::string& filterValue);
    virtual std::vector<std::string> GetPackNames(std::int32_t factoryKind, std::int32_t mode,
                                                  std::uint32_t instrument);
    virtual std::vector<std::string> GetTypeNames(std::int32_t mode, std::uint32_t instrument);
    std::vector<std::string> GetTypeNamesOfPack(std::int32_t mode, const std::string& pack, std::int32_t factoryKind,
                                                std::uint32_t instrument);
    std::vector<std::string> GetPackNamesByFactory(std::int32_t factoryKind);

    // The parts of a filtered search. Outputs are each empty or one condition.
    struct SearchConditions
    {
        std::string mPacks;
        std::string mTypes;
        std::string mInstruments;
        std::string mSearch;
    };
    // Writes the characteristics filter's joins and the favourites condition
    // into where and returns the other parts; withoutFilters leaves the
    // filter lists out. With no instrument filter list speaking, the
    // instrument filter's keys restrict the instruments.
    SearchConditions BuildSearchCondition(const std::string& searchText, bool favouritesOnly, std::string& where,
                                          bool withoutFilters);

    // Further lookups; an empty or refused key finds nothing.
    void GetCharacteristicsOfPreset(const std::string& keyText, std::vector<std::string>& names);
    std::int32_t GetAllCharacteristicNames(std::vector<std::string>& names);
    std::vector<std::string> GetAllTypeNames();
    std::string GetInstrumentName(std::uint32_t instrumentId);
    std::string GetPackKeyText(const std::string& name);
    std::string GetTypeKeyText(const std::string& name);
    // Every characteristic's name by its key.
    std::map<std::int32_t, std::string> LoadCharacteristicKeys();
    // What the result rows at the indexes have in common; empty details for
    // no index or no result.
    SelectionDetails GetSelectionDetails(const std::vector<std::int32_t>& selectedIndexes);
    // Adds the pack or type name typed into the editor to its table (a pack
    // as a factory pack while factory presets may be saved), unless it is
    // the selected item, empty or kMultipleSelection; then reloads the
    // editor's names. Other tables add nothing.
    void AddNamedValue(INamedValueEditor& editor, const std::string& table);

    // Applies an edit of one preset's information: renames, moves and
    // rewrites its file and its row, in one immediate transaction. A name
    // or pack that is not a single path component, a move onto another
    // preset's file, or a peer holding the database's write lock, is refused
    // before anything changes; a row that cannot be written puts the file
    // back. False when refused or not found.
    bool EditPreset(const PresetEditRequest& request);
    // EditPreset for each key inside one immediate transaction, then the
    // orphans go, the results are refreshed and the playlists file is
    // written; the number of presets written (0 when the write lock could not
    // be had).
    std::size_t EditPresets(const PresetEditRequest& request, const std::vector<std::string>& selectedKeys,
                            bool characteristicsEdited);

    // Whether factory presets may be edited and saved (the toolbar's answer).
    void SetFactoryPresetsEditable(bool editable) { mFactoryPresetsEditable = editable; }
    bool AreFactoryPresetsEditable() const { return mFactoryPresetsEditable; }
    // Removes the preset's rows and its file in one immediate transaction;
    // rows stay when the file does. Not 0 (logged) when the rows could not
    // be removed (a peer holding the write lock): the file then stays too.
    std::int32_t RemovePreset(const std::string& key, const std::string& filePath);
    std::int32_t RemovePresetById(const std::string& key);
    std::int32_t RemovePresetByPath(const std::string& filePath);
    // Adds one to the Status row "UpdateCounter" ("0" when it is no number).
    std::int32_t IncrementUpdateCounter();

    // The complete update: removes the rows of missing files, brings the
    // playlists in line with their file and indexes every preset folder
    // beside the database; releases the update lock at its end. noWait is
    // false on the worker, which then waits until each batch was shown.
    std::int32_t UpdateDatabase(bool noWait);
    // Adds and updates the presets of one instrument folder.
    void processPresetsFiles(const std::string& folder, bool noWait,
                             std::map<std::string, std::pair<std::string, std::string>>& existingRows);
    // Removes the rows whose files are gone, with their links and places,
    // then the orphans.
    void removeMissingPresets();
    // Deletes the packs (but "User"), types, sound designers and
    // characteristics no preset uses.
    void RemoveOrphanRows(bool ownTransaction);
    std::int32_t DeleteOrphans(const std::string& table, const std::string& column, const std::string& sourceTable,
                               const std::string& extraCondition);
    // Writes "0" to "DBUpdate" and "UpdateCounter", then checkpoints.
    std::int32_t ReleaseUpdateLock();

    // Drops the ten tables and, when none is left, creates them again.
    void DropTables();

    // The browser's filter lists and panel, attached by the panel and not
    // owned; they must outlive their use here. The playlists list is held as
    // a filter list.
    void AttachFilterLists(SmartFilledComponent* factoryPacks, SmartFilledComponent* userPacks,
                           SmartFilledComponent* types, SmartFilledComponent* characteristics,
                           SmartFilledComponent* playlists);
    void AttachBrowser(IResultsPanel* browser) { mBrowser = browser; }
    // The panel goes: when it is the attached one, the panel, its lists and
    // the components-attached flag are cleared, so that a later panel
    // attaches its own.
    void DetachBrowser(const IResultsPanel* browser);
    // The attached lists and panel; null where none is attached.
    struct AttachedLists
    {
        SmartFilledComponent* mFactoryPacks;
        SmartFilledComponent* mUserPacks;
        SmartFilledComponent* mTypes;
        SmartFilledComponent* mCharacteristics;
        SmartFilledComponent* mInstruments;
        IStudioView* mStudioView;
    };
    AttachedLists GetAttachedLists() const
    {
        return {mFactoryPacks, mUserPacks, mTypes, mCharacteristics, mInstruments, mStudioView};
    }
    IResultsPanel* GetBrowser() const { return mBrowser; }
    // Set by the first panel that attached its components.
    void SetComponentsAttached(bool attached) { mComponentsAttached = attached; }
    bool AreComponentsAttached() const { return mComponentsAttached; }
    // The instruments list; visible unless the instrument filter holds
    // exactly one instrument, and its label with it. A null list throws
    // std::runtime_error.
    void SetInstrumentsFilter(SmartFilledComponent* filter, juce::Component* label);

    // The parameters of the last filtered search and the playlist shown last.
    struct LastSearch
    {
        std::string mText;
        bool mFavouritesOnly = false;
        std::int32_t mPrimaryColumn = 1;
        bool mPrimaryDescending = false;
        std::int32_t mSecondaryColumn = 0;
        bool mSecondaryDescending = false;
        std::int32_t mPlaylist = 0;
    };
    const LastSearch& GetLastSearch() const { return mLastSearch; }

    // Fills the results with the presets under the search text, the
    // favourites flag and the filter lists' active items, sorted by the
    // columns (1 name, 2 type, 3 sound designer, 4 favourite, 5 instrument,
    // 6 pack; others none); a preset must carry every active characteristic.
    // Then tells each visible filter list which of its names still lead to
    // results under the other lists' conditions.
    void filterPresetList(const std::string& text, bool favouritesOnly, std::int32_t primaryColumn,
                          bool primaryDescending, std::int32_t secondaryColumn, bool secondaryDescending);
    void RepeatLastSearch();
    // Clears every filter list's selection, then searches.
    void ClearAllFilters(const std::string& text, bool favouritesOnly, std::int32_t primaryColumn,
                         bool primaryDescending, std::int32_t secondaryColumn, bool secondaryDescending);
    // Reserves room for every preset, then searches for all of them by name.
    void InitResults();
    // The places of the current instrument's playlist, in order; an empty
    // place gives a result with empty fields.
    void ShowPlaylist(std::int32_t idx);
    // Refreshes the filter lists' items and runs the last search (or shows
    // the playlist) again once the browser attached its components.
    void RefreshResults() override;
    // Gives the list the first column of the statement's rows as its items.
    void FillFilterList(SmartFilledComponent& list, const std::string& sql);

    // Makes the result with an instrument and a path the current preset;
    // std::out_of_range past the results, nothing without results.
    void SetCurrentResult(std::int32_t index);
    // SetCurrentResult for an index inside the results only.
    void SelectResultIfValid(std::int32_t index);

    // Stores the mode and has the panel run the search again.
    void SetPlaylistMode(bool playlistMode);
    bool IsPlaylistMode() const { return mPlaylistMode; }
    void SelectPlaylist(std::int32_t idx);
    // Shows the remembered playlist with its place entry as current preset.
    void SelectPlaylistEntry(std::int32_t entry);
    // Makes the current preset's instrument the active instrument (true) or
    // clears the instruments list (false), then searches again.
    bool SelectInstrumentOfCurrentPreset(bool select);

    // The item the keyboard toggled: its name, its list's label and whether
    // it is now active.
    struct ToggledFilterItem
    {
        std::string mName;
        std::string mLabel;
        bool mActive = false;
    };
    // Toggles the hovered item of the first filter list that has one, then
    // refreshes; nothing when no list has a hovered item.
    std::optional<ToggledFilterItem> ToggleFilterItem();
    // start plus the item counts of the lists; a null list adds nothing.
    static std::int32_t CountFilterItems(const std::vector<SmartFilledComponent*>& lists, std::int32_t start);
    // Moves the hover from its position over all filter lists (0 when no
    // list has one) by offset, wrapping around, onto an item that can take
    // it, searching forwards for an offset of 0 or more, else backwards.
    void SelectFilterItemByOffset(std::int32_t offset);

    // Moves the pending result row by offset (wrapping around); its preset's
    // name, or empty when there is no result.
    std::string GetPresetNameAtOffset(std::int32_t offset);
    // As GetPresetNameAtOffset; timer 1 applies the row 1000 ms after the
    // last step.
    void SelectPresetAtOffset(std::int32_t offset);
    // The position of the hovered filter item over all filter lists, in the
    // order types, factory packs, user packs, characteristics, instruments;
    // -1 while no list has one.
    std::int32_t SelectedFilterItemIndex() const;

    // The row of the result list with the id's bank and name: the hint when
    // it is one, else the first; -1 for none.
    std::int32_t FindResultIndex(const PresetDataId& id, std::int32_t hint) const;
    std::int32_t FindCurrentResultIndex() const;
    // Makes the first row from index on (backwards from index) that has a
    // path the current preset, when it has an instrument.
    void SelectResultFrom(std::int32_t index);
    void SelectResultBackFrom(std::int32_t index);
    // The step of the next and previous buttons: the new current index, -1
    // past the ends, 0 when the current preset is not among the results or
    // the studio view moved on to the next instrument.
    std::int32_t SelectNextResult();
    std::int32_t SelectPreviousResult();
    // Makes a row inside the results the pending one and starts timer 1; its
    // preset's name, or empty.
    std::string SetPendingSelection(std::int32_t index);
    const std::vector<PresetResult>& GetResults() const { return mPresetDatabase.mResults; }

    // The playlists list's own side: it shows the selected playlist and
    // place, and the result steps follow its studio view while the playlist
    // mode is on.
    void AttachStudioView(IStudioView* playlists) { mStudioView = playlists; }

    // Playlists of the current instrument. The writers save the playlists
    // file afterwards unless a background update runs.
    virtual void AddOrRenamePlaylist(const std::string& name, std::int32_t idx, bool factory);
    virtual void SetPlaylistEntry(const std::string& filePath, std::int32_t playlistIdx, std::int32_t entryIdx);
    virtual void DeletePlaylist(std::int32_t idx);
    // Empties the places of the preset in the playlist.
    virtual void RemovePresetFromPlaylist(const std::string& filePath, std::int32_t playlistIdx);
    virtual std::vector<PlaylistInfo> GetPlaylists();
    // (playlist idx, playlist name) of the playlists, of any instrument, that hold the preset.
    virtual std::vector<NumberedText> GetPlaylistsOfPreset(const std::string& filePath);
    // (place idx, preset path) of every place; empty places have an empty path.
    virtual std::vector<NumberedText> GetPlaylistPresets(std::int32_t idx);
    // Gives the playlist of that name a new place in the list.
    virtual void MovePlaylist(const std::string& name, std::int32_t oldIdx, std::int32_t newIdx);
    // Saves the playlists file unless an update runs or stopped half way.
    void SavePlaylistsIfIdle();

    // True when no background update is held or the held one has ended.
    bool IsUpdateFinished() const;

    // The value and time stamp of "UpdateCounter" the results were last
    // refreshed for.
    const StatusRow& GetLastUpdateCounter() const { return mLastUpdateCounter; }

    PresetDatabase& GetPresetDatabase() { return mPresetDatabase; }

private:
    // The lists in the order of the keyboard's movement: types, factory
    // packs, user packs, characteristics, instruments.
    std::vector<SmartFilledComponent*> NavigationLists() const;
    // The four lists every filtered search needs.
    bool AreSearchListsAttached() const;
    // Collects each visible list's names that lead to results under the
    // other lists' conditions and hands them over.
    void UpdateMatchMarks(const SearchConditions& conditions, const std::string& base,
                          const std::string& characteristicsGroup);
    // Runs the panel's refresh with a new query, or the last search without
    // a panel.
    void RefreshPanelOrSearch();

    // The update between the lock's exchange and its release.
    void IndexPresetFolders(bool noWait);
    // Takes the update lock and starts the update, or only watches.
    void CheckForUpdate(bool background);
    void CollectBackgroundUpdate();
    // The rows changed under the panel: it searches again.
    void TellBrowserResultsChanged();
    // Whether "UpdateCounter" moved since the last refresh; keeps the new row.
    bool UpdateCounterMoved();
    // The instrument the studio view steps through; 0 when it is not on.
    std::int32_t StudioViewInstrument() const;
    // One step (+1 or -1) through the results.
    std::int32_t StepResult(std::int32_t step);
    // The playlist's key for the current instrument; empty when none.
    std::string FindPlaylistKey(std::int32_t idx);
    // Reads the playlists file and removes from the database the playlists
    // and entries it does not hold; false when the file could not be read
    // whole (the database is then left alone).
    bool SyncPlaylistsWithFile(std::vector<Playlist>& playlists);

    // A transaction of the operation's own, unless a background update runs
    // on the connection (its statements then join the update's transaction).
    std::unique_ptr<DatabaseTransaction> BeginOwnTransaction(bool ownTransaction);
    // An immediate transaction for an operation that writes files with its
    // rows (none while a background update runs, as above). Its answer to
    // "BEGIN IMMEDIATE": not 0, logged, when another connection holds the
    // file's write lock; the operation then writes nothing.
    std::int32_t BeginWriteTransaction(std::unique_ptr<DatabaseTransaction>& transaction, const char* operation);
    // EditPreset inside the caller's transaction.
    bool EditOnePreset(const PresetEditRequest& request);
    // Logs and refuses a key text that is not a decimal integer.
    static bool AcceptKey(const std::string& key, const char* operation);
    // The key of a name in a table of unique names, inserted when missing.
    std::int32_t GetOrAddNameKey(const std::string& table, const std::string& name);
    std::int32_t InsertNames(const std::string& table, const std::vector<std::string>& names);

    PresetDatabase mPresetDatabase;
    CharacteristicLinks mCharacteristicLinks;
    std::future<std::int32_t> mUpdateTask;
    // Set before the worker starts and cleared as its last step: the worker
    // itself asks whether a background update runs.
    std::atomic<bool> mBackgroundUpdate{false};
    std::atomic<bool> mResultsChanged{false};
    std::atomic<bool> mStopRequested{false};
    // False while an update brings the playlists in line with their file,
    // and after an update that stopped before every entry was back: the
    // file, the master copy, is then not overwritten.
    std::atomic<bool> mPlaylistsComplete{true};
    StatusRow mLastUpdateCounter{"0", 0};
    bool mFactoryPresetsEditable = false;
    bool mPlaylistMode = false;
    bool mComponentsAttached = false;
    IStudioView* mStudioView = nullptr;
    IResultsPanel* mBrowser = nullptr;
    SmartFilledComponent* mFactoryPacks = nullptr;
    SmartFilledComponent* mUserPacks = nullptr;
    SmartFilledComponent* mTypes = nullptr;
    SmartFilledComponent* mCharacteristics = nullptr;
    SmartFilledComponent* mPlaylists = nullptr;
    SmartFilledComponent* mInstruments = nullptr;
    LastSearch mLastSearch;
};
} // namespace Quindel::JuceQuindelLib
