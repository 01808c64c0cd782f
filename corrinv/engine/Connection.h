#pragma once

#include <cstdint>

namespace corrinv
{

// A packed connection: a 32-bit key (fields by shifts and masks, never bit-fields) and
// two amounts, 16384 = 1.0.
struct Connection
{
    uint32_t key = 0;
    int16_t amount = 0;
    int16_t amount2 = 0;

    static constexpr int kStoredWords = 8;

    static uint32_t MakeKey(int destinationScope, int flag, int source, int sourceOutput, int mode, int destination,
                            int destinationInput, int subIndex);

    int DestinationScope() const { return static_cast<int>(key & 0x3); }
    int Flag() const { return static_cast<int>((key >> 2) & 0x1); }
    int SourceInstance() const { return static_cast<int>((key >> 3) & 0x7F); }
    int SourceOutput() const { return static_cast<int>((key >> 10) & 0xF); }
    int Mode() const { return static_cast<int>((key >> 14) & 0x7); }
    int DestinationInstance() const { return static_cast<int>((key >> 17) & 0x7F); }
    int DestinationInput() const { return static_cast<int>((key >> 24) & 0xF); }
    int SubIndex() const { return static_cast<int>((key >> 28) & 0xF); }

    void SetDestinationScope(int scope) { key = (key & ~0x3u) | (static_cast<uint32_t>(scope) & 0x3); }
    void SetMode(int mode) { key = (key & ~(0x7u << 14)) | ((static_cast<uint32_t>(mode) & 0x7) << 14); }

    uint32_t SortKey() const;
    int SourcePortId() const;
    int DestinationPortId() const;
    bool SameConnection(const Connection& other) const;

    // Stored form: 8 words naming both modules by (scope, type, index).
    void Encode(uint16_t* words, int position) const;
    // False when a module is unknown or the input lies outside the destination's ports.
    bool Decode(const uint16_t* words, int position);
};

} // namespace corrinv
