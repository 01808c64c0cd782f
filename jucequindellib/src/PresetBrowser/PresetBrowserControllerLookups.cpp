/*
 * Answers small questions about the database, such as the path, key or name that belongs to a
 * given value, and gathers the details of a selection. Most methods build one statement, run it
 * through the shared Database and return what it filled in, with an empty text standing for "not
 * found". Names go into the SQL through EscapeSqlQuotes, since a quote in a name would otherwise
 * end the literal. AddNamedValue is the one that writes: it adds a typed pack or type and then
 * reloads the editor that supplied it.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/SqlText.h"
#include "core/RuntimeConversions.h"

#include <algorithm>

namespace Quindel::JuceQuindelLib
{
namespace
{
// Context: std::map<std::int32_t, std::string>; rows of key and name.
int ReadKeyNameRow(void* context, int columnCount, char** values, char**)
{
    // Rows with a missing key or name are skipped, because a null pointer can't be made into a
    // string. If a key came twice, the later name would win.
    if (columnCount == 2 && values[0] != nullptr && values[1] != nullptr)
        (*static_cast<std::map<std::int32_t, std::string>*>(context))[ReadInt32(values[0])] = values[1];
    return 0;
}

// The table name is pasted in as it stands, so it must be a fixed text, as both callers pass. An
// empty name gives an empty key without a query.
std::string NameKeyText(Database& database, const std::string& table, const std::string& name)
{
    std::string key;
    if (!name.empty())
        database.QueryString("SELECT key_id FROM " + table + " WHERE name = '" + EscapeSqlQuotes(name) + "'", key);
    return key;
}
} // namespace

// A name alone does not identify a preset, so instrument and pack have to match too. The inner
// join means a preset whose pack has no row in Packs is not found.
std::string PresetBrowserController::GetPresetFilePath(const PresetDataId& id)
{
    std::string path;
    mPresetDatabase.GetDatabase().QueryString(
        "SELECT file_path FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE pi.name='" +
            EscapeSqlQuotes(id.mName) +
            "' AND pi.instrument_key=" + std::to_string(static_cast<std::uint32_t>(id.mInstrumentId)) +
            " AND p.name='" + EscapeSqlQuotes(id.mPack) + "'",
        path);
    return path;
}

// Looks across all packs and instruments. The test is on the path, so a row with an empty path
// counts as absent.
bool PresetBrowserController::PresetNameExists(const std::string& name)
{
    std::string path;
    mPresetDatabase.GetDatabase().QueryString(
        "SELECT file_path FROM Preset_Id WHERE name='" + EscapeSqlQuotes(name) + "'", path);
    return !path.empty();
}

// Factory and user packs are not told apart, the same rule that AddNamedValue's insert follows.
bool PresetBrowserController::PackExists(const std::string& name)
{
    std::string found;
    mPresetDatabase.GetDatabase().QueryString("SELECT name FROM Packs WHERE name='" + EscapeSqlQuotes(name) + "'",
                                              found);
    return !found.empty();
}

// Uses two queries, since a preset has one identity row but can have several characteristics. An
// unknown key gives back a default PresetDataId.
PresetDataId PresetBrowserController::GetPresetById(std::uint32_t key)
{
    PresetDataId id;
    const std::string keyText = std::to_string(key);
    mPresetDatabase.GetDatabase().execute(kPresetIdentityQuery + " WHERE pi.key_id=" + keyText, ReadPresetIdentity,
                                          &id);
    GetCharacteristicsOfPreset(keyText, id.mCharacteristics);
    return id;
}

std::uint32_t PresetBrowserController::GetPresetCount()
{
    const std::vector<std::string>& keys = mPresetDatabase.GetInstrumentKeys();
    // With no instrument keys every preset is counted, because an IN list can't be left empty;
    // keys 1 and 4 give "IN (1,4)".
    return mPresetDatabase.GetDatabase().QueryInt(
        keys.empty() ? "SELECT COUNT(key_id) FROM Preset_Id"
                     : "SELECT COUNT(key_id) FROM Preset_Id WHERE instrument_key IN (" + JoinTexts(keys, ",") + ")");
}

void PresetBrowserController::GetCharacteristicsOfPreset(const std::string& keyText, std::vector<std::string>& names)
{
    // The key is pasted into the statement, hence the check. The closing brackets end ones that
    // the query constant leaves open. An empty key leaves names as it was.
    if (!keyText.empty() && AcceptKey(keyText, "GetCharacteristicsOfPreset"))
        mPresetDatabase.GetDatabase().QueryList(kPresetCharacteristicsQuery + keyText + ") )", names);
}

// Returns the database's result code; the names arrive through the parameter.
std::int32_t PresetBrowserController::GetAllCharacteristicNames(std::vector<std::string>& names)
{
    return mPresetDatabase.GetDatabase().QueryList("SELECT name FROM Characteristics ORDER BY LOWER(name) ASC", names);
}

// The names come unsorted, unlike those of GetAllCharacteristicNames.
std::vector<std::string> PresetBrowserController::GetAllTypeNames()
{
    std::vector<std::string> names;
    mPresetDatabase.GetDatabase().QueryList("SELECT name FROM Types", names);
    return names;
}

std::string PresetBrowserController::GetInstrumentName(std::uint32_t instrumentId)
{
    std::string name;
    mPresetDatabase.GetDatabase().QueryString(
        "SELECT name FROM Instruments WHERE key_id = " + std::to_string(instrumentId), name);
    return name;
}

std::string PresetBrowserController::GetPackKeyText(const std::string& name)
{
    return NameKeyText(mPresetDatabase.GetDatabase(), "Packs", name);
}

std::string PresetBrowserController::GetTypeKeyText(const std::string& name)
{
    return NameKeyText(mPresetDatabase.GetDatabase(), "Types", name);
}

std::map<std::int32_t, std::string> PresetBrowserController::LoadCharacteristicKeys()
{
    std::map<std::int32_t, std::string> names;
    mPresetDatabase.GetDatabase().execute(kAllCharacteristicsQuery, ReadKeyNameRow, &names);
    return names;
}

// The indexes are positions in the current result list, not keys, so they are valid only until
// those results change.
SelectionDetails PresetBrowserController::GetSelectionDetails(const std::vector<std::int32_t>& selectedIndexes)
{
    SelectionDetails details;
    const std::vector<PresetResult>& results = mPresetDatabase.mResults;
    std::vector<std::string> keys;
    for (const std::int32_t index : selectedIndexes)
        if (index >= 0 && static_cast<std::size_t>(index) < results.size())
            keys.push_back(std::to_string(results[static_cast<std::size_t>(index)].mKey));
    // Nothing valid selected returns the defaults and keeps an empty IN list out of both queries.
    if (keys.empty())
        return details;
    const std::string keyList = JoinTexts(keys, ", ");
    Database& database = mPresetDatabase.GetDatabase();
    database.execute(kSelectionDetailsQuery + keyList + ")", ReadSelectionDetailsRow, &details);
    std::vector<std::string> factoryFlags;
    database.QueryList("SELECT factory FROM Packs WHERE key_id IN ( SELECT DISTINCT pack FROM Preset_Id WHERE key_id "
                       "IN (" +
                           keyList + "))",
                       factoryFlags);
    // One preset from a factory pack is enough: the flags "0" and "1" give true.
    details.mFactory = std::find(factoryFlags.begin(), factoryFlags.end(), "1") != factoryFlags.end();
    return details;
}

// Acts only on text that is new: the selected item, an empty text and the multiple-selection
// marker are ignored. A table other than Packs or Types gets no insert, only the reload.
void PresetBrowserController::AddNamedValue(INamedValueEditor& editor, const std::string& table)
{
    const std::string name = editor.GetTypedText();
    if (name == editor.GetSelectedItem() || name.empty() || name == kMultipleSelection)
        return;
    if (table == "Packs")
    {
        const std::string escaped = EscapeSqlQuotes(name);
        // A pack of that name, factory or user, stops the insert.
        mPresetDatabase.GetDatabase().execute(
            "INSERT INTO Packs (name, factory) SELECT '" + escaped + "'," + (mFactoryPresetsEditable ? "1" : "0") +
            " WHERE NOT EXISTS(SELECT name from Packs WHERE name = '" + escaped + "')");
    }
    else if (table == "Types")
    {
        GetOrAddTypeKey(name);
    }
    // Reloading comes after the insert so that the list can include the new name; if it still
    // lacks it, the typed text is selected directly.
    const std::vector<std::string> names = editor.ReloadAllItems();
    if (std::find(names.begin(), names.end(), name) == names.end())
        editor.SelectText(name);
}
} // namespace Quindel::JuceQuindelLib
