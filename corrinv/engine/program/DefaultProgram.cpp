/*
 * Holds the default sound as constant tables: block words for each instance, the wiring of the
 * voice modules and the starting words of the hosted effects. Block words are written as runs of
 * equal values, expanded on first use and then handed out by const reference, while
 * FixedVoicePatch builds a new list on each call. Instance numbers index the block table and also
 * name both ends of a patch row, so renumbering instances means changing both. No module block is
 * written here; callers copy the words in.
 */
#include "engine/program/DefaultProgram.h"

#include <cstddef>
#include <initializer_list>

#include "engine/ModuleTypes.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{

namespace
{

// Both ends are included, so {7, 15, 8192} yields nine words. The value is narrowed to 16 bits and
// must fit them.
struct Run
{
    int first;
    int last;
    int value;
};

// Words from runs of equal values (a single word is a run of one).
std::vector<BlockWord> Words(std::initializer_list<Run> runs)
{
    std::vector<BlockWord> words;
    for (const Run& run : runs)
        for (int i = run.first; i <= run.last; ++i)
            words.push_back({i, static_cast<int16_t>(run.value)});
    return words;
}

std::vector<DefaultBlock> MakeDefaults()
{
    // Word lists named here are copied into several instances below; a change to one reaches all
    // of those.
    const std::vector<BlockWord> trigger = Words({{5, 5, -1}});
    const std::vector<BlockWord> ringMod = Words({{7, 15, 8192}, {16, 16, 12288}});
    const std::vector<BlockWord> chorus =
        Words({{8, 10, 8192}, {11, 11, 2}, {12, 12, 8192}, {17, 17, 8192}, {18, 18, 12288}});
    const std::vector<BlockWord> distortion = Words({{7, 8, 8192}, {10, 11, 8192}, {14, 16, 8192}, {17, 17, 12288}});
    const std::vector<BlockWord> equaliser = Words({{7, 7, 2621},
                                                    {8, 8, 8192},
                                                    {9, 9, 4915},
                                                    {10, 11, 8192},
                                                    {12, 12, 7864},
                                                    {13, 14, 8192},
                                                    {15, 15, 11468},
                                                    {16, 16, 8192},
                                                    {21, 21, 8192},
                                                    {23, 23, 12288}});
    const std::vector<BlockWord> phaser =
        Words({{7, 7, 3}, {8, 11, 8192}, {13, 13, 8192}, {14, 14, 2}, {18, 18, 12288}});
    // Indexed by instance. Entries not filled in below, such as 25 and 28, keep variant 8 and no
    // words, so SetDefaultProgram leaves zeros after their header.
    std::vector<DefaultBlock> d(kProgramLevelInstanceCount, DefaultBlock{8, {}});
    d[0].words = trigger;
    d[1].words = Words({{7, 7, 3440},
                        {8, 8, 8192},
                        {9, 9, 1638},
                        {29, 29, 4080},
                        {30, 30, 1365},
                        {32, 33, 8192},
                        {34, 34, 16384},
                        {36, 37, 8192},
                        {38, 38, 16384}});
    d[2].words = Words({{8, 9, 8192}, {10, 10, 5406}, {13, 15, -1}, {16, 16, 1}});
    d[3].words = Words({{8, 8, 8192}, {9, 9, 9011}, {10, 10, 5242}, {13, 15, -1}, {16, 16, 1}});
    d[4].words = Words({{7, 7, 163}, {8, 8, 16}, {10, 10, 1}, {11, 11, 6}, {12, 16, 1}});
    d[5].words = Words({{7, 7, 16384}, {10, 16, 1}, {17, 17, 2}});
    d[6].words = Words({{9, 9, 1638}, {10, 10, 6553}, {11, 11, 1638}, {13, 15, 16384}, {16, 19, 1}});
    d[7].words = Words({{9, 9, 1638}, {10, 10, 6553}, {11, 11, 1638}, {13, 14, 16384}, {15, 15, 6553}, {16, 19, 1}});
    // The one entry with a variant of its own, 1 instead of 8, so the whole block is replaced and
    // not just its words.
    d[8] = DefaultBlock{1, Words({{7, 7, 11468}, {9, 9, 8128}, {10, 10, 1}})};
    d[9].words = Words({{7, 8, 16384}});
    // Instances 10 to 19 form pairs of neighbours with equal defaults.
    d[10].words = d[11].words = ringMod;
    d[12].words = d[13].words = chorus;
    d[14].words = d[15].words = distortion;
    d[16].words = d[17].words = equaliser;
    d[18].words = d[19].words = phaser;
    d[20].words = d[21].words = d[22].words = trigger;
    d[23].words = Words({{15, 15, 1}});
    // Reaches up to word 287. SetDefaultProgram drops any index at or beyond the block's length,
    // so a shorter block would lose the tail without notice.
    d[24].words = Words({{7, 8, 1},
                         {9, 9, 8192},
                         {10, 10, 4},
                         {12, 12, 31},
                         {14, 14, 1},
                         {16, 17, 1},
                         {18, 18, 24},
                         {19, 20, 1638},
                         {21, 21, 16384},
                         {22, 22, 1638},
                         {119, 150, 8192},
                         {151, 151, 24},
                         {154, 154, 1},
                         {284, 284, 24},
                         {287, 287, 1}});
    d[26].words = Words({{7, 7, 327}, {8, 11, 16384}, {12, 12, 3}, {14, 14, 1}, {15, 15, 2}, {16, 16, -1}});
    d[27].words = Words({{15, 15, 1}, {17, 17, 8}});
    d[29].words = Words({{7, 7, 8192}, {11, 11, 1}});
    d[30].words = Words({{7, 7, 8192}, {10, 11, 1}});
    return d;
}

// Source and destination are instance numbers, output and input the ports on them. The amounts are
// narrowed to 16 bits when the connection is built.
struct PatchRow
{
    int source, output, destination, input, amount, amount2;
};

// The 45 rows are grouped by ascending destination, and their order becomes the list order. Later
// messages name a connection by its position, so moving a row changes what a position means. Rows
// with amount 0 still take a place in the list, where SetConnectionAmount can find and raise them.
constexpr PatchRow kVoicePatch[] = {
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

} // namespace

// The table is built once, on the first call, and the returned reference stays valid until the
// program ends. An instance out of range yields an empty block with variant 8 instead of an error.
const DefaultBlock& DefaultProgramBlock(int instance)
{
    static const std::vector<DefaultBlock> defaults = MakeDefaults();
    static const DefaultBlock none{8, {}};
    return instance >= 0 && instance < kProgramLevelInstanceCount ? defaults[static_cast<size_t>(instance)] : none;
}

std::vector<Connection> FixedVoicePatch()
{
    std::vector<Connection> list;
    for (const PatchRow& row : kVoicePatch)
    {
        Connection c;
        // The scope comes from the destination and the sub-index is 0. FindConnection builds its
        // key the same way, which is how these connections are found again.
        c.key = Connection::MakeKey(InstanceScope(row.destination), 0, row.source, row.output, 0, row.destination,
                                    row.input, 0);
        c.amount = static_cast<int16_t>(row.amount);
        c.amount2 = static_cast<int16_t>(row.amount2);
        list.push_back(c);
    }
    return list;
}

const std::vector<BlockWord>& HostedEffectDefaults(int code)
{
    static const std::vector<BlockWord> none;
    // Indexed by effect code in the same order as kTypes in HostedEffectType, so a new effect
    // needs an entry in both, a wider range check and a case in GetEffectType. Indexes count from
    // the start of the hosted block. Code 0, the bypass, has no words.
    static const std::vector<BlockWord> tables[] = {
        none,
        Words(
            {{8, 8, 11468}, {9, 10, 9830}, {11, 11, 2}, {12, 12, 13107}, {15, 15, 2}, {17, 17, 6553}, {18, 18, 12288}}),
        Words({{7, 8, 11468}, {9, 10, 9830}, {14, 14, 14745}, {15, 17, 8192}, {19, 19, 12288}}),
        Words({{7, 7, 13107},
               {8, 8, 9830},
               {9, 10, 13107},
               {11, 11, 1638},
               {12, 12, 6553},
               {13, 13, 3276},
               {14, 14, 1},
               {15, 15, 12288},
               {17, 17, 8192},
               {19, 19, 12288}}),
        Words({{7, 10, 8192},
               {11, 11, 2},
               {12, 15, 8192},
               {16, 16, 2},
               {17, 18, 8192},
               {23, 25, 8192},
               {26, 26, 1},
               {28, 28, 12288}})};
    return code >= 0 && code <= 4 ? tables[code] : none;
}

// Returning -1 lets a caller tell an unknown code from code 0, the bypass.
int HostedEffectType(int code)
{
    constexpr int kTypes[] = {kTypeByps, kTypeChor, kTypeDlay, kTypeFRev, kTypeADPh};
    return code >= 0 && code <= 4 ? kTypes[code] : -1;
}

} // namespace corrinv
