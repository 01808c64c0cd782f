/*
 * Reduces the rows of a selection query to one SelectionDetails, row by row. The reader has the
 * form of a SQLite row callback, so the result builds up in the context object across calls,
 * starting from empty fields.
 */
#include "PresetBrowser/SelectionDetails.h"

#include "PresetBrowser/PresetEditRequest.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
constexpr int kDetailsColumns = 11;
}

void MergeSelectionValue(std::string& field, const std::string& value)
{
    if (field.empty())
        field = value;
    else if (field != value)
        field = kMultipleSelection;
}

int ReadSelectionDetailsRow(void* context, int columnCount, char** values, char**)
{
    // Zero lets sqlite3_exec go on to the next row; another value would abort the query.
    if (columnCount != kDetailsColumns)
        return 0;
    auto& details = *static_cast<SelectionDetails*>(context);
    // SQLite passes a NULL column as a null pointer, from which no std::string may be built.
    const auto text = [values](int column) { return values[column] != nullptr ? std::string(values[column]) : ""; };
    details.mKeys.push_back(text(0));
    // The order must match columns 1 to 10 of the query; column 0 is the key.
    std::string* const fields[] = {
        &details.mComment, &details.mName,     &details.mPackKey,  &details.mInstrumentName, &details.mSoundDesigner,
        &details.mTypeKey, &details.mTypeName, &details.mPackName, &details.mFavourite,      &details.mFilePath};
    for (int column = 1; column < kDetailsColumns; ++column)
        MergeSelectionValue(*fields[column - 1], text(column));
    return 0;
}
} // namespace Quindel::JuceQuindelLib
