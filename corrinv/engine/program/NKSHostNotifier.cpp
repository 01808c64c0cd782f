/*
 * Packs key colours, key states and single bytes into one- or two-byte messages for SendToHost().
 * The buffers are locals, so an implementation must copy whatever it needs after returning.
 */
#include "engine/program/NKSHostNotifier.h"

#include <cstdint>

namespace Quindel
{

bool NKSHostNotifier::SetKeyColour(int key, int colour)
{
    // Out-of-range values wrap instead of failing: key 128 becomes 0.
    const uint8_t message[2] = {static_cast<uint8_t>(key & 0x7F), static_cast<uint8_t>(colour & 0xFF)};
    return SendToHost(kKeyColourOpcode, message, sizeof(message));
}

bool NKSHostNotifier::SetKeyState(int key, bool on)
{
    const uint8_t message[2] = {static_cast<uint8_t>(key & 0x7F), static_cast<uint8_t>(on ? 1 : 0)};
    return SendToHost(kKeyStateOpcode, message, sizeof(message));
}

bool NKSHostNotifier::SendByte(int value)
{
    const uint8_t message = static_cast<uint8_t>(value & 0xFF);
    return SendToHost(kByteOpcode, &message, 1);
}

} // namespace Quindel
