#pragma once

#include "PresetBrowser/Database.h"
#include "PresetBrowser/PresetResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// The characteristic names each preset carries, read in one statement and
// kept while the database holds the same rows: the characteristics list of
// a search over ten thousand presets is marked from them instead of a join
// over every link per keystroke.
class CharacteristicLinks
{
public:
    // The names carried by any of the results, each once, in no order;
    // false when the links could not be read.
    bool NamesOf(Database& database, const std::vector<PresetResult>& results, std::vector<std::string>& names);

private:
    bool Follow(Database& database);

    bool mRead = false;
    Database::RowsVersion mVersion;
    std::vector<std::string> mNames;
    std::unordered_map<std::int32_t, std::vector<std::size_t>> mNamesByPreset;
};
} // namespace Quindel::JuceQuindelLib
