/*
 * Defines the fixed-size message that carries one request to the kernel as 16-bit words. The
 * static factories build complete messages, while the constructors start from an opcode or copy
 * ready-made words. The kind travels beside the words and not in them, so a receiver can tell an
 * internal message from a command without decoding it.
 */
#pragma once

#include <cstdint>

#include "engine/KernelOpcode.h"

namespace corrinv
{

struct Connection;

// A command word sequence, copied by value into the kernel's rings.
class KernelMessageBase
{
public:
    static constexpr int kMaxWords = 510;
    virtual ~KernelMessageBase() = default;

    // Held inside the object, so a copy takes the whole array of 1020 bytes with no allocation and
    // shares nothing with the source.
    uint16_t words[kMaxWords] = {};
    int32_t wordCount = 0;
};

class KernelMessage : public KernelMessageBase
{
public:
    enum Kind : int32_t
    {
        // The default: both constructors leave it in place, and only the factories set a more
        // exact kind.
        kGeneric = 1,
        kModuleParameter = 2,
        kConnectionAmount = 3,
        kModuleBlock = 4,
        kConnectionList = 5,
        kAddConnection = 6,
        kReplaceConnection = 7,
        kRemoveConnection = 8,
        kAllNotesOff = 9,
        // Kernel-internal: ends a part's hold on the audio thread (not a command).
        kHoldRelease = 10
    };

    KernelMessage() = default;
    KernelMessage(KernelOpcode opcode, int part);
    // Copies the first 2 × units words of words.
    KernelMessage(const uint16_t* words, int units, int wordCount);

    static KernelMessage MakeModuleParameter(int part, int instance, int paramIndex, int16_t value, int32_t extra);
    static KernelMessage MakeConnectionAmount(int part, int index, int16_t amount);
    // Reads count values from params, so the pointer must cover them. At most 506 fit after the
    // four header words.
    static KernelMessage MakeModuleBlock(int part, int instance, const int16_t* params, int count);
    static KernelMessage MakeConnectionList(int part, const Connection* connections, int n, uint8_t last,
                                            uint8_t continued);
    static KernelMessage MakeAddConnection(int part, int index, const Connection& connection);
    static KernelMessage MakeReplaceConnection(int part, int index, const Connection& connection);
    static KernelMessage MakeRemoveConnection(int part, int index);
    static KernelMessage MakeAllNotesOff(int channel);
    static KernelMessage MakeHoldRelease(int partIndex);

    int32_t kind = kGeneric;

private:
    // Private, so outside code extends a message only by writing words and wordCount itself, and
    // must then keep to kMaxWords.
    void Append(uint16_t word);
};

} // namespace corrinv
