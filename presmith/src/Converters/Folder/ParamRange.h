#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace Quindel
{
// How one old parameter's value is normalised to 0..1.
struct ParamRange
{
    int min = 0;
    int max = 1;
    // 0 automatic, 1/4/5 linear, 2/3 (and any other) stepped.
    int kind = 1;
    // Suppresses the linear out-of-range message.
    bool quiet = false;

    float Map(float value) const;
};

struct ParamRangeRow
{
    const char* name;
    ParamRange range;
};

using ParamRangeTable = std::map<std::string, ParamRange>;

// Builds a table from a constant list; the first row of a repeated name counts.
ParamRangeTable MakeParamRangeTable(std::initializer_list<ParamRangeRow> rows);

// Adds prefix + n + suffix for n = 1 to last, each with range.
void AddNumberedRows(ParamRangeTable& table, const std::string& prefix, const std::string& suffix, int last,
                     const ParamRange& range);
} // namespace Quindel
