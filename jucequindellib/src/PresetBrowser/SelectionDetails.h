#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// What the selected result rows have in common: each text holds the rows'
// common value, or kMultipleSelection where they differ.
struct SelectionDetails
{
    std::vector<std::string> mKeys;
    std::string mComment;
    std::string mName;
    std::string mPackKey;
    std::string mInstrumentName;
    std::string mSoundDesigner;
    std::string mTypeKey;
    std::string mTypeName;
    std::string mPackName;
    std::string mFavourite;
    std::string mFilePath;
    // True when the pack of any row is a factory pack.
    bool mFactory = false;
};

// An empty field takes the value; a field holding another value becomes
// kMultipleSelection.
void MergeSelectionValue(std::string& field, const std::string& value);

// Row reader of the selection details query (context: SelectionDetails): a
// row of 11 columns adds its key and merges its texts; other rows are skipped.
int ReadSelectionDetailsRow(void* context, int columnCount, char** values, char** names);
} // namespace Quindel::JuceQuindelLib
