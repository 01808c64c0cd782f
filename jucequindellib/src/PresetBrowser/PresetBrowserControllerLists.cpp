/*
 * Reads preset, pack and type lists from the database and builds the conditions of a preset
 * search. The two preset lists share ReadPresetList and differ in their WHERE text and sort order,
 * while pack and type names mostly go through GetDistinctNames. BuildSearchCondition turns the
 * state of the filter components into SQL text: part of it is added to the caller's WHERE, the
 * rest is returned as separate conditions for packs, types, instruments and search text.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/PresetListQueries.h"
#include "PresetBrowser/SqlText.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// Runs the count first, so that the rows land in room reserved for them.
std::vector<PresetDataId> ReadPresetList(Database& database, const std::string& where, const std::string& order)
{
    std::vector<PresetDataId> presets;
    // The count uses the same WHERE text as the rows, so a condition has to fit both statements. A
    // differing count would only cost a reallocation.
    presets.reserve(database.QueryInt(PresetCountQuery(where)));
    // The pieces are joined without separators, so the order text has to bring its own leading
    // space. ReadPresetIdentityList receives the address of the local vector as its context.
    database.execute(kPresetIdentityQuery + where + order, ReadPresetIdentityList, &presets);
    return presets;
}
} // namespace

// Sorting on the lowered name puts "bass" and "Bass" side by side.
std::vector<PresetDataId> PresetBrowserController::GetPresetList(std::int32_t mode, std::uint32_t instrument)
{
    return ReadPresetList(mPresetDatabase.GetDatabase(), PresetListWhere(mode, instrument),
                          " ORDER BY LOWER(pi.name) ASC");
}

// Sorts by t.name rather than by the preset's own name, so presets that tie on it come in no fixed
// order.
std::vector<PresetDataId> PresetBrowserController::GetFilteredPresetList(std::int32_t mode, const std::string& pack,
                                                                         std::int32_t factoryKind,
                                                                         const std::string& type,
                                                                         std::uint32_t instrument)
{
    return ReadPresetList(mPresetDatabase.GetDatabase(),
                          FilteredPresetListWhere(mode, pack, factoryKind, type, instrument),
                          " ORDER BY LOWER(t.name) ASC");
}

// The table and column names become part of the statement; callers here pass fixed texts for them,
// not user input.
std::vector<std::string> PresetBrowserController::GetDistinctNames(const std::string& table, std::int32_t mode,
                                                                   std::uint32_t instrument,
                                                                   const std::string& joinColumn,
                                                                   const std::string& filterColumn,
                                                                   const std::string& filterValue)
{
    std::vector<std::string> names;
    mPresetDatabase.GetDatabase().QueryList(
        DistinctNamesQuery(table, mode, instrument, joinColumn, filterColumn, filterValue), names);
    return names;
}

std::vector<std::string> PresetBrowserController::GetPackNames(std::int32_t factoryKind, std::int32_t mode,
                                                               std::uint32_t instrument)
{
    return GetDistinctNames("Packs", mode, instrument, "pack", "factory", PackNamesFilterValue(factoryKind));
}

std::vector<std::string> PresetBrowserController::GetTypeNames(std::int32_t mode, std::uint32_t instrument)
{
    return GetDistinctNames("Types", mode, instrument, "type", "", "");
}

// Needs a query of its own because it limits by both pack and factory kind, while GetDistinctNames
// takes a single filter column.
std::vector<std::string> PresetBrowserController::GetTypeNamesOfPack(std::int32_t mode, const std::string& pack,
                                                                     std::int32_t factoryKind, std::uint32_t instrument)
{
    std::vector<std::string> names;
    mPresetDatabase.GetDatabase().QueryList(TypeNamesOfPackQuery(mode, pack, factoryKind, instrument), names);
    return names;
}

// Takes no mode or instrument, unlike GetPackNames.
std::vector<std::string> PresetBrowserController::GetPackNamesByFactory(std::int32_t factoryKind)
{
    std::vector<std::string> names;
    mPresetDatabase.GetDatabase().QueryList(PackNamesByFactoryQuery(factoryKind), names);
    return names;
}

// The text in where is extended, not replaced. With withoutFilters set, the components are not
// asked, but the instrument fallback, the favourites test and the search text still apply.
PresetBrowserController::SearchConditions PresetBrowserController::BuildSearchCondition(const std::string& searchText,
                                                                                        bool favouritesOnly,
                                                                                        std::string& where,
                                                                                        bool withoutFilters)
{
    SearchConditions conditions;
    if (!withoutFilters)
    {
        // The characteristics' part brings its own joins and WHERE.
        if (mCharacteristics != nullptr)
            where += mCharacteristics->BuildAndCondition();
        // A component that is not set counts as one without a condition.
        const std::string factory = mFactoryPacks != nullptr ? mFactoryPacks->BuildOrCondition() : std::string();
        const std::string user = mUserPacks != nullptr ? mUserPacks->BuildOrCondition() : std::string();
        // With A from the factory packs and B from the user packs this gives "( A OR B )"; if one
        // is empty the other stands alone, and if both are, the result is empty. The brackets hold
        // the OR together when further conditions are joined on with AND.
        conditions.mPacks = factory.empty() ? user : user.empty() ? factory : "( " + factory + " OR " + user + " )";
        if (mTypes != nullptr)
            conditions.mTypes = mTypes->BuildOrCondition();
        if (mInstruments != nullptr)
            conditions.mInstruments = mInstruments->BuildOrCondition();
    }
    // Without an instrument filter the search is limited to the instruments the database object
    // lists. Keys 3 and 7 give "(pi.instrument_key IN (3,7))".
    if (conditions.mInstruments.empty())
    {
        // Keys read back enter the statement only as decimal integers.
        std::vector<std::string> keys;
        for (const std::string& key : mPresetDatabase.GetInstrumentKeys())
            if (IsDecimalKey(key))
                keys.push_back(key);
        // With no usable key the condition stays empty, which avoids an IN with an empty list.
        if (!keys.empty())
            conditions.mInstruments = "(pi.instrument_key IN (" + JoinTexts(keys, ",") + "))";
    }
    // Has to follow the characteristics' part: that text starts with joins, which must stand ahead
    // of conditions added to the WHERE.
    AppendWhereConditions(where, {favouritesOnly ? "(favorite='1')" : ""});
    conditions.mSearch = SearchTextCondition(searchText);
    return conditions;
}
} // namespace Quindel::JuceQuindelLib
