/*
 * Holds a complete voice patch as a readable table and turns it into the Connection list that a
 * kernel takes. VoicePatch converts the rows one by one and keeps their order, so the table's
 * order is the list's order. Rows are grouped by ascending destination and, within that, by
 * ascending input.
 */
#pragma once

#include <vector>

#include "engine/Connection.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv::test
{

struct PatchRow
{
    int source, output, destination, input, amount, amount2;
};

// The instrument's built-in voice patch in list order.
inline const std::vector<PatchRow>& VoicePatchRows()
{
    // LoadVoicePatch sends these 45 rows as 31 + 14, a split that falls inside destination 8.
    // Adding or removing a row means changing those counts too.
    static const std::vector<PatchRow> rows = {
        {0, 0, 1, 0, 16384, 0},   {30, 0, 2, 0, 0, 114},    {29, 0, 2, 0, 0, 114},    {3, 0, 2, 0, 0, 49},
        {1, 5, 2, 0, 16384, 160}, {7, 0, 2, 0, 0, 132},     {1, 0, 2, 0, 16384, 49},  {7, 0, 2, 2, 12288, 0},
        {26, 1, 2, 4, 0, 0},      {26, 0, 2, 5, -24576, 0}, {1, 5, 3, 0, 16384, 160}, {7, 0, 3, 0, 0, 132},
        {30, 0, 3, 0, 0, 114},    {1, 0, 3, 0, 16384, 49},  {29, 0, 3, 0, 0, 114},    {2, 4, 3, 3, 16384, 0},
        {26, 1, 3, 4, 16384, 0},  {26, 0, 3, 5, -24576, 0}, {9, 0, 4, 0, 16384, 0},   {26, 0, 4, 3, -24576, 0},
        {4, 0, 5, 0, 16384, 0},   {7, 0, 5, 1, 16384, 65},  {24, 2, 5, 1, 16384, 65}, {29, 0, 5, 1, 0, 147},
        {1, 0, 5, 1, 16384, 193}, {0, 0, 6, 0, 16384, 0},   {24, 3, 6, 0, 16384, 0},  {24, 3, 7, 0, 16384, 0},
        {0, 0, 7, 0, 16384, 0},   {5, 0, 8, 0, 16384, 0},   {29, 0, 8, 2, 0, 1},      {6, 0, 8, 4, 16384, 0},
        {2, 0, 9, 0, 16384, 0},   {3, 0, 9, 1, 16384, 0},   {20, 0, 23, 0, 16384, 0}, {26, 3, 23, 5, 16384, 0},
        {20, 0, 24, 0, 16384, 0}, {20, 0, 25, 0, 16384, 0}, {23, 0, 29, 0, 16384, 0}, {20, 0, 29, 1, 16384, 0},
        {23, 0, 30, 0, 16384, 0}, {21, 0, 30, 1, 16384, 0}, {22, 0, 31, 0, 16384, 0}, {24, 0, 31, 0, 16384, 0},
        {25, 0, 31, 0, 16384, 0}};
    return rows;
}

inline Connection MakeConnection(const PatchRow& row)
{
    Connection c;
    // The scope in the key comes from the destination instance, not from the source.
    c.key = Connection::MakeKey(InstanceScope(row.destination), 0, row.source, row.output, 0, row.destination,
                                row.input, 0);
    // Must fit 16 bits. With 16384 as depth 1, the -24576 in the table is a depth of -1.5.
    c.amount = static_cast<int16_t>(row.amount);
    c.amount2 = static_cast<int16_t>(row.amount2);
    return c;
}

inline std::vector<Connection> VoicePatch()
{
    std::vector<Connection> list;
    for (const PatchRow& row : VoicePatchRows())
        list.push_back(MakeConnection(row));
    return list;
}

} // namespace corrinv::test
