// The command interpreter: one opcode at a time, never reading past the given words.
#include <cstring>

#include "engine/KernelOpcode.h"
#include "engine/ModuleTypes.h"
#include "engine/SoftwareKernel.h"

namespace corrinv
{

namespace
{

// The smallest int, written as a sum because 2147483648 does not fit in an int. It cannot be
// mistaken for a word count, which is positive.
constexpr int kFailed = -2147483647 - 1;

} // namespace

// Runs the commands in order and returns the status left by the last one that set it; commands
// that set none keep the earlier value. A malformed command ends the run with -1, but those before
// it stay applied. Null or empty input gives 0.
int SoftwareKernel::ExecuteCommands(const uint16_t* words, int count)
{
    if (words == nullptr || count <= 0)
        return 0;
    int status = 0;
    int position = 0;
    while (position < count)
    {
        const int used = ExecuteOne(words, position, count, status);
        if (used == kFailed)
            return -1;
        position += used;
    }
    return status;
}

// Executes the command at position; answers the words it occupies, or kFailed for an
// opcode outside the table or operands that run past count.
int SoftwareKernel::ExecuteOne(const uint16_t* words, int position, int count, int& status)
{
    const int available = count - position;
    // Each command has at least two words, so w[0] and w[1] can be read below without further
    // checks.
    if (available < 2)
        return kFailed;
    const uint16_t* w = words + position;
    // The first word holds the opcode in its low byte and p in its high byte; the second splits
    // into a and b the same way. For example 0x0240 is opcode 0x40 with p = 2.
    const auto opcode = static_cast<KernelOpcode>(w[0] & 0xFF);
    const int p = w[0] >> 8;
    const int a = w[1] & 0xFF;
    const int b = w[1] >> 8;
    // Parts count from 1 here, so p = 2 selects mPrograms[1]. Null for p = 0, for p above
    // kProgramCount and for an empty slot; the command then still consumes its words, so the next
    // one is found.
    CorrinVProgram* program = (p >= 1 && p <= kProgramCount) ? mPrograms[p - 1].get() : nullptr;
    auto need = [&](int words) { return available >= words; };

    switch (opcode)
    {
    case KernelOpcode::kSetParameter:
    {
        if (!need(6))
            return kFailed;
        const int instance = FindModuleInstance(a, b, w[2] & 0xFF);
        const int paramIndex = w[2] >> 8;
        const int16_t value = static_cast<int16_t>(w[3]);
        // Joins the low and high halves back into a signed value: 0xFFFF and 0xFFFF give -1.
        const int32_t extra = static_cast<int32_t>(static_cast<uint32_t>(w[4]) | (static_cast<uint32_t>(w[5]) << 16));
        float display = 0.0f;
        int unit = 11;
        bool applied = false;
        // Part 0 addresses the top level and the other parts address program-level instances. An
        // instance on the wrong side of the limit changes nothing and sends no reply.
        if (p == 0 && instance >= kProgramLevelInstanceCount)
        {
            SetTopModuleParameter(instance, paramIndex, value, &display, &unit);
            applied = true;
        }
        else if (program != nullptr && instance >= 0 && instance < kProgramLevelInstanceCount)
        {
            program->SetParameter(instance, paramIndex, value, &display, &unit);
            applied = true;
        }
        // A negative extra means the sender wants no reply. Otherwise the reply repeats the
        // address and extra, so the sender can match it to the request, and adds the unit and
        // display value.
        if (applied && extra >= 0)
        {
            // When no memory is granted only the reply is lost; the parameter has already been
            // set.
            if (uint8_t* record = AllocNotificationBytes(16))
            {
                record[0] = 0x13;
                record[1] = static_cast<uint8_t>(p);
                record[2] = static_cast<uint8_t>(a);
                record[3] = static_cast<uint8_t>(b);
                record[4] = static_cast<uint8_t>(w[2] & 0xFF);
                record[5] = static_cast<uint8_t>(paramIndex);
                record[6] = static_cast<uint8_t>(unit);
                record[7] = 0;
                // Copied as raw bytes because the record is a plain byte buffer: extra fills bytes
                // 8 to 11 and the float bytes 12 to 15, in the machine's own byte order.
                std::memcpy(record + 8, &w[4], 2);
                std::memcpy(record + 10, &w[5], 2);
                std::memcpy(record + 12, &display, 4);
            }
        }
        status = 0;
        return 6;
    }
    case KernelOpcode::kSetConnectionAmount:
    case KernelOpcode::kSetConnectionAmount2:
        if (!need(3))
            return kFailed;
        if (program != nullptr)
        {
            if (opcode == KernelOpcode::kSetConnectionAmount)
                program->SetConnectionAmount(b, static_cast<int16_t>(w[2]));
            else
                program->SetConnectionAmount2(b, static_cast<int16_t>(w[2]));
        }
        status = 0;
        return 3;
    case KernelOpcode::kAddConnection:
    case KernelOpcode::kReplaceConnection:
        // Two command words and eight for the encoded connection, which starts at w + 2.
        if (!need(10))
            return kFailed;
        if (program != nullptr)
            status = opcode == KernelOpcode::kAddConnection ? program->AddConnection(b, w + 2)
                                                            : program->ReplaceConnection(b, w + 2);
        return 10;
    case KernelOpcode::kRemoveConnection:
        if (program != nullptr)
            status = program->RemoveConnection(b);
        return 2;
    // Here p is a MIDI status byte, not a part: 0xB3 splits into channel 3 and message kind 0xB0.
    case KernelOpcode::kMidi: RouteMidiNote(p & 0x0F, p & 0xF0, a, b); return 2;
    case KernelOpcode::kDisablePart:
    case KernelOpcode::kEnablePart:
        if (program != nullptr)
            program->SetEnabled(opcode == KernelOpcode::kEnablePart);
        return 2;
    case KernelOpcode::kLoadModule:
    {
        if (!need(4))
            return kFailed;
        const int instance = FindModuleInstance(a, b, w[2] & 0xFF);
        int length = w[2] >> 8;
        // The length has only eight bits, so a sequencer block is sent without its 256: a length
        // of 300 arrives as 44 and is restored here.
        if (instance == kSequencerInstance)
            length += 256;
        // The length counts the four leading words too, so a smaller value would make the
        // parameter count negative.
        if (length < 4)
            return kFailed;
        const int parameterCount = length - 4;
        // A continued connection chunk carries no header words although its length counts them.
        const bool continuedList = b == kTypeConn && (w[3] >> 8) != 0;
        // The number of words that must really be present. A continued chunk of two connections
        // states length 23, so parameterCount is 19 and carried is 4 + 8 * (16 / 8) = 20;
        // demanding 23 would reject it.
        const int carried = continuedList ? 4 + 8 * ((parameterCount - 3) / 8) : length;
        if (!need(carried))
            return kFailed;
        // Starts at the third word, so the block opens with two header words and parameter 0 is
        // block[2], which is where the loaders look for it.
        const int16_t* block = reinterpret_cast<const int16_t*>(w + 2);
        if (p == 0 && instance >= kProgramLevelInstanceCount)
            LoadTopModule(instance, parameterCount, block);
        else if (program != nullptr && instance >= 0 && instance < kProgramLevelInstanceCount)
            program->LoadModule(instance, parameterCount, block);
        // The length rounded up to an even number of words: 23 gives 24 and 24 stays 24.
        const int occupied = 2 + (length - 2) + ((length - 2) & 1);
        return occupied;
    }
    case KernelOpcode::kIgnored:
    case KernelOpcode::kIgnoredAlso: return 2;
    case KernelOpcode::kProgramNoteOn:
    {
        // The high four bits of p pick the program, counted from 0, and the low four must equal
        // mNoteChannel. A note for another channel or an empty slot is consumed with status 0.
        const int index = (w[0] >> 12) & 0xF;
        status = 0;
        if (((w[0] >> 8) & 0xF) != mNoteChannel || index >= kProgramCount || !mPrograms[index])
            return 2;
        const int result = mPrograms[index]->NoteOn(a, b);
        // Negative results pass through as errors; any other result becomes 1, which sets a played
        // note apart from an ignored one, whose status is 0.
        status = result < 0 ? result : 1;
        return 2;
    }
    case KernelOpcode::kProgramNoteOff:
    {
        const int index = (w[0] >> 12) & 0xF;
        status = (index < kProgramCount && mPrograms[index]) ? mPrograms[index]->NoteOff(a) : 0;
        return 2;
    }
    case KernelOpcode::kStopPart:
        for (int i = 0; i < kProgramCount; ++i)
        {
            // Part 0 stops all existing programs, and 1 to kProgramCount stops just one. Each is
            // disabled before it is stopped, the reverse of the order used for starting.
            if ((p == 0 || p == i + 1) && mPrograms[i])
            {
                mPrograms[i]->SetEnabled(false);
                mPrograms[i]->Stop();
            }
        }
        return 2;
    case KernelOpcode::kStartPart:
        for (int i = 0; i < kProgramCount; ++i)
        {
            // Part 0 starts only the parts that the multi enables, while a part named directly
            // starts whatever the multi says.
            const bool chosen = p == 0 ? IsPartEnabledInMulti(i) : p == i + 1;
            if (chosen && mPrograms[i])
            {
                mPrograms[i]->Start(mTopObjects);
                mPrograms[i]->SetEnabled(true);
            }
        }
        return 2;
    case KernelOpcode::kTwoValues:
        if (!need(4))
            return kFailed;
        if (program != nullptr)
            program->HandleTwoValues(w[2], w[3]);
        return 4;
    case KernelOpcode::kPitchBend:
        // Maps 0 to -1.0 and 16384 to 0.0. With b = 64 and a = 0 the word is 16384, the centre;
        // 0x7F7F gives about 0.99.
        if (program != nullptr)
            program->SetPitchBend(static_cast<float>(w[1]) / 16384.0f - 1.0f);
        return 2;
    case KernelOpcode::kPolyPressure:
        if (p < kProgramCount && mPrograms[p])
            for (int v = 0; v < kVoiceCount; ++v)
                if (mVoices[v].Program() == mPrograms[p].get() && mVoices[v].GetState() != Voice::kIdle &&
                    mVoices[v].Note() == a)
                    mContext.polyPressure[v] = static_cast<float>(b) / 127.0f;
        return 2;
    case KernelOpcode::kChannelPressure:
        if (p < kProgramCount && mPrograms[p])
            mPrograms[p]->SetChannelPressure(static_cast<float>(b) / 127.0f);
        return 2;
    // An unknown opcode has no known length, so the next command cannot be found and the whole run
    // must end.
    default: return kFailed;
    }
}

} // namespace corrinv
