#pragma once

#include "Preset/PresetDataId.h"
#include "PresetBrowser/PresetDatabase.h"

#include <cstdint>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class DatabaseTransaction;

// The centre of the preset browser: owns the preset database and keeps its
// rows in line with the preset files. Every text that reaches a statement is
// escaped; key texts must be decimal integers, or the statement is refused.
class PresetBrowserController
{
public:
    // Builds the database and inserts the default characteristics.
    PresetBrowserController(const std::string& databasePath, const std::vector<std::string>& instrumentNames,
                            const std::string& currentInstrument, bool checkForUpdate, bool background);
    virtual ~PresetBrowserController();
    PresetBrowserController(const PresetBrowserController&) = delete;
    PresetBrowserController& operator=(const PresetBrowserController&) = delete;

    // Registers what the preset refers to, then rewrites the row of its path
    // or inserts one; the preset's key. A time of 0 reads the file's time.
    virtual std::int32_t UpdatePreset(const PresetDataId& id, const std::string& filePath, std::uint64_t time,
                                      bool ownTransaction);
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
    // The preset's file path; empty when not found.
    std::string GetFilePathById(const std::string& key);
    // The file of the preset with the id's name, instrument and pack; empty
    // when none is stored.
    virtual std::string GetPresetFilePath(const PresetDataId& id);
    // Removes the preset's rows and its file; rows stay when the file does.
    std::int32_t RemovePreset(const std::string& key, const std::string& filePath);
    std::int32_t RemovePresetById(const std::string& key);
    std::int32_t RemovePresetByPath(const std::string& filePath);
    // Adds one to the Status row "UpdateCounter" ("0" when it is no number).
    std::int32_t IncrementUpdateCounter();

    // True when no background update is held or the held one has ended.
    bool IsUpdateFinished() const;

    PresetDatabase& GetPresetDatabase() { return mPresetDatabase; }

private:
    // A transaction of the operation's own, unless a background update runs
    // on the connection (its statements then join the update's transaction).
    std::unique_ptr<DatabaseTransaction> BeginOwnTransaction(bool ownTransaction);
    // Logs and refuses a key text that is not a decimal integer.
    static bool AcceptKey(const std::string& key, const char* operation);
    // The key of a name in a table of unique names, inserted when missing.
    std::int32_t GetOrAddNameKey(const std::string& table, const std::string& name);
    std::int32_t InsertNames(const std::string& table, const std::vector<std::string>& names);

    PresetDatabase mPresetDatabase;
    std::future<std::int32_t> mUpdateTask;
};
} // namespace Quindel::JuceQuindelLib
