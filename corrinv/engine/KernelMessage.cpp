/*
 * Builds the word sequences that the command interpreter decodes, one factory for each kind of
 * request. Each factory sets the kind, appends the packed header words and then the payload, so a
 * layout changed here must be changed in SoftwareKernel::ExecuteOne as well. The hold release is
 * the exception: it carries a bare part index and no opcode.
 */
#include "engine/KernelMessage.h"

#include "engine/Connection.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{

namespace
{

// Puts low in bits 0 to 7 and high in bits 8 to 15, dropping anything above eight bits: Pack(1,
// 0x32) gives 0x3201.
uint16_t Pack(int low, int high)
{
    return static_cast<uint16_t>((low & 0xFF) | ((high & 0xFF) << 8));
}

uint16_t Pack(KernelOpcode opcode, int part)
{
    return CommandWord(opcode, part);
}

} // namespace

KernelMessage::KernelMessage(KernelOpcode opcode, int part)
{
    Append(Pack(opcode, part));
}

KernelMessage::KernelMessage(const uint16_t* source, int units, int count)
{
    (void)count;
    // A unit is two words, so units = 3 copies six. The source must hold that many; anything
    // beyond kMaxWords is left out.
    const int n = 2 * units;
    for (int i = 0; i < n && i < kMaxWords; ++i)
        Append(source[i]);
}

// Drops words silently once the message is full, so wordCount cannot pass kMaxWords through this
// method.
void KernelMessage::Append(uint16_t word)
{
    if (wordCount < kMaxWords)
        words[wordCount++] = word;
}

KernelMessage KernelMessage::MakeModuleParameter(int part, int instance, int paramIndex, int16_t value, int32_t extra)
{
    KernelMessage m;
    m.kind = kModuleParameter;
    m.Append(Pack(KernelOpcode::kSetParameter, part));
    m.Append(Pack(InstanceScope(instance), InstanceType(instance)));
    m.Append(Pack(InstanceIndex(instance), paramIndex));
    m.Append(static_cast<uint16_t>(value));
    // Low half first, then high: 70000 is sent as 4464 and 1. Going through unsigned keeps the
    // bits of a negative extra, so the reader gets the same value back.
    m.Append(static_cast<uint16_t>(static_cast<uint32_t>(extra) & 0xFFFF));
    m.Append(static_cast<uint16_t>(static_cast<uint32_t>(extra) >> 16));
    return m;
}

KernelMessage KernelMessage::MakeConnectionAmount(int part, int index, int16_t amount)
{
    KernelMessage m;
    m.kind = kConnectionAmount;
    m.Append(Pack(KernelOpcode::kSetConnectionAmount, part));
    m.Append(Pack(0, index));
    m.Append(static_cast<uint16_t>(amount));
    return m;
}

KernelMessage KernelMessage::MakeModuleBlock(int part, int instance, const int16_t* params, int count)
{
    KernelMessage m;
    m.kind = kModuleBlock;
    m.Append(Pack(KernelOpcode::kLoadModule, part));
    m.Append(Pack(InstanceScope(instance), InstanceType(instance)));
    // Only the low byte of count + 4 survives. For the sequencer the reader adds 256, so its
    // blocks need count + 4 in 256 to 511; other blocks need it to be at most 255.
    m.Append(Pack(InstanceIndex(instance), count + 4));
    m.Append(1);
    for (int i = 0; i < count; ++i)
        m.Append(static_cast<uint16_t>(params[i]));
    return m;
}

KernelMessage KernelMessage::MakeConnectionList(int part, const Connection* connections, int n, uint8_t last,
                                                uint8_t continued)
{
    KernelMessage m;
    m.kind = kConnectionList;
    m.Append(Pack(KernelOpcode::kLoadModule, part));
    m.Append(0x3201);
    // States 8 * n + 7 words even for a continued chunk, which has three fewer. It must fit a
    // byte, so n may be at most 31, giving 255; 32 would wrap to 7.
    m.Append(static_cast<uint16_t>(((8 * n + 7) & 0xFF) << 8));
    // The continued flag lands in the high byte, where the interpreter tests it to work out how
    // many words are really present.
    m.Append(Pack(last, continued));
    if (continued == 0)
    {
        m.Append(416);
        m.Append(50);
        m.Append(static_cast<uint16_t>(8 * n + 3));
    }
    // Encode writes straight into the array, past the check in Append, so the loop itself makes
    // sure that a whole connection still fits. Those that do not fit are left out.
    for (int i = 0; i < n && m.wordCount + Connection::kStoredWords <= kMaxWords; ++i)
    {
        connections[i].Encode(m.words, m.wordCount);
        m.wordCount += Connection::kStoredWords;
    }
    return m;
}

KernelMessage KernelMessage::MakeAddConnection(int part, int index, const Connection& connection)
{
    KernelMessage m;
    m.kind = kAddConnection;
    m.Append(Pack(KernelOpcode::kAddConnection, part));
    m.Append(Pack(0, index));
    connection.Encode(m.words, m.wordCount);
    m.wordCount += Connection::kStoredWords;
    return m;
}

KernelMessage KernelMessage::MakeReplaceConnection(int part, int index, const Connection& connection)
{
    // Add and replace share one layout, so only the opcode word and the kind are exchanged.
    KernelMessage m = MakeAddConnection(part, index, connection);
    m.kind = kReplaceConnection;
    m.words[0] = Pack(KernelOpcode::kReplaceConnection, part);
    return m;
}

KernelMessage KernelMessage::MakeRemoveConnection(int part, int index)
{
    KernelMessage m;
    m.kind = kRemoveConnection;
    m.Append(Pack(KernelOpcode::kRemoveConnection, part));
    m.Append(Pack(0, index));
    return m;
}

KernelMessage KernelMessage::MakeAllNotesOff(int channel)
{
    KernelMessage m;
    m.kind = kAllNotesOff;
    // The status byte takes the place of the part: channel 3 gives 0xB3. The next word is MIDI
    // controller 123, all notes off, with value 0 in its high byte.
    m.Append(Pack(KernelOpcode::kMidi, 0xB0 | (channel & 0xF)));
    m.Append(123);
    return m;
}

KernelMessage KernelMessage::MakeHoldRelease(int partIndex)
{
    KernelMessage m;
    m.kind = kHoldRelease;
    m.Append(static_cast<uint16_t>(partIndex));
    return m;
}

} // namespace corrinv
