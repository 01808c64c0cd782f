#pragma once

#include "Preset/PresetDataId.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// Row readers handed to Database::execute, in SQLite's callback form; each
// returns 0 and reads a NULL column as an empty text. A reader may throw on
// a value it cannot convert; the connection catches it and ends the
// statement as failed.
using RowCallback = int (*)(void* context, int columnCount, char** values, char** names);

// Context: std::string. A row of exactly one column assigns its text (the
// last row wins).
int ReadFirstColumnText(void* context, int columnCount, char** values, char** names);

// Context: std::uint32_t. A row of exactly one column is read as an unsigned
// decimal number ("invalid stoul argument", "stoul argument out of range").
int ReadFirstColumnNumber(void* context, int columnCount, char** values, char** names);

// Context: std::map<std::string, std::string>. Every non-NULL value under its
// column's name.
int ReadNameValueMap(void* context, int columnCount, char** values, char** names);

// Context: std::vector<std::string>. Appends every non-NULL value in column order.
int ReadValueList(void* context, int columnCount, char** values, char** names);

// Context: PresetDataId. A row of the 11 preset identity columns
// (kPresetIdentityQuery) fills a default identity stamped with the current
// time (the last row wins); a row of another count is skipped.
int ReadPresetIdentity(void* context, int columnCount, char** values, char** names);

// Context: std::vector<PresetDataId>. Appends one identity, as
// ReadPresetIdentity makes it, per row of the 11 identity columns.
int ReadPresetIdentityList(void* context, int columnCount, char** values, char** names);

// Context: std::vector<PresetResult>. Appends one result per row of the 15
// result columns (kResultColumns); a row of another count is skipped. An
// empty place of a playlist gives a result with empty fields.
int PresetResultRowCallback(void* context, int columnCount, char** values, char** names);

// The value and time stamp of one Status row.
struct StatusRow
{
    std::string mValue;
    std::uint64_t mTimestamp = 0;
};

// Context: StatusRow. A row of exactly two columns: the value text and the
// time stamp as an unsigned 64-bit decimal number (std::invalid_argument or
// std::out_of_range when it is not one).
int ReadStatusRow(void* context, int columnCount, char** values, char** names);
} // namespace Quindel::JuceQuindelLib
