#pragma once

#include "Preset/PresetDataId.h"
#include "PresetBrowser/Database.h"
#include "PresetBrowser/PresetResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The browser controller's database: the connection, brought to the current
// schema at construction, with the results of the last search and the
// current preset.
class PresetDatabase
{
public:
    // How long a statement waits for a peer's lock before it fails as busy.
    static constexpr std::int32_t kBusyTimeoutMs = 1000;

    // Opens the file, replaces a file of an older schema, creates the tables
    // of a file that has none and registers the instruments. Lets a
    // DatabaseError of the open pass.
    PresetDatabase(const std::string& databasePath, const std::vector<std::string>& instrumentNames,
                   const std::string& currentInstrument, std::int32_t busyTimeoutMs = kBusyTimeoutMs);
    PresetDatabase(const PresetDatabase&) = delete;
    PresetDatabase& operator=(const PresetDatabase&) = delete;

    // Creates the ten tables in one transaction, one progress line each on
    // standard output.
    void CreateTables();
    // The lookup indexes, where missing.
    void CreateIndexes();
    // Registers the instruments the product table knows and keeps their keys
    // as the instrument filter.
    void AddInstruments(const std::vector<std::string>& instrumentNames, const std::string& currentInstrument);

    // Stores the Status row with the current time; SQLite's result code.
    std::int32_t WriteStatus(const std::string& name, const std::string& value);
    // Reads a Status row; an absent row gives an empty value and 0.
    std::int32_t ReadStatus(const std::string& name, std::string& value, std::uint64_t& timestamp);
    // Writes value to the Status row inside one transaction between two WAL
    // checkpoints (full or passive) and hands back the row's previous value
    // and time stamp; a failed read writes nothing and leaves value as it was.
    std::int32_t ExchangeStatus(const std::string& name, std::string& value, std::uint64_t& timestamp, bool full);

    std::string GetDatabaseFolder() const;
    std::string GetCurrentInstrument() const { return mCurrentInstrument; }
    const std::vector<std::string>& GetInstrumentKeys() const { return mInstrumentKeys; }
    std::size_t GetResultCount() const { return mResults.size(); }
    // Makes the pending row, when it is a result with an instrument and a
    // path, the current preset; the pending index becomes -1. The pending
    // index when it was inside the results, else -1.
    std::int32_t ApplyPendingSelection();
    // Makes the row the current preset: identity, path and index.
    void MakeCurrent(std::int32_t index);
    // No current preset: a default identity, no path, both indexes -1.
    void ClearCurrent();
    Database& GetDatabase() { return mDatabase; }

    // The browser's state: the current preset, its position in the results,
    // the position a step through the results chose, the last search's rows.
    PresetDataId mCurrentPreset;
    std::int32_t mCurrentIndex = -1;
    std::int32_t mPendingIndex = -1;
    std::vector<PresetResult> mResults;
    std::string mCurrentPresetPath;

private:
    std::vector<std::string> mInstrumentKeys;
    std::string mCurrentInstrument;
    Database mDatabase;
    std::string mDatabasePath;
};
} // namespace Quindel::JuceQuindelLib
