#pragma once

namespace Quindel
{

// How the sound engine tells the host side about single keys: a colour per MIDI key and
// a key's on/off state.
class NKSHostNotifier
{
public:
    static constexpr int kKeyColourOpcode = 20;
    static constexpr int kKeyStateOpcode = 21;
    static constexpr int kByteOpcode = 22;

    virtual ~NKSHostNotifier() = default;

    virtual bool SetKeyColour(int key, int colour);
    virtual bool SetKeyState(int key, bool on);
    virtual bool SendByte(int value);
    virtual bool SendToHost(int opcode, const void* data, int size) = 0;

protected:
    // A direct host connection; this library never fills it.
    void* mHost = nullptr;
    void* mHostCallback = nullptr;
};

} // namespace Quindel
