/*
 * Answers which characteristic names a set of results carries from a copy of the database's links.
 * NamesOf first calls Follow, which repeats the query only when the rows' version has changed or
 * the last read failed. The per-preset lists hold positions in the name table, so both are always
 * cleared and filled together.
 */
#include "PresetBrowser/CharacteristicLinks.h"

#include <cstdlib>
#include <map>

namespace Quindel::JuceQuindelLib
{
namespace
{
struct CharacteristicLinksRows
{
    std::vector<std::string>& mNames;
    std::unordered_map<std::int32_t, std::vector<std::size_t>>& mNamesByPreset;
    std::map<std::string, std::size_t> mIndexes;
};

// A link without preset or name leads to no result: it is left out, as the
// joins of the list's own query leave it.
int CharacteristicLinksReadRow(void* context, int columnCount, char** values, char**)
{
    auto& rows = *static_cast<CharacteristicLinksRows*>(context);
    if (columnCount != 2 || values[0] == nullptr || values[1] == nullptr)
        return 0;
    // A known name returns its existing position. The rows (1, "Warm"), (2, "Warm"), (2, "Dry")
    // give the names Warm, Dry and the lists 1: {0}, 2: {0, 1}.
    const auto [at, added] = rows.mIndexes.emplace(values[1], rows.mNames.size());
    if (added)
        rows.mNames.push_back(at->first);
    rows.mNamesByPreset[static_cast<std::int32_t>(std::strtol(values[0], nullptr, 10))].push_back(at->second);
    return 0;
}
} // namespace

bool CharacteristicLinks::Follow(Database& database)
{
    // Taken before the query, so a later version triggers a new read.
    const Database::RowsVersion version = database.GetRowsVersion();
    if (mRead && version == mVersion)
        return true;
    mNames.clear();
    mNamesByPreset.clear();
    CharacteristicLinksRows rows{mNames, mNamesByPreset, {}};
    mRead = database.execute("SELECT pc.preset_key, c.name FROM Preset_Characteristics pc JOIN Characteristics c ON "
                             "pc.characteristic_key = c.key_id",
                             CharacteristicLinksReadRow, &rows) == 0;
    mVersion = version;
    return mRead;
}

bool CharacteristicLinks::NamesOf(Database& database, const std::vector<PresetResult>& results,
                                  std::vector<std::string>& names)
{
    if (!Follow(database))
        return false;
    // One flag per name keeps a name shared by many results from being added twice.
    std::vector<bool> carried(mNames.size(), false);
    for (const PresetResult& result : results)
    {
        const auto links = mNamesByPreset.find(result.mKey);
        if (links != mNamesByPreset.end())
            for (const std::size_t index : links->second)
                carried[index] = true;
    }
    names.clear();
    for (std::size_t index = 0; index < mNames.size(); ++index)
        if (carried[index])
            names.push_back(mNames[index]);
    return true;
}
} // namespace Quindel::JuceQuindelLib
