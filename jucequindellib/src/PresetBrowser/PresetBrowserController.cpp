/*
 * Writes presets, their lookup names and their links into the preset database, and starts the
 * update that brings the database up to date. Preset rows refer to packs, sound designers and
 * types by integer key, so those rows must exist before the preset row is written. Many writers
 * take an ownTransaction flag, which lets a caller put several of them into one transaction. A
 * background update shares this object with the caller: while it runs the writers open no
 * transaction of their own, and the destructor waits for it before saving the playlists.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/DatabaseLog.h"
#include "PresetBrowser/DatabaseSchema.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetPath.h"
#include "PresetBrowser/SqlText.h"
#include "core/RuntimeConversions.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace Quindel::JuceQuindelLib
{
namespace
{
const std::vector<std::string> kDefaultCharacteristics{
    "Acid",  "Aggressive", "Ambient", "Bizarre", "Bright", "Complex", "Dark",   "Digital", "Ensemble",
    "Funky", "Hard",       "Long",    "Noise",   "Quiet",  "Short",   "Simple", "Soft",    "Soundtrack"};

// A lock row older than this was left by a process that died while updating.
constexpr std::uint64_t kLockLifetimeSeconds = 120;

// Clears the running flag as the worker's last step, also when it throws.
struct BackgroundUpdateEnd
{
    // Refers to the controller's own flag, so the controller must outlive the worker; its
    // destructor waits for that.
    std::atomic<bool>& mRunning;
    ~BackgroundUpdateEnd() { mRunning = false; }
};

std::string FlagText(bool flag)
{
    return flag ? "1" : "0";
}

std::string KeyText(std::int32_t key)
{
    return std::to_string(key);
}

// The path is compared as exact text, so it must have the form the rows are stored in. It sits
// inside a quoted literal, hence the escaping.
std::string PathCondition(const std::string& path)
{
    return "SELECT key_id FROM Preset_Id WHERE file_path='" + EscapeSqlQuotes(path) + "'";
}

// A time of 0 means "take it from the file". If the file's write time cannot be read, the current
// time stands in.
std::uint64_t ResolveSaveTime(const std::string& filePath, std::uint64_t time)
{
    if (time != 0)
        return time;
    std::uint64_t fileTime = 0;
    return ReadFileWriteTime(filePath, fileTime) ? fileTime : static_cast<std::uint64_t>(GetCurrentTimeSeconds());
}

// Gives one text per item, in the collection's order, ready to be joined into a multi-row VALUES
// list.
template <class Collection, class Format>
std::vector<std::string> FormatEach(const Collection& items, Format format)
{
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (const auto& item : items)
        texts.push_back(format(item));
    return texts;
}
} // namespace

PresetBrowserController::PresetBrowserController(const std::string& databasePath,
                                                 const std::vector<std::string>& instrumentNames,
                                                 const std::string& currentInstrument, bool checkForUpdate,
                                                 bool background, std::int32_t busyTimeoutMs)
    : mPresetDatabase(databasePath, instrumentNames, currentInstrument, busyTimeoutMs)
{
    // Runs at each start with OR IGNORE. linkPresetToCharacteristics refuses names without a row,
    // so the defaults have to be there early.
    AddCharacteristics(kDefaultCharacteristics);
    // The update reads the playlists file: its place must be known first.
    PlaylistComponent::GetFirstPlaylistPresetPath();
    if (checkForUpdate)
        CheckForUpdate(background);
}

// Uses the "DBUpdate" status row as a lock between processes. Depending on what the exchange
// brings back, this either watches by timer, updates on the calling thread, or starts a worker.
void PresetBrowserController::CheckForUpdate(bool background)
{
    std::string value = "1";
    std::uint64_t timestamp = 0;
    const std::int32_t result = mPresetDatabase.ExchangeStatus("DBUpdate", value, timestamp, true);
    const std::int64_t now = GetCurrentTimeSeconds();
    // The distance is taken in either direction because the values are unsigned: with now 1000 and
    // a timestamp of 1005 the age is 5, where a plain subtraction would wrap to a huge number.
    const std::uint64_t age = static_cast<std::uint64_t>(now) > timestamp ? static_cast<std::uint64_t>(now) - timestamp
                                                                          : timestamp - static_cast<std::uint64_t>(now);
    // A failed exchange counts like a held lock. With now 1000, a lock stamped 900 has age 100 and
    // is respected; one stamped 870 has age 130, over the limit of 120, and is taken over.
    if (result != 0 || (value != "0" && age <= kLockLifetimeSeconds))
    {
        startTimer(kUpdateTimer, kWatchIntervalMs);
        return;
    }
    if (!background)
    {
        UpdateDatabase(true);
        return;
    }
    // Must be set before the worker starts. Set afterwards, it could overwrite the false of a
    // worker that had already ended, and IsUpdateFinished would stay false for good.
    mBackgroundUpdate = true;
    mUpdateTask = std::async(std::launch::async,
                             [this]
                             {
                                 const BackgroundUpdateEnd end{mBackgroundUpdate};
                                 return UpdateDatabase(false);
                             });
    startTimer(kUpdateTimer, kBackgroundIntervalMs);
}

// The order matters: the timers stop first so no tick starts new work, then the worker is asked to
// stop and awaited because it uses this object, and only then are the playlists saved from a
// database at rest.
PresetBrowserController::~PresetBrowserController()
{
    stopTimer(kUpdateTimer);
    stopTimer(kSelectionTimer);
    if (mUpdateTask.valid())
    {
        mStopRequested = true;
        // wait, unlike get, does not rethrow an exception the worker ended with, which must not
        // leave a destructor.
        mUpdateTask.wait();
    }
    // SaveToFile replaces the whole file, so saving a half-filled database would erase the user's
    // entries that are not back yet.
    if (mPlaylistsComplete)
        PlaylistComponent::SaveToFile(*this);
    else
        LogPreset(CLog::kError, "[Playlist] The update stopped before every playlist entry was back: the playlists "
                                "file is kept as it is");
}

// Also true when no background update was ever started; an update on the calling thread does not
// change the flag.
bool PresetBrowserController::IsUpdateFinished() const
{
    return !mBackgroundUpdate;
}

// Null means the writes run without a transaction of their own, either because the caller has one
// open or because the background update is running. Callers must therefore test the pointer before
// Commit. SQLite does not nest BEGIN, which is why inner calls pass false.
std::unique_ptr<DatabaseTransaction> PresetBrowserController::BeginOwnTransaction(bool ownTransaction)
{
    if (!ownTransaction || !IsUpdateFinished())
        return nullptr;
    return std::make_unique<DatabaseTransaction>(mPresetDatabase.GetDatabase());
}

// Zero means the caller may go on, but the transaction can still be null while a background update
// runs. The immediate kind asks for the write lock at the start, so a rival connection shows up
// here before anything has been changed.
std::int32_t PresetBrowserController::BeginWriteTransaction(std::unique_ptr<DatabaseTransaction>& transaction,
                                                            const char* operation)
{
    if (!IsUpdateFinished())
        return 0;
    transaction =
        std::make_unique<DatabaseTransaction>(mPresetDatabase.GetDatabase(), DatabaseTransaction::Kind::Immediate);
    const std::int32_t result = transaction->GetBeginResult();
    if (result == 0)
        return 0;
    // The transaction never began, so the caller must not be left with an object it could commit.
    transaction.reset();
    LogPreset(CLog::kError, operation, " refused: the database's write lock is held by another connection (error ",
              result, ")");
    return result;
}

// Keys are joined into SQL without quotes, so only decimal integers may get through. The operation
// is the name the log line shows for the caller.
bool PresetBrowserController::AcceptKey(const std::string& key, const char* operation)
{
    if (IsDecimalKey(key))
        return true;
    LogDatabase(CLog::kError, operation, " : refused key '", key, "', not a decimal integer");
    return false;
}

// Stores a preset whether or not it is known: it creates the missing lookup rows, looks for a row
// with the same normalised path, and updates that row or inserts a new one. An update keeps the
// row's key, so links and playlist places stay valid. Returns the key.
std::int32_t PresetBrowserController::UpdatePreset(const PresetDataId& id, const std::string& filePath,
                                                   std::uint64_t time, bool ownTransaction)
{
    const auto transaction = BeginOwnTransaction(ownTransaction);
    const std::uint64_t saveTime = ResolveSaveTime(filePath, time);
    AddInstrumentRow(id.mInstrumentId, GetInstrumentDisplayName(id.mInstrumentId),
                     std::to_string(GetProductMajorVersion(static_cast<unsigned>(id.mInstrumentId))));
    const std::int32_t pack = GetOrAddPackKey(id.mPack, id.mIsFactory);
    const std::int32_t soundDesigner = GetOrAddSoundDesignerKey(id.mSoundDesigner);
    const std::int32_t type = GetOrAddTypeKey(id.mType);

    // Rows are stored under the normalised path: looking them up by any other
    // form would insert a second row under a new key.
    const std::string path = NormalizePresetPath(filePath);
    std::string keyText;
    mPresetDatabase.GetDatabase().QueryString(PathCondition(path), keyText);
    std::int32_t key = 0;
    // An empty text means the query found no row.
    if (!keyText.empty())
    {
        PresetRowUpdate update;
        update.mSoundDesigner = KeyText(soundDesigner);
        update.mFavourite = id.mIsFavourite;
        update.mComment = id.mComment;
        update.mTime = saveTime;
        update.mMode = std::to_string(id.mMode);
        update.mType = KeyText(type);
        update.mPack = KeyText(pack);
        // Name and path are filled in here, so both are rewritten; UpdateExistingPreset leaves
        // them empty and UpdatePresetRow then keeps the stored ones.
        update.mName = id.mName;
        update.mPath = path;
        update.mUpdateComment = true;
        update.mUpdateFavourite = true;
        UpdatePresetRow(keyText, update);
        key = std::atoi(keyText.c_str());
    }
    else
    {
        key = InsertPresetRow({id.mName, type, static_cast<std::uint32_t>(id.mInstrumentId), soundDesigner, pack, path,
                               id.mComment, saveTime, id.mMode, id.mIsFavourite});
    }
    // Must come before the linking, which needs a row for each name.
    AddCharacteristics(id.mCharacteristics);
    linkPresetToCharacteristics(id.mCharacteristics, KeyText(key), false);
    if (transaction)
        transaction->Commit();
    return key;
}

// One transaction covers the whole batch, so the inner calls get false. The time 0 makes each
// preset take its own file's write time.
void PresetBrowserController::UpdatePresets(const std::vector<std::pair<PresetDataId, std::string>>& saved)
{
    const auto transaction = BeginOwnTransaction(true);
    for (const auto& [id, filePath] : saved)
        UpdatePreset(id, filePath, 0, false);
    if (transaction)
        transaction->Commit();
}

// Unlike UpdatePreset this only looks up the pack, sound designer, type and characteristics. They
// have to be added beforehand, for instance with AddPacks and AddTypes, or the row gets key 0 for
// the missing ones.
std::int32_t PresetBrowserController::AddPreset(const PresetDataId& id, const std::string& filePath, std::uint64_t time,
                                                bool ownTransaction)
{
    const auto transaction = BeginOwnTransaction(ownTransaction);
    const std::uint64_t saveTime = ResolveSaveTime(filePath, time);
    const std::int32_t pack = QueryKey("SELECT key_id FROM Packs WHERE name = '" + EscapeSqlQuotes(id.mPack) +
                                       "' AND factory = " + FlagText(id.mIsFactory));
    const std::int32_t soundDesigner =
        QueryKey("SELECT key_id FROM Sound_Designers WHERE name = '" + EscapeSqlQuotes(id.mSoundDesigner) + "'");
    const std::int32_t type = QueryKey("SELECT key_id FROM Types WHERE name = '" + EscapeSqlQuotes(id.mType) + "'");
    const std::int32_t key =
        InsertPresetRow({id.mName, type, static_cast<std::uint32_t>(id.mInstrumentId), soundDesigner, pack, filePath,
                         id.mComment, saveTime, id.mMode, id.mIsFavourite});
    linkPresetToCharacteristics(id.mCharacteristics, KeyText(key), false);
    if (transaction)
        transaction->Commit();
    return key;
}

// Changes a row that is already known by key and leaves its name and path alone. The time is
// stored as given; 0 is not replaced by the file's time here. As in AddPreset, the lookup rows
// must exist already.
void PresetBrowserController::UpdateExistingPreset(const PresetDataId& id, const std::string& keyText,
                                                   std::uint64_t time, bool ownTransaction)
{
    if (!AcceptKey(keyText, "UpdateExistingPreset"))
        return;
    const auto transaction = BeginOwnTransaction(ownTransaction);
    PresetRowUpdate update;
    update.mSoundDesigner = KeyText(
        QueryKey("SELECT key_id FROM Sound_Designers WHERE name = '" + EscapeSqlQuotes(id.mSoundDesigner) + "'"));
    update.mFavourite = id.mIsFavourite;
    update.mComment = id.mComment;
    update.mTime = time;
    update.mMode = std::to_string(id.mMode);
    update.mType = KeyText(QueryKey("SELECT key_id FROM Types WHERE name = '" + EscapeSqlQuotes(id.mType) + "'"));
    update.mPack = KeyText(QueryKey("SELECT key_id FROM Packs WHERE name = '" + EscapeSqlQuotes(id.mPack) +
                                    "' AND factory = " + FlagText(id.mIsFactory)));
    update.mUpdateComment = true;
    update.mUpdateFavourite = true;
    UpdatePresetRow(keyText, update);
    linkPresetToCharacteristics(id.mCharacteristics, keyText, false);
    if (transaction)
        transaction->Commit();
}

// Inserts under the normalised path. INSERT OR REPLACE removes a row it conflicts with and adds a
// fresh one, which can carry a new key, so the old key is read before the insert and the new one
// afterwards by the same path.
std::int32_t PresetBrowserController::InsertPresetRow(const PresetRow& row)
{
    Database& database = mPresetDatabase.GetDatabase();
    const std::string path = NormalizePresetPath(row.mPath);
    std::string replacedKey;
    database.QueryString(PathCondition(path), replacedKey);
    database.execute("INSERT OR REPLACE INTO Preset_Id (name, type, instrument_key, sound_designer, pack, file_path, "
                     "time_last_save, comment, mode, favorite) SELECT '" +
                     EscapeSqlQuotes(row.mName) + "','" + KeyText(row.mType) + "','" + std::to_string(row.mInstrument) +
                     "','" + KeyText(row.mSoundDesigner) + "','" + KeyText(row.mPack) + "','" + EscapeSqlQuotes(path) +
                     "','" + std::to_string(row.mTime) + "', '" + EscapeSqlQuotes(row.mComment) + "', '" +
                     std::to_string(row.mMode) + "', " + FlagText(row.mFavourite));
    const std::int32_t key = QueryKey(PathCondition(path));
    // The replaced row's key may later be given to another preset: its
    // places and links follow the preset to its new key.
    if (!replacedKey.empty() && replacedKey != KeyText(key))
    {
        database.execute("UPDATE Preset_Playlists SET preset_key = " + KeyText(key) +
                         " WHERE preset_key = " + replacedKey);
        database.execute("UPDATE Preset_Characteristics SET preset_key = " + KeyText(key) +
                         " WHERE preset_key = " + replacedKey);
    }
    return key;
}

// Builds an UPDATE from the filled fields only. An empty text means "leave this column"; comment
// and favourite have flags of their own because an empty comment and false are real values to
// store.
std::int32_t PresetBrowserController::UpdatePresetRow(const std::string& keyText, const PresetRowUpdate& update)
{
    if (!AcceptKey(keyText, "UpdatePresetRow"))
        return 0;
    // The time is written in each case, which gives the SET list its first item and lets all later
    // parts start with a comma.
    std::string sql = "UPDATE Preset_Id SET time_last_save='" + std::to_string(update.mTime) + "'";
    if (!update.mSoundDesigner.empty())
        sql += ", sound_designer='" + EscapeSqlQuotes(update.mSoundDesigner) + "'";
    if (update.mUpdateFavourite)
        sql += ", favorite=" + FlagText(update.mFavourite);
    if (update.mUpdateComment)
        sql += ", comment='" + EscapeSqlQuotes(update.mComment) + "'";
    if (!update.mType.empty())
        sql += ", type='" + EscapeSqlQuotes(update.mType) + "'";
    if (!update.mPack.empty())
        sql += ", pack='" + EscapeSqlQuotes(update.mPack) + "'";
    if (!update.mName.empty())
        sql += ", name='" + EscapeSqlQuotes(update.mName) + "'";
    if (!update.mPath.empty())
        sql += ", file_path='" + EscapeSqlQuotes(update.mPath) + "'";
    if (!update.mMode.empty())
        sql += ", mode='" + EscapeSqlQuotes(update.mMode) + "'";
    return mPresetDatabase.GetDatabase().execute(sql + " WHERE key_id = " + keyText);
}

// A pack is identified by its name together with the factory flag, so one name can stand for a
// factory pack and a user pack with different keys. Inserting with OR IGNORE and then selecting
// gives the key whether or not the row was there. An empty name gets key 0 and no row.
std::int32_t PresetBrowserController::GetOrAddPackKey(const std::string& name, bool factory)
{
    if (name.empty())
        return 0;
    const std::string escaped = EscapeSqlQuotes(name);
    mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO Packs (name, factory) VALUES ('" + escaped + "', " +
                                          FlagText(factory) + " )");
    return QueryKey("SELECT key_id FROM Packs WHERE name = '" + escaped + "' AND factory = " + FlagText(factory));
}

std::int32_t PresetBrowserController::GetOrAddSoundDesignerKey(const std::string& name)
{
    return GetOrAddNameKey("Sound_Designers", name);
}

std::int32_t PresetBrowserController::GetOrAddTypeKey(const std::string& name)
{
    return GetOrAddNameKey("Types", name);
}

// The table name goes into the SQL as it is, so it must be a constant from the code, never outside
// text. An empty name gives 0 without adding a row.
std::int32_t PresetBrowserController::GetOrAddNameKey(const std::string& table, const std::string& name)
{
    if (name.empty())
        return 0;
    const std::string escaped = EscapeSqlQuotes(name);
    mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO " + table + " (name) VALUES ('" + escaped + "')");
    return QueryKey("SELECT key_id FROM " + table + " WHERE name = '" + escaped + "'");
}

// Gives 0 when there is no row: the text stays empty and atoi turns that into 0. Callers cannot
// tell this from a stored 0.
std::int32_t PresetBrowserController::QueryKey(const std::string& sql)
{
    std::string key;
    mPresetDatabase.GetDatabase().QueryString(sql, key);
    return std::atoi(key.c_str());
}

// Returns the statement's result, not a key, while AddInstrumentByName returns the instrument's
// id. An empty version is stored as "1".
std::int32_t PresetBrowserController::AddInstrumentRow(std::int32_t instrumentId, const std::string& name,
                                                       const std::string& version)
{
    if (name.empty() || instrumentId == 0)
        return 0;
    return mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO Instruments (key_id, name, version) VALUES ('" +
                                                 std::to_string(instrumentId) + "', '" + EscapeSqlQuotes(name) +
                                                 "', '" + EscapeSqlQuotes(version.empty() ? "1" : version) + "')");
}

std::int32_t PresetBrowserController::AddInstrumentByName(const std::string& name, const std::string& version)
{
    if (name.empty() || version.empty())
        return 0;
    // The id comes from the display name and is used as the row's key. A name that gives 0 adds no
    // row, and 0 is returned.
    const std::int32_t id = GetInstrumentIdFromDisplayName(name);
    if (id != 0)
        mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO Instruments (key_id, name, version) VALUES ('" +
                                              std::to_string(id) + "', '" + EscapeSqlQuotes(name) + "', '" +
                                              EscapeSqlQuotes(version) + "')");
    return id;
}

// Makes the preset's links match the given names exactly: links to other characteristics go,
// missing ones are added, and those that stay are not rewritten. The names must be distinct and
// have rows already.
std::int32_t PresetBrowserController::linkPresetToCharacteristics(const std::vector<std::string>& names,
                                                                  const std::string& presetKeyText, bool ownTransaction)
{
    if (!AcceptKey(presetKeyText, "linkPresetToCharacteristics"))
        return 0;
    Database& database = mPresetDatabase.GetDatabase();
    const auto transaction = BeginOwnTransaction(ownTransaction);
    std::int32_t result = 0;
    // Handled apart because an empty list would leave the VALUES clause below without a valid row.
    // No names means that all links of the preset go.
    if (names.empty())
    {
        result = database.execute("DELETE FROM Preset_Characteristics WHERE preset_key = " + presetKeyText);
    }
    else
    {
        std::vector<std::string> keys;
        database.QueryList("SELECT key_id FROM Characteristics WHERE name IN (" + QuoteList(names) + ")", keys);
        // The query returns one key per matching row, so fewer keys than names means that some
        // name has no row. Returning here, before the DELETE, keeps the existing links.
        if (keys.size() < names.size())
        {
            CSingleton<CLog>::GetInstance()->Assert(false, "PresetBrowserController::linkPresetToCharacteristics",
                                                    __LINE__, GetSourceFileName(__FILE__), "database",
                                                    "Some characteristics are missing in the database");
            return 0;
        }
        // With links to 1 and 2 and wanted keys 2 and 3, this deletes 1; the insert below then
        // offers 2 and 3, and OR IGNORE is there to pass over the 2 already linked.
        database.execute("DELETE FROM Preset_Characteristics WHERE preset_key = " + presetKeyText +
                         " AND characteristic_key NOT IN (" + QuoteList(keys) + ")");
        // For preset 5 and keys 2 and 3 the texts are "5,2" and "5,3", which the join below turns
        // into VALUES (5,2), (5,3).
        const std::vector<std::string> pairs =
            FormatEach(keys, [&](const std::string& key) { return presetKeyText + "," + key; });
        result = database.execute("INSERT OR IGNORE INTO Preset_Characteristics (preset_key, characteristic_key) "
                                  "VALUES (" +
                                  JoinTexts(pairs, "), (") + ")");
    }
    if (transaction)
        result = transaction->Commit();
    return result;
}

// Adds all names in one statement: A and B become VALUES ('A'), ('B'). The table name is not
// escaped and must be a constant.
std::int32_t PresetBrowserController::InsertNames(const std::string& table, const std::vector<std::string>& names)
{
    // Without this return the joined text would be VALUES (''), which adds a row with an empty
    // name.
    if (names.empty())
        return 0;
    const std::vector<std::string> escaped = FormatEach(names, EscapeSqlQuotes);
    return mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO " + table + " (name) VALUES ('" +
                                                 JoinTexts(escaped, "'), ('") + "')");
}

std::int32_t PresetBrowserController::AddCharacteristics(const std::vector<std::string>& names)
{
    return InsertNames("Characteristics", names);
}

std::int32_t PresetBrowserController::AddCharacteristicSet(const std::set<std::string>& names)
{
    return InsertNames("Characteristics", {names.begin(), names.end()});
}

std::int32_t PresetBrowserController::AddSoundDesigners(const std::set<std::string>& names)
{
    return InsertNames("Sound_Designers", {names.begin(), names.end()});
}

std::int32_t PresetBrowserController::AddTypes(const std::set<std::string>& names)
{
    return InsertNames("Types", {names.begin(), names.end()});
}

std::int32_t PresetBrowserController::AddPacks(const std::set<std::pair<std::string, bool>>& packs)
{
    // An empty set would produce VALUES (), which is no valid SQL.
    if (packs.empty())
        return 0;
    // The pair "Bass" and true becomes 'Bass',1. The set may hold the same name with both flags,
    // which gives two separate packs.
    const std::vector<std::string> items =
        FormatEach(packs, [](const std::pair<std::string, bool>& pack)
                   { return "'" + EscapeSqlQuotes(pack.first) + "'," + FlagText(pack.second); });
    return mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO Packs (name,factory) VALUES (" +
                                                 JoinTexts(items, "), (") + ")");
}

// Fills name and version from the product tables for each id. The ids are numbers already, so they
// need neither quotes nor a key check.
std::int32_t PresetBrowserController::AddInstrumentRows(const std::set<std::uint32_t>& instrumentIds)
{
    if (instrumentIds.empty())
        return 0;
    const std::vector<std::string> items =
        FormatEach(instrumentIds,
                   [](std::uint32_t id)
                   {
                       return std::to_string(id) + ",'" +
                              EscapeSqlQuotes(GetInstrumentDisplayName(static_cast<std::int32_t>(id))) + "','" +
                              std::to_string(GetProductMajorVersion(id)) + "'";
                   });
    return mPresetDatabase.GetDatabase().execute("INSERT OR IGNORE INTO Instruments (key_id, name, version) VALUES (" +
                                                 JoinTexts(items, "), (") + ")");
}

// Sets one column to the same number for all given presets in a single statement. Column and value
// go into the SQL unquoted, so the column must be one of the known ones and the value a decimal
// number.
std::int32_t PresetBrowserController::SetPresetsColumn(const std::vector<std::string>& keys, const std::string& column,
                                                       const std::string& value)
{
    if (keys.empty())
        return 0;
    const bool knownColumn =
        std::find(kPresetIdColumns.begin(), kPresetIdColumns.end(), column) != kPresetIdColumns.end();
    if (!knownColumn || !IsDecimalNumber(value))
    {
        LogDatabase(CLog::kError, "SetPresetsColumn : refused column '", column, "' or value '", value, "'");
        return 0;
    }
    // All keys are checked before the statement runs: one refused key means that no preset is
    // changed.
    for (const std::string& key : keys)
        if (!AcceptKey(key, "SetPresetsColumn"))
            return 0;
    return mPresetDatabase.GetDatabase().execute("UPDATE Preset_Id SET " + column + " = " + value +
                                                 " WHERE key_id IN (" + JoinTexts(keys, ", ") + ")");
}

// Empty both for a refused key and for a key without a row.
std::string PresetBrowserController::GetFilePathById(const std::string& key)
{
    std::string path;
    if (AcceptKey(key, "GetFilePathById"))
        mPresetDatabase.GetDatabase().QueryString("SELECT file_path FROM Preset_Id WHERE key_id = " + key, path);
    return path;
}

// Takes the preset's rows and its file away together. The rows go first, inside the transaction,
// then the file, and the commit comes last, so a file that cannot be deleted leaves the rows in
// place. A file already gone does not throw and does not stop the removal. With an empty key only
// the file is deleted.
std::int32_t PresetBrowserController::RemovePreset(const std::string& key, const std::string& filePath)
{
    if (!key.empty() && !AcceptKey(key, "RemovePreset"))
        return 0;
    Database& database = mPresetDatabase.GetDatabase();
    std::int32_t result = 0;
    try
    {
        std::unique_ptr<DatabaseTransaction> transaction;
        result = BeginWriteTransaction(transaction, "Preset removal");
        if (result != 0)
            return result;
        // Playlist places are set to -1 rather than deleted, so the place remains and the entries
        // after it keep their positions. A failing statement returns before the file is touched.
        if (!key.empty())
            for (const std::string& sql : {"UPDATE Preset_Playlists SET preset_key = -1 WHERE preset_key = " + key,
                                           "DELETE FROM Preset_Characteristics WHERE preset_key =" + key,
                                           "DELETE FROM Preset_Id WHERE key_id =" + key})
                if ((result = database.execute(sql)) != 0)
                    return result;
        // A file that cannot go throws before the commit: its rows stay.
        std::filesystem::remove(filePath);
        // Null while a background update is running; the statements then had no transaction of
        // their own here.
        if (transaction)
            result = transaction->Commit();
        // A removed preset is no current one: nothing announces its path again.
        if (result == 0 && !filePath.empty() && filePath == mPresetDatabase.mCurrentPresetPath)
            mPresetDatabase.ClearCurrent();
    }
    catch (const std::runtime_error& error)
    {
        LogPreset(CLog::kError, "Failed to remove preset ", key, " with error : ", error.what());
    }
    return result;
}

// The path has to be read before the removal, because afterwards the row that holds it is gone.
std::int32_t PresetBrowserController::RemovePresetById(const std::string& key)
{
    return RemovePreset(key, GetFilePathById(key));
}

std::int32_t PresetBrowserController::RemovePresetByPath(const std::string& filePath)
{
    std::string key;
    mPresetDatabase.GetDatabase().QueryString(PathCondition(filePath), key);
    // When no row has this path the key is empty, and RemovePreset deletes just the file.
    return RemovePreset(key, filePath);
}

// Reads the counter, adds one and writes it back. A failed read writes nothing, so the stored
// value is kept, and its error is returned.
std::int32_t PresetBrowserController::IncrementUpdateCounter()
{
    std::string value;
    std::uint64_t timestamp = 0;
    std::int32_t result = mPresetDatabase.ReadStatus("UpdateCounter", value, timestamp);
    if (result == 0)
    {
        std::string next = "0";
        try
        {
            // The sum is made in 64 bits, so 4294967295 becomes 4294967296 instead of wrapping to
            // 0. That value is beyond 32 bits, so the next call fails to read it and starts again
            // at "0".
            next = std::to_string(static_cast<std::uint64_t>(ReadUInt32(value)) + 1);
        }
        catch (const std::logic_error&)
        {
            // Not a number, or beyond 32 bits: the counter starts again.
        }
        result = mPresetDatabase.WriteStatus("UpdateCounter", next);
    }
    // Runs whether or not the counter was written; the returned result is that of the status read
    // or write, not of the checkpoint.
    mPresetDatabase.GetDatabase().Checkpoint(false);
    return result;
}
} // namespace Quindel::JuceQuindelLib
