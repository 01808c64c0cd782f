/*
 * Builds the two SQL texts of the characteristics filter: the query that lists the names found
 * among the presets of a condition, and the condition that narrows a preset search to the active
 * names.
 */
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"

#include "PresetBrowser/SqlText.h"

namespace Quindel::JuceQuindelLib
{
std::string FilterCharacteristicsHolder::GetItemsQuery(const std::string& condition, const std::string& alias) const
{
    return "SELECT DISTINCT " + alias + ".name FROM (SELECT pi.Name AS pName, pi.key_id AS pKey FROM Preset_Id pi " +
           condition + ") AS res JOIN Preset_Characteristics pc ON res.pKey = pc.preset_key JOIN Characteristics " +
           alias + " ON pc.characteristic_key = " + alias + ".key_id ORDER BY LOWER(" + alias + ".name) ASC";
}

std::string FilterCharacteristicsHolder::BuildCondition(const std::string&)
{
    const std::vector<std::string> names = GetActiveNames();
    // Without an active name there is no join either, so the condition leaves the search as it is.
    if (names.empty())
        return {};
    std::string list;
    // The separator closes one quoted name and opens the next; the outermost quotes come with the
    // IN list. Names A and B give IN ( 'A' , 'B' ).
    for (const std::string& name : names)
        list += (list.empty() ? "" : "' , '") + EscapeSqlQuotes(name);
    return "JOIN Preset_Characteristics pc0 ON pi.key_id = pc0.preset_key JOIN Characteristics c0 ON "
           "pc0.characteristic_key = c0.key_id WHERE c0.name IN ( '" +
           list + "' )";
}
} // namespace Quindel::JuceQuindelLib
