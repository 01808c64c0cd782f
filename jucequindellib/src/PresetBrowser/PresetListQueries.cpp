/*
 * Builds the SQL text of the preset and name lists; no statement is run here. Small helpers turn
 * one argument into a condition, or into empty text when the argument sets no limit, and
 * AppendWhereConditions joins what is left into a WHERE clause. The conditions and sort terms
 * refer to the table aliases pi, p, t, sd and i, so a clause fits only a statement that defines
 * the aliases it uses. The functions share no state that changes.
 */
#include "PresetBrowser/PresetListQueries.h"

#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/SqlText.h"

namespace Quindel::JuceQuindelLib
{
namespace
{
// Being an inner join, it also drops presets whose instrument_key has no row in Instruments.
const std::string kInstrumentJoin = " INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";

// The preset lists write two blanks before the mode, the name lists one.
std::string ModeCondition(std::int32_t mode, const char* prefix)
{
    return mode == kAllModes ? std::string() : prefix + std::to_string(mode);
}

std::string ListModeCondition(std::int32_t mode)
{
    return ModeCondition(mode, "  pi.mode =");
}

std::string InstrumentCondition(std::uint32_t instrument)
{
    return instrument == kAllInstruments ? std::string() : " pi.instrument_key =" + std::to_string(instrument);
}

std::string InstrumentJoin(std::uint32_t instrument)
{
    return instrument == kAllInstruments ? std::string() : kInstrumentJoin;
}

std::string ListFactoryCondition(std::int32_t factoryKind)
{
    // A kind other than 2 and 1 ends up as factory = 1, whereas PackNamesFilterValue sets no limit
    // for an unknown kind.
    if (factoryKind == kListAnyPack)
        return {};
    return std::string(" p.factory = ") + (factoryKind == kListUserPacks ? "0" : "1");
}

std::string PackCondition(const std::string& pack)
{
    return pack.empty() ? std::string() : " p.name = '" + EscapeSqlQuotes(pack) + "'";
}

const char* SortExpression(std::int32_t column)
{
    switch (column)
    {
    case 1: return "LOWER(pi.name)";
    case 2: return "LOWER(t.name)";
    case 3: return "LOWER(sd.name)";
    case 4: return "pi.favorite";
    case 5: return "LOWER(i.name)";
    case 6: return "LOWER(p.name)";
    default: return nullptr;
    }
}

std::string SortTerm(std::int32_t column, bool descending)
{
    // The null result for an unknown column is tested first, since a std::string must not be built
    // from a null pointer.
    const char* expression = SortExpression(column);
    return expression == nullptr ? std::string() : std::string(expression) + (descending ? " DESC " : " ASC ");
}
} // namespace

void AppendWhereConditions(std::string& where, std::initializer_list<std::string> conditions)
{
    // Testing the clause itself, not the position in the list, puts WHERE before the first
    // condition present and lets a caller extend a clause already begun. With an empty clause, an
    // empty condition followed by " pi.instrument_key =5" gives " WHERE  pi.instrument_key =5".
    for (const std::string& condition : conditions)
        if (!condition.empty())
            where += (where.empty() ? " WHERE " : " AND ") + condition;
}

std::string PresetListWhere(std::int32_t mode, std::uint32_t instrument)
{
    std::string where;
    AppendWhereConditions(where, {ListModeCondition(mode), InstrumentCondition(instrument)});
    return where;
}

std::string FilteredPresetListWhere(std::int32_t mode, const std::string& pack, std::int32_t factoryKind,
                                    const std::string& type, std::uint32_t instrument)
{
    const std::string typeCondition = type.empty() ? std::string() : "t.name = '" + EscapeSqlQuotes(type) + "' ";
    std::string where;
    AppendWhereConditions(where, {PackCondition(pack), ListFactoryCondition(factoryKind), typeCondition,
                                  ListModeCondition(mode), InstrumentCondition(instrument)});
    return where;
}

std::string PresetCountQuery(const std::string& where)
{
    // The clause is appended directly, so it must be empty or start with a blank, as
    // AppendWhereConditions makes it.
    return "SELECT COUNT(pi.key_id) " + kPresetIdentityFrom + kPresetIdentityJoins + where;
}

std::string DistinctNamesQuery(const std::string& table, std::int32_t mode, std::uint32_t instrument,
                               const std::string& joinColumn, const std::string& filterColumn,
                               const std::string& filterValue)
{
    // The value goes in without added quotes: column factory with value 1 gives t.factory = 1. The
    // empty text PackNamesFilterValue returns for any pack drops the filter.
    const std::string filter =
        filterColumn.empty() || filterValue.empty() ? std::string() : "t." + filterColumn + " = " + filterValue;
    std::string where;
    AppendWhereConditions(where, {ModeCondition(mode, " pi.mode ="), InstrumentCondition(instrument), filter});
    // The inner join limits the list to names used by at least one matching preset, and DISTINCT
    // folds the repeats that several such presets cause.
    return "SELECT DISTINCT(t.name) FROM " + table + " t  INNER JOIN Preset_Id pi ON pi." + joinColumn +
           " = t.key_id " + InstrumentJoin(instrument) + where + " ORDER BY LOWER(t.name) ASC";
}

std::string TypeNamesOfPackQuery(std::int32_t mode, const std::string& pack, std::int32_t factoryKind,
                                 std::uint32_t instrument)
{
    std::string where;
    AppendWhereConditions(where, {PackCondition(pack), ListFactoryCondition(factoryKind), ListModeCondition(mode),
                                  InstrumentCondition(instrument)});
    return "SELECT DISTINCT(t.name) FROM Types t INNER JOIN Preset_Id pi ON pi.type = t.key_id INNER JOIN Packs p "
           "ON pi.pack = p.key_id " +
           InstrumentJoin(instrument) + where + " ORDER BY LOWER(t.name) ASC";
}

std::string PackNamesByFactoryQuery(std::int32_t factoryKind)
{
    const std::string value = PackNamesFilterValue(factoryKind);
    // Preset_Id is not joined, so packs without presets are listed too.
    return "SELECT name FROM Packs " + (value.empty() ? std::string() : "WHERE factory = " + value);
}

std::string PackNamesFilterValue(std::int32_t factoryKind)
{
    switch (factoryKind)
    {
    case kNamesFactoryPacks: return "1";
    case kNamesUserPacks: return "0";
    default: return {};
    }
}

std::string BuildOrderClause(std::int32_t column, bool descending, std::int32_t secondColumn, bool secondDescending)
{
    // Without a first term the second is ignored. Column 1 ascending with column 6 descending
    // gives " ORDER BY LOWER(pi.name) ASC , LOWER(p.name) DESC ".
    const std::string first = SortTerm(column, descending);
    if (first.empty())
        return {};
    const std::string second = SortTerm(secondColumn, secondDescending);
    return " ORDER BY " + first + (second.empty() ? std::string() : ", " + second);
}

std::string SearchTextCondition(const std::string& searchText)
{
    // The text may match anywhere in the name. The condition carries no WHERE or AND, so it has to
    // be joined to a clause.
    return searchText.empty() ? std::string() : " LOWER(pi.name) LIKE LOWER('%" + EscapeSqlQuotes(searchText) + "%') ";
}
} // namespace Quindel::JuceQuindelLib
