/*
 * Turns sparse index and value pairs into fixed-length blocks of 16-bit words that are zero
 * wherever no value is named. DefaultVoiceBlocks lists such blocks for instances 1 to 9 in rising
 * order, and its three lambdas hold what the paired oscillators, filters and envelopes have in
 * common.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace corrinv::test
{

// The default program's voice blocks (parameter p at index p) and a PgHd block.
struct VoiceBlock
{
    int instance;
    std::vector<int16_t> words;
};

// An index must lie from 0 to length - 1, as nothing checks it before the write. Values are
// narrowed to 16 bits, so they must fit -32768 to 32767; if an index is repeated, the later value
// wins.
inline std::vector<int16_t> Words(int length, std::initializer_list<std::pair<int, int>> values)
{
    std::vector<int16_t> words(static_cast<size_t>(length), 0);
    for (const auto& [index, value] : values)
        words[static_cast<size_t>(index)] = static_cast<int16_t>(value);
    return words;
}

inline std::vector<VoiceBlock> DefaultVoiceBlocks()
{
    // The two oscillators differ only in words 9 and 10.
    const auto oscillator = [](int fine, int range) {
        return Words(20, {{3, 8}, {8, 8192}, {9, fine}, {10, range}, {12, 0}, {13, -1}, {14, -1}, {15, -1}, {16, 1}});
    };
    const auto envelope = [](int sustain)
    {
        return Words(22, {{9, 1638},
                          {10, 6553},
                          {11, 1638},
                          {13, 16384},
                          {14, 16384},
                          {15, sustain},
                          {16, 1},
                          {17, 1},
                          {18, 1},
                          {19, 1}});
    };
    // Instances 4 and 5 share all the fixed words and differ in the four arguments, such as word
    // 17 with 0 and 2.
    const auto filter = [](int cutoff, int resonance, int mode, int core)
    {
        return Words(18, {{3, 8},
                          {7, cutoff},
                          {8, resonance},
                          {10, 1},
                          {11, mode},
                          {12, 1},
                          {13, 1},
                          {14, 1},
                          {15, 1},
                          {16, 1},
                          {17, core}});
    };
    return {
        {1, Words(39, {{7, 3440},
                       {8, 8192},
                       {9, 1638},
                       {29, 4080},
                       {30, 1365},
                       {32, 8192},
                       {33, 8192},
                       {34, 16384},
                       {36, 8192},
                       {37, 8192},
                       {38, 16384}})},
        {2, oscillator(8192, 5406)},
        {3, oscillator(9011, 5242)},
        {4, filter(163, 16, 6, 0)},
        {5, filter(16384, 0, 1, 2)},
        {6, envelope(16384)},
        {7, envelope(6553)},
        {8, Words(11, {{3, 1}, {7, 11468}, {9, 8128}, {10, 1}})},
        {9, Words(12, {{7, 16384}, {8, 16384}})},
    };
}

} // namespace corrinv::test
