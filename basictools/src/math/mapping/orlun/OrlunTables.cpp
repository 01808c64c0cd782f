/*
 * Builds the stepped tables from short lists of straight segments and hands them out by index
 * together with their range. Each table is made on the first request for it and then shared, so
 * callers may keep pointers into it. GetOrlunTable pairs a table with the low and high value that
 * positions 0 and 1 stand for.
 */
#include "math/mapping/orlun/OrlunTables.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Quindel::Orlun
{
namespace
{
// Values are kept as exact integer counts of 0.00001 until they are stored,
// so that each entry is the float nearest to its decimal value.
constexpr double kUnit = 100000.0;

// A straight run that lasts until the next segment's first index, or to the end of the table.
struct Segment
{
    int first;     // the segment's first index
    int64_t value; // T[first], in units
    int64_t step;  // the increment per index, in units
};

// The segments must not be empty, must start at index 0 and must rise by first index, since the
// loop only moves forward through them.
std::vector<float> MakeTable(int last, std::initializer_list<Segment> segments)
{
    // The last index is included, so 1250 gives 1251 entries.
    std::vector<float> table(static_cast<std::size_t>(last) + 1);
    const Segment* current = segments.begin();
    for (int i = 0; i <= last; ++i)
    {
        while (current + 1 != segments.end() && (current + 1)->first <= i)
            ++current;
        // Index 625 of TableA lies in the segment from 500: 500000 + 125 * 2000 = 750000 units,
        // stored as 7.5.
        const int64_t units = current->value + (i - current->first) * current->step;
        table[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(units) / kUnit);
    }
    return table;
}

const std::vector<float>& TableA()
{
    static const std::vector<float> table =
        MakeTable(1250, {{0, 0, 1000}, {500, 500000, 2000}, {750, 1000000, 5000}, {950, 2000000, 10000}});
    return table;
}

const std::vector<float>& TableB()
{
    static const std::vector<float> table = MakeTable(1250, {{0, 100000, 100}});
    return table;
}

const std::vector<float>& TableC()
{
    static const std::vector<float> table = MakeTable(1250, {{0, 37500, 100}, {625, 100000, 200}});
    return table;
}

// Holds fractions from 0 to 1, unlike the other tables, whose entries are already in the units of
// their range.
const std::vector<float>& TableD()
{
    static const std::vector<float> table =
        MakeTable(1000, {{0, 0, 25}, {320, 8000, 50}, {560, 20000, 125}, {800, 50000, 250}});
    return table;
}

const std::vector<float>& TableE()
{
    static const std::vector<float> table =
        MakeTable(1250, {{0, 0, 200}, {500, 100000, 1000}, {900, 500000, 5000}, {1200, 2000000, 10000}});
    return table;
}

const std::vector<float>& TableF()
{
    static const std::vector<float> table = MakeTable(1250, {{0, 0, 20},
                                                             {250, 5000, 40},
                                                             {375, 10000, 100},
                                                             {475, 20000, 200},
                                                             {625, 50000, 400},
                                                             {750, 100000, 1000},
                                                             {850, 200000, 2000},
                                                             {950, 400000, 4000},
                                                             {1100, 1000000, 10000},
                                                             {1200, 2000000, 20000}});
    return table;
}
} // namespace

// Indexes 3 and 6 share TableD and differ in the upper limit: its middle entry 0.17 becomes 17
// with one and 170 with the other.
OrlunTable GetOrlunTable(int index)
{
    switch (index)
    {
    case 0: return {&TableA(), 1250.0f, 0.0f, 50.0f};
    case 1: return {&TableB(), 1250.0f, 1.0f, 2.25f};
    case 2: return {&TableC(), 1250.0f, 0.375f, 2.25f};
    case 3: return {&TableD(), 1000.0f, 0.0f, 100.0f};
    case 4: return {&TableE(), 1250.0f, 0.0f, 25.0f};
    case 5: return {&TableF(), 1250.0f, 0.0f, 30.0f};
    default: return {&TableD(), 1000.0f, 0.0f, 1000.0f};
    }
}
} // namespace Quindel::Orlun
