#pragma once

#include <string>

namespace Quindel::JuceQuindelLib
{
// Statements of the preset database held as named texts.

// One number: the tables of the file.
inline const std::string kTableCountQuery = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'";

// Followed by the quoted names and "')": one key per known instrument name.
inline const std::string kInstrumentKeysQuery = "SELECT key_id FROM Instruments WHERE name IN ('";

// The three pieces of the preset identity query: its columns, its table and
// the joins of the side tables.
inline const std::string kPresetIdentityColumns =
    "SELECT pi.key_id, pi.name AS presetName, i.key_id AS instruID, i.version AS instruVers, sd.name AS sdName, "
    "t.name AS typeName, p.name AS pkName, pi.favorite AS pFav, p.factory as pkFactory, pi.comment, pi.mode ";
inline const std::string kPresetIdentityFrom = " FROM Preset_Id pi ";
inline const std::string kPresetIdentityJoins =
    " INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN Types t ON t.key_id = pi.type INNER JOIN "
    "Sound_Designers sd ON sd.key_id = pi.sound_designer INNER JOIN Packs p ON p.key_id = pi.pack ";

// The identity columns of presets, read by ReadPresetIdentityRow; followed
// by a WHERE clause (" WHERE pi.key_id=" and a key for one preset).
inline const std::string kPresetIdentityQuery = kPresetIdentityColumns + kPresetIdentityFrom + kPresetIdentityJoins;

// Followed by a key and ") )": the names of one preset's characteristics.
inline const std::string kPresetCharacteristicsQuery =
    "SELECT name FROM Characteristics WHERE key_id IN (SELECT Characteristic_key FROM Preset_Characteristics WHERE "
    "preset_key IN (";

// Pairs of key and name.
inline const std::string kAllCharacteristicsQuery = "SELECT key_id, name FROM Characteristics";

// Followed by keys joined by ", " and ")": one row per selected preset.
inline const std::string kSelectionDetailsQuery =
    "SELECT pi.key_id AS pID, pi.comment, pi.name AS pName,  pack AS pack_id, i.name AS iName, sd.name AS sdName, "
    "pi.type AS type_id, t.name AS tName, p.name AS pkName, pi.favorite AS pFav, pi.file_path AS pPath FROM "
    "Preset_Id pi INNER JOIN Types t ON t.key_id = pi.type INNER JOIN Instruments i ON i.key_id = pi.instrument_key "
    "INNER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer INNER JOIN Packs p ON p.key_id = pi.pack WHERE "
    "pi.key_id IN (";
// The 15 columns of the result queries after their first, read by
// PresetResultRowCallback.
inline const std::string kResultColumns =
    "pi.name AS pName, t.name AS tName, p.name AS pkName, pi.key_id AS pKey, pi.file_path AS pPath, sd.name AS "
    "sdName, p.name AS packName, t.name AS typeName, i.name AS iName, pi.key_id AS pID, pi.instrument_key, "
    "pi.favorite, p.factory, pi.mode";

// The joins of the filtered search, followed by its condition.
inline const std::string kSearchJoins =
    "INNER JOIN Types t ON t.key_id = pi.type INNER JOIN Instruments i ON i.key_id = pi.instrument_key INNER JOIN "
    "Packs p ON p.key_id = pi.pack INNER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer ";

// Followed by the playlist's idx, " and pl.instrument_id = ", the instrument
// and " ORDER BY ppl.idx ASC": every place of one playlist.
inline const std::string kPlaylistResultsQuery =
    "SELECT pi.key_id," + kResultColumns +
    " FROM Preset_Playlists ppl LEFT OUTER JOIN Preset_id pi ON pi.key_id = ppl.preset_key LEFT OUTER JOIN Types t "
    "ON t.key_id = pi.type LEFT OUTER JOIN Instruments i ON i.key_id = pi.instrument_key LEFT OUTER JOIN Packs p ON "
    "p.key_id = pi.pack LEFT OUTER JOIN Sound_Designers sd ON sd.key_id = pi.sound_designer INNER JOIN Playlists pl "
    "ON pl.key_id = ppl.playlist_key WHERE pl.idx = ";
} // namespace Quindel::JuceQuindelLib
