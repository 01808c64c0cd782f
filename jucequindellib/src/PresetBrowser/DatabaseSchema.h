#pragma once

#include <array>

namespace Quindel::JuceQuindelLib
{
// The schema version kept in PRAGMA user_version.
constexpr int kDatabaseSchemaVersion = 8;

struct TableDefinition
{
    const char* mName;
    const char* mCreateStatement;
};

// The ten tables of the preset database in their creation order. Other
// instances of the library read the same file: names, types, defaults and
// constraints are a file format.
const std::array<TableDefinition, 10>& GetDatabaseTables();

// Indexes over the tables' columns for the browser's lookups: they change
// no table, so other instances of the library read the file as before, and
// are created when missing at every opening.
const std::array<const char*, 3>& GetDatabaseIndexes();

// The columns of Preset_Id, in their order.
constexpr std::array<const char*, 12> kPresetIdColumns{"key_id",         "name",           "type",     "instrument_key",
                                                       "sound_designer", "rating",         "pack",     "comment",
                                                       "file_path",      "time_last_save", "favorite", "mode"};
} // namespace Quindel::JuceQuindelLib
