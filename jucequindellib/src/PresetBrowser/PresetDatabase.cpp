/*
 * Brings the browser's SQLite file to the current schema and holds what the browser knows about
 * its last search and its current preset. Construction settles the schema version first, then the
 * tables or indexes, and last the instruments, since each step relies on the one before. Status
 * rows are read and written one by one or swapped in one transaction. A step through the results
 * leaves a pending index, which ApplyPendingSelection uses up and passes to MakeCurrent.
 */
#include "PresetBrowser/PresetDatabase.h"

#include "Preset/PresetProducts.h"
#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/DatabaseSchema.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/SqlText.h"
#include "core/PathHelpers.h"

#include <iostream>

namespace Quindel::JuceQuindelLib
{
PresetDatabase::PresetDatabase(const std::string& databasePath, const std::vector<std::string>& instrumentNames,
                               const std::string& currentInstrument, std::int32_t busyTimeoutMs)
    : mDatabase(databasePath, busyTimeoutMs), mDatabasePath(databasePath)
{
    const std::int32_t version = mDatabase.GetUserVersion();
    // A file stamped with a higher version than kDatabaseSchemaVersion is left as it is.
    if (version < kDatabaseSchemaVersion)
    {
        // SQLite reports 0 for a file that was never stamped, so such a file keeps its content and
        // only gets the number.
        if (version != 0)
        {
            mDatabase.ReCreateDatabase();
            // SQLite holds the busy timeout per connection and not in the file, so it is given
            // again after the file is recreated.
            mDatabase.SetBusyTimeout(busyTimeoutMs);
        }
        mDatabase.SetUserVersion(kDatabaseSchemaVersion);
    }
    // Counted after a possible recreation, so a replaced file gets its tables here as a new one
    // does.
    if (mDatabase.QueryInt(kTableCountQuery) == 0)
        CreateTables();
    else
        CreateIndexes();
    AddInstruments(instrumentNames, currentInstrument);
}

void PresetDatabase::CreateIndexes()
{
    // A failed index only costs speed; the connection logs it.
    for (const char* index : GetDatabaseIndexes())
        mDatabase.execute(index);
}

void PresetDatabase::CreateTables()
{
    DatabaseTransaction transaction(mDatabase);
    for (const TableDefinition& table : GetDatabaseTables())
    {
        std::cout << "Creating table " << table.mName << " : ";
        try
        {
            mDatabase.execute(table.mCreateStatement);
        }
        catch (const std::runtime_error&)
        {
            std::cout << "fail" << std::endl;
            // The progress line is finished first; the error then leaves before Commit and also
            // ends a construction in progress.
            throw;
        }
        std::cout << "success" << std::endl;
    }
    CreateIndexes();
    transaction.Commit();
}

void PresetDatabase::AddInstruments(const std::vector<std::string>& instrumentNames,
                                    const std::string& currentInstrument)
{
    // Cleared before the early return, so an empty instrument list leaves an empty filter and not
    // the old keys.
    mInstrumentKeys.clear();
    mCurrentInstrument = currentInstrument;
    if (instrumentNames.empty())
        return;
    std::cout << "Adding Instruments : ";
    for (const std::string& name : instrumentNames)
    {
        const std::int32_t id = GetInstrumentIdFromDisplayName(name);
        const unsigned version = GetProductMajorVersion(static_cast<unsigned>(id));
        if (name.empty() || id == 0 || version == 0)
            continue;
        // OR IGNORE skips a row that conflicts with a stored one, so registering the same
        // instruments again raises no error.
        mDatabase.execute("INSERT OR IGNORE INTO Instruments (key_id, name, version) VALUES (" + std::to_string(id) +
                          ", '" + EscapeSqlQuotes(name) + "', '" + std::to_string(version) + "')");
    }
    std::cout << "success" << std::endl;
    mDatabase.QueryList(kInstrumentKeysQuery + JoinEscaped(instrumentNames) + "')", mInstrumentKeys);
}

std::int32_t PresetDatabase::WriteStatus(const std::string& name, const std::string& value)
{
    return mDatabase.execute("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES ('" +
                             EscapeSqlQuotes(name) + "', '" + EscapeSqlQuotes(value) + "','" +
                             std::to_string(GetCurrentTimeSeconds()) + "')");
}

std::int32_t PresetDatabase::ReadStatus(const std::string& name, std::string& value, std::uint64_t& timestamp)
{
    StatusRow row;
    const std::int32_t code = mDatabase.execute(
        "SELECT value,timestamp FROM Status WHERE name = '" + EscapeSqlQuotes(name) + "'", ReadStatusRow, &row);
    value = row.mValue;
    timestamp = row.mTimestamp;
    return code;
}

std::int32_t PresetDatabase::ExchangeStatus(const std::string& name, std::string& value, std::uint64_t& timestamp,
                                            bool full)
{
    mDatabase.Checkpoint(full);
    DatabaseTransaction transaction(mDatabase);
    // Keeps the old text apart, because value still holds the new text that WriteStatus needs.
    std::string previous;
    const std::int32_t read = ReadStatus(name, previous, timestamp);
    if (read != 0)
    {
        transaction.Commit();
        return read;
    }
    const std::int32_t written = WriteStatus(name, value);
    value = previous;
    transaction.Commit();
    mDatabase.Checkpoint(full);
    return written;
}

std::string PresetDatabase::GetDatabaseFolder() const
{
    return GetParentFolder(mDatabasePath);
}
std::int32_t PresetDatabase::ApplyPendingSelection()
{
    const std::int32_t index = mPendingIndex;
    // Reset before the range check, so a pending index is used once even when it is rejected.
    mPendingIndex = -1;
    if (index < 0 || static_cast<std::size_t>(index) >= mResults.size())
        return -1;
    const PresetResult& result = mResults[static_cast<std::size_t>(index)];
    if (result.mPreset.mInstrumentId != 0 && !result.mFilePath.empty())
        MakeCurrent(index);
    return index;
}

void PresetDatabase::MakeCurrent(std::int32_t index)
{
    // A negative index becomes a huge one in the cast, so at() throws for it too, before the
    // current preset is touched.
    const PresetResult& result = mResults.at(static_cast<std::size_t>(index));
    mCurrentPreset = result.mPreset;
    mCurrentPresetPath = result.mFilePath;
    mCurrentIndex = index;
    mPendingIndex = -1;
}

void PresetDatabase::ClearCurrent()
{
    mCurrentPreset = PresetDataId();
    mCurrentPresetPath.clear();
    mCurrentIndex = -1;
    mPendingIndex = -1;
}
} // namespace Quindel::JuceQuindelLib
