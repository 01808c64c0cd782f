/*
 * Converts connections between separate fields, the packed 32-bit key and the eight stored words,
 * and derives from the key the numbers used for sorting and comparing. Encode replaces instance
 * numbers by scope, type and index; Decode looks the instances up again and rebuilds the key
 * through MakeKey.
 */
#include "engine/Connection.h"

#include "engine/PatchInstanceTable.h"

namespace corrinv
{

namespace
{

uint16_t Word(int low, int high)
{
    return static_cast<uint16_t>((low & 0xFF) | ((high & 0xFF) << 8));
}

} // namespace

// Each field is masked to its width, so a value too large wraps instead of spilling into its
// neighbour; a source of -1 becomes 127. Source 5 and destination 3 with all else 0 give 40 +
// 393216 = 393256. The shifts must match the accessors in the header.
uint32_t Connection::MakeKey(int destinationScope, int flag, int source, int sourceOutput, int mode, int destination,
                             int destinationInput, int subIndex)
{
    return (static_cast<uint32_t>(destinationScope) & 0x3) | ((static_cast<uint32_t>(flag) & 0x1) << 2) |
           ((static_cast<uint32_t>(source) & 0x7F) << 3) | ((static_cast<uint32_t>(sourceOutput) & 0xF) << 10) |
           ((static_cast<uint32_t>(mode) & 0x7) << 14) | ((static_cast<uint32_t>(destination) & 0x7F) << 17) |
           ((static_cast<uint32_t>(destinationInput) & 0xF) << 24) | ((static_cast<uint32_t>(subIndex) & 0xF) << 28);
}

// Orders by destination scope, instance, input and sub-index, in that priority; the source has no
// influence. Scope 0, instance 3, input 1, sub-index 2 give 0x00030102.
uint32_t Connection::SortKey() const
{
    return (static_cast<uint32_t>(DestinationScope()) << 24) + (static_cast<uint32_t>(DestinationInstance()) << 16) +
           (static_cast<uint32_t>(DestinationInput()) << 8) + static_cast<uint32_t>(SubIndex());
}

int Connection::SourcePortId() const
{
    return (SourceInstance() * 16 + SourceOutput()) * 16 + SubIndex();
}

int Connection::DestinationPortId() const
{
    return DestinationInstance() * 16 + DestinationInput();
}

// Flag, mode, destination scope and amounts are not compared, so a probe may leave them at 0.
bool Connection::SameConnection(const Connection& other) const
{
    return SourcePortId() == other.SourcePortId() && DestinationPortId() == other.DestinationPortId();
}

void Connection::Encode(uint16_t* words, int position) const
{
    uint16_t* w = words + position;
    const int source = SourceInstance();
    const int destination = DestinationInstance();
    w[0] = Word(Flag(), InstanceScope(source));
    w[1] = Word(InstanceType(source), InstanceIndex(source));
    w[2] = Word(SourceOutput(), DestinationScope());
    w[3] = Word(Mode(), InstanceScope(destination));
    w[4] = Word(InstanceType(destination), InstanceIndex(destination));
    w[5] = Word(DestinationInput(), SubIndex());
    w[6] = static_cast<uint16_t>(amount);
    w[7] = static_cast<uint16_t>(amount2);
}

// The amounts are written before the checks: after a false return the key is still the old one but
// the amounts are new, so the caller must discard or overwrite the entry.
bool Connection::Decode(const uint16_t* words, int position)
{
    const uint16_t* w = words + position;
    const int flag = w[0] & 1;
    const int sourceOutput = w[2] & 0xF;
    const int keyScope = (w[2] >> 8) & 0x3;
    const int mode = w[3] & 0x7;
    const int destinationInput = w[5] & 0xF;
    const int subIndex = (w[5] >> 8) & 0xF;
    amount = static_cast<int16_t>(w[6]);
    amount2 = static_cast<int16_t>(w[7]);
    const int source = FindModuleInstance(w[0] >> 8, w[1] & 0xFF, w[1] >> 8);
    if (source < 0)
        return false;
    const int destination = FindModuleInstance(w[3] >> 8, w[4] & 0xFF, w[4] >> 8);
    if (destination < 0)
        return false;
    // An input past the destination's ports would be counted against another instance.
    if (destinationInput >= InstanceInputPortCount(destination))
        return false;
    key = MakeKey(keyScope, flag, source, sourceOutput, mode, destination, destinationInput, subIndex);
    return true;
}

} // namespace corrinv
