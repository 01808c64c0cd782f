/*
 * Converts SQL result rows into strings, numbers, containers and preset records. The statement's
 * runner calls a reader once per row with an untyped context pointer, which the reader casts back,
 * so the context must have exactly the type that reader expects. Readers with a fixed layout check
 * the column count before touching the values and leave the context unchanged when it differs.
 */
#include "PresetBrowser/RowReaders.h"

#include "Preset/PresetProducts.h"
#include "PresetBrowser/PresetResult.h"
#include "core/RuntimeConversions.h"

#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
std::string ColumnText(const char* value)
{
    // Building a std::string from a null pointer is undefined, so NULL columns are caught here.
    return value != nullptr ? std::string(value) : std::string();
}

constexpr int kIdentityColumns = 11;
constexpr int kResultColumnCount = 15;

// An empty place of a playlist has no values: its numbers read as 0.
std::int32_t ColumnNumber(const char* value)
{
    // Text that is not a number also reads as 0, without an exception.
    return value != nullptr ? std::atoi(value) : 0;
}

// Column 0, the key, is not part of the identity.
PresetDataId MakeIdentity(char** values)
{
    // Callers must have checked for 11 columns, since indexes up to 10 are read unchecked.
    PresetDataId id;
    id.mName = ColumnText(values[1]);
    id.mInstrumentId = ReadInt32(ColumnText(values[2]));
    id.mVersion = ColumnText(values[3]);
    id.mSoundDesigner = ColumnText(values[4]);
    id.mType = ColumnText(values[5]);
    id.mPack = ColumnText(values[6]);
    id.mIsFavourite = ColumnText(values[7]) == "1";
    id.mIsFactory = ColumnText(values[8]) == "1";
    id.mComment = ColumnText(values[9]);
    id.mMode = ReadInt32(ColumnText(values[10]));
    // Taken from the clock, not from the row, so two reads of the same preset can differ here.
    id.mSaveTime = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
    return id;
}
} // namespace

int ReadFirstColumnText(void* context, int columnCount, char** values, char**)
{
    // When no row arrives, the caller's initial value stays.
    if (columnCount == 1)
        *static_cast<std::string*>(context) = ColumnText(values[0]);
    // A nonzero return would make SQLite abort the statement.
    return 0;
}

int ReadFirstColumnNumber(void* context, int columnCount, char** values, char**)
{
    if (columnCount == 1)
        *static_cast<std::uint32_t*>(context) = ReadUInt32(ColumnText(values[0]));
    return 0;
}

int ReadNameValueMap(void* context, int columnCount, char** values, char** names)
{
    auto& map = *static_cast<std::map<std::string, std::string>*>(context);
    // Over several rows a later value replaces an earlier one of the same name, but a NULL leaves
    // the earlier one standing.
    for (int column = 0; column < columnCount; ++column)
        if (values[column] != nullptr)
            map[ColumnText(names[column])] = values[column];
    return 0;
}

int ReadValueList(void* context, int columnCount, char** values, char**)
{
    auto& list = *static_cast<std::vector<std::string>*>(context);
    // Skipped NULLs leave no gap, so positions in the list need not match column numbers.
    for (int column = 0; column < columnCount; ++column)
        if (values[column] != nullptr)
            list.emplace_back(values[column]);
    return 0;
}

int ReadPresetIdentity(void* context, int columnCount, char** values, char**)
{
    if (columnCount == kIdentityColumns)
        *static_cast<PresetDataId*>(context) = MakeIdentity(values);
    return 0;
}

int ReadPresetIdentityList(void* context, int columnCount, char** values, char**)
{
    // The identity is complete before it is appended, so a failed conversion adds no entry.
    if (columnCount == kIdentityColumns)
        static_cast<std::vector<PresetDataId>*>(context)->push_back(MakeIdentity(values));
    return 0;
}

int PresetResultRowCallback(void* context, int columnCount, char** values, char**)
{
    if (columnCount != kResultColumnCount)
        return 0;
    // Columns: key, pName, tName, pkName, pKey, pPath, sdName, packName,
    // typeName, iName, pID, instrument_key, favorite, factory, mode.
    PresetResult& result = static_cast<std::vector<PresetResult>*>(context)->emplace_back();
    // The references point into the vector and hold only until it grows again, so they are used
    // within this call alone.
    PresetDataId& id = result.mPreset;
    id.mName = ColumnText(values[1]);
    id.mType = ColumnText(values[2]);
    id.mPack = ColumnText(values[3]);
    id.mSoundDesigner = ColumnText(values[6]);
    id.mInstrumentId = ColumnNumber(values[11]);
    id.mIsFavourite = ColumnText(values[12]) == "1";
    id.mIsFactory = ColumnText(values[13]) == "1";
    id.mMode = ColumnNumber(values[14]);
    // The key comes from column 4, pKey, not from column 0. Version, comment and save time are not
    // in the row and keep their defaults.
    result.mKey = ColumnNumber(values[4]);
    result.mFilePath = ColumnText(values[5]);
    return 0;
}

int ReadStatusRow(void* context, int columnCount, char** values, char**)
{
    if (columnCount != 2)
        return 0;
    auto& row = *static_cast<StatusRow*>(context);
    row.mValue = ColumnText(values[0]);
    // A NULL time stamp becomes empty text and throws; the value above has been assigned by then.
    row.mTimestamp = std::stoull(ColumnText(values[1]), nullptr, 10);
    return 0;
}
} // namespace Quindel::JuceQuindelLib
