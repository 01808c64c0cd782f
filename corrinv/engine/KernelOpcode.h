#pragma once

#include <cstdint>

namespace corrinv
{

// The kernel's command opcodes: the low byte of a command's first word.
enum class KernelOpcode : uint8_t
{
    kSetParameter = 0x0C,
    kSetConnectionAmount = 0x0D,
    kSetConnectionAmount2 = 0x0E,
    kAddConnection = 0x0F,
    kRemoveConnection = 0x10,
    kReplaceConnection = 0x11,
    kMidi = 0x12,
    kDisablePart = 0x14,
    kEnablePart = 0x15,
    kLoadModule = 0x16,
    kIgnored = 0x18,     // accepted, no effect
    kIgnoredAlso = 0x19, // accepted, no effect
    kProgramNoteOn = 0x1A,
    kProgramNoteOff = 0x1B,
    kStopPart = 0x20,
    kStartPart = 0x22,
    kTwoValues = 0x23, // handed to the program, which ignores it
    kPitchBend = 0x24,
    kPolyPressure = 0x28,
    kChannelPressure = 0x29
};

// The first word of a command: the opcode in the low byte, the part (or a MIDI status) above.
constexpr uint16_t CommandWord(KernelOpcode opcode, int high)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(opcode) | ((high & 0xFF) << 8));
}

} // namespace corrinv
