/*
 * Holds the SQL that builds the preset database as two constant lists, one of tables and one of
 * indexes. The index statements name tables from the first list, so those tables must exist before
 * they run. IF NOT EXISTS makes each statement repeatable, but it also means that a column edited
 * here does not reach a file that already has the table.
 */
#include "PresetBrowser/DatabaseSchema.h"

namespace Quindel::JuceQuindelLib
{
const std::array<TableDefinition, 10>& GetDatabaseTables()
{
    // SQLite accepts a foreign key to a table that does not exist yet, so Preset_Characteristics
    // may come before Preset_Id. Packs are unique by name and factory together: ("Bass", 0) and
    // ("Bass", 1) can coexist, a second ("Bass", 0) cannot. A playlist place defaults to
    // preset_key -1, and the outer joins of kPlaylistResultsQuery still return a place whose
    // preset is not found.
    static const std::array<TableDefinition, 10> tables{{
        {"Status", "CREATE TABLE IF NOT EXISTS `Status` (`name` TEXT NOT NULL PRIMARY KEY, `value` TEXT NOT NULL, "
                   "`timestamp` TEXT NOT NULL)"},
        {"Characteristics",
         "CREATE TABLE IF NOT EXISTS `Characteristics` (`key_id` INTEGER PRIMARY KEY, `name` TEXT UNIQUE NOT NULL)"},
        {"Instruments", "CREATE TABLE IF NOT EXISTS `Instruments` (`key_id` INTEGER PRIMARY KEY, `name` TEXT NOT NULL, "
                        "`version` TEXT NOT NULL)"},
        {"Packs", "CREATE TABLE IF NOT EXISTS `Packs` (`key_id` INTEGER PRIMARY KEY, `name` TEXT NOT NULL, `factory` "
                  "INTEGER DEFAULT 0, CONSTRAINT `uc_Pack` UNIQUE (`name`, `factory`))"},
        {"Preset_Characteristics",
         "CREATE TABLE IF NOT EXISTS `Preset_Characteristics` (`key_id` INTEGER NOT NULL PRIMARY KEY, `preset_key` "
         "INTEGER, `characteristic_key` INTEGER, FOREIGN KEY (`preset_key`) REFERENCES `Preset_Id` (`key_id`), "
         "FOREIGN KEY (`characteristic_key`) REFERENCES `Characteristics` (`key_id`), CONSTRAINT `uc_Preset_Char` "
         "UNIQUE (`preset_key`, `characteristic_key`))"},
        {"Preset_Id",
         "CREATE TABLE IF NOT EXISTS `Preset_Id` (`key_id` INTEGER PRIMARY KEY, `name` TEXT NOT NULL, `type` INTEGER "
         "NOT NULL, `instrument_key` INTEGER NOT NULL, `sound_designer` INTEGER NOT NULL, `rating` REAL NOT NULL "
         "DEFAULT 0.0, `pack` INTEGER NOT NULL, `comment` TEXT NOT NULL DEFAULT '', `file_path` TEXT UNIQUE NOT NULL, "
         "`time_last_save` TEXT NOT NULL, `favorite` INTEGER DEFAULT 0, `mode` INTEGER DEFAULT 0, FOREIGN KEY "
         "(`instrument_key`) REFERENCES `Instruments` (`key_id`))"},
        {"Sound_Designers", "CREATE TABLE IF NOT EXISTS `Sound_Designers` (`key_id` INTEGER PRIMARY KEY, `name` TEXT "
                            "UNIQUE NOT NULL)"},
        {"Types", "CREATE TABLE IF NOT EXISTS `Types` (`key_id` INTEGER PRIMARY KEY, `name` TEXT UNIQUE NOT NULL)"},
        {"Preset_Playlists",
         "CREATE TABLE IF NOT EXISTS `Preset_Playlists` (`key_id` INTEGER NOT NULL PRIMARY KEY, `preset_key` INTEGER "
         "DEFAULT -1, `playlist_key` INTEGER, `idx` INTEGER DEFAULT 0, FOREIGN KEY (`preset_key`) REFERENCES "
         "`Preset_Id` (`key_id`), FOREIGN KEY (`playlist_key`) REFERENCES `Playlists` (`key_id`))"},
        {"Playlists", "CREATE TABLE IF NOT EXISTS `Playlists` (`key_id` INTEGER PRIMARY KEY, `name` TEXT NOT NULL "
                      "DEFAULT '', `idx` INTEGER DEFAULT 0, `instrument_id` INTEGER DEFAULT 0, `factory` INTEGER "
                      "DEFAULT 0)"},
    }};
    return tables;
}

// The last index leads with characteristic_key because the one behind uc_Preset_Char leads with
// preset_key and cannot look up by characteristic. With preset_key as its second column, it yields
// the matching presets without reading the table.
const std::array<const char*, 3>& GetDatabaseIndexes()
{
    // The pack menu lists the presets of each pack and type; a search over
    // characteristics starts from their names.
    static const std::array<const char*, 3> indexes{
        "CREATE INDEX IF NOT EXISTS `idx_Preset_Id_pack` ON `Preset_Id` (`pack`)",
        "CREATE INDEX IF NOT EXISTS `idx_Preset_Id_type` ON `Preset_Id` (`type`)",
        "CREATE INDEX IF NOT EXISTS `idx_Preset_Characteristics_characteristic` ON `Preset_Characteristics` "
        "(`characteristic_key`, `preset_key`)"};
    return indexes;
}
} // namespace Quindel::JuceQuindelLib
