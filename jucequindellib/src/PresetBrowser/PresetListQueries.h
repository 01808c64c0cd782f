#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Quindel::JuceQuindelLib
{
// The statements of the browser's preset and name lists, built as text.
// Instrument 20 stands for every instrument and mode 2 for every mode: they
// add no condition. Every quoted value is escaped.

inline constexpr std::uint32_t kAllInstruments = 20;
inline constexpr std::int32_t kAllModes = 2;

// Factory kinds of the preset lists and GetTypeNamesOfPack.
inline constexpr std::int32_t kListAnyPack = 2;
inline constexpr std::int32_t kListUserPacks = 1;
// Factory kinds of GetPackNames and GetPackNamesByFactory.
inline constexpr std::int32_t kNamesFactoryPacks = 0;
inline constexpr std::int32_t kNamesUserPacks = 1;
inline constexpr std::int32_t kNamesAnyPack = 2;

// Appends each non-empty condition after " WHERE " while where is empty,
// else after " AND ".
void AppendWhereConditions(std::string& where, std::initializer_list<std::string> conditions);

// The WHERE clause of GetPresetList.
std::string PresetListWhere(std::int32_t mode, std::uint32_t instrument);
// The WHERE clause of GetFilteredPresetList; an empty pack or type name
// adds no condition.
std::string FilteredPresetListWhere(std::int32_t mode, const std::string& pack, std::int32_t factoryKind,
                                    const std::string& type, std::uint32_t instrument);
// The count of a preset list's rows under a WHERE clause.
std::string PresetCountQuery(const std::string& where);
// The name list of GetDistinctNames; the filter applies only when both its
// column and its value are given.
std::string DistinctNamesQuery(const std::string& table, std::int32_t mode, std::uint32_t instrument,
                               const std::string& joinColumn, const std::string& filterColumn,
                               const std::string& filterValue);
// The types used by the presets of a pack.
std::string TypeNamesOfPackQuery(std::int32_t mode, const std::string& pack, std::int32_t factoryKind,
                                 std::uint32_t instrument);
// The pack names of a factory kind, in table order.
std::string PackNamesByFactoryQuery(std::int32_t factoryKind);
// The filter value of GetPackNames for a factory kind; empty for any pack.
std::string PackNamesFilterValue(std::int32_t factoryKind);

// The ORDER BY clause of the result list's sort columns (1 name, 2 type,
// 3 sound designer, 4 favourite, 5 instrument, 6 pack); empty when the first
// column has none.
std::string BuildOrderClause(std::int32_t column, bool descending, std::int32_t secondColumn, bool secondDescending);
// The search text's condition; "%" and "_" keep their pattern meaning.
std::string SearchTextCondition(const std::string& searchText);
} // namespace Quindel::JuceQuindelLib
