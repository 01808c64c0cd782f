// How notes reach the parts: straight, or through the arpeggiator that takes them over.
#include "engine/SoftwareKernel.h"

namespace corrinv
{

namespace
{

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kController = 0xB0;
constexpr int kAllNotesOff = 123;
constexpr int kSwitchedOff = 2;
constexpr int kRestrikeVelocity = 85;

} // namespace

void SoftwareKernel::DispatchNote(int status, int key, int velocity)
{
    const int partIndex = status & 0x0F;
    CorrinVProgram* program = partIndex < kProgramCount ? mPrograms[partIndex].get() : nullptr;
    if (program == nullptr)
        return;
    const int kind = status & 0xF0;
    if (kind == kNoteOn && velocity > 0)
        program->NoteOn(key, velocity);
    else if (kind == kNoteOff || kind == kNoteOn)
        program->NoteOff(key);
}

// The MIDI command for part partIndex; kind is the status without its channel nibble.
void SoftwareKernel::RouteMidiNote(int partIndex, int kind, int key, int velocity)
{
    CorrinVProgram* program = partIndex < kProgramCount ? mPrograms[partIndex].get() : nullptr;
    if (program == nullptr)
        return;
    if (kind == kController && key == kAllNotesOff)
    {
        program->StopAllVoices();
        mArpeggiator.AllNotesOff();
    }
    if (!mArpeggiator.IsOn(partIndex))
        DispatchNote(kind | partIndex, key, velocity);
    // The arpeggiator follows the keys whether or not it plays them, so that it can take
    // over or give back a held chord when it is switched.
    const bool released = kind == kNoteOff || (kind == kNoteOn && velocity == 0);
    const bool struck =
        kind == kNoteOn && velocity > 0 && key >= program->Settings().lowKey && key <= program->Settings().highKey;
    if (released || struck)
        mArpeggiator.NoteEvent(partIndex, struck ? 9 : 8, key, velocity);
}

void SoftwareKernel::ClockArpeggiator()
{
    uint32_t words[2] = {};
    mArpeggiator.Clock(0, words[0], words[1]);
    for (int i = 0; i < kProgramCount; ++i)
    {
        const int change = mArpeggiator.TakePendingChange(i);
        if (change != 0)
        {
            HandOverHeldNotes(i, change);
            continue;
        }
        const CorrinVProgram* program = mPrograms[i].get();
        if (program == nullptr || !program->Started() || !program->Enabled() || !mArpeggiator.IsOn(i))
            continue;
        for (const uint32_t word : words)
            if (word != 0)
                PlayArpeggiatorWord(i, word);
    }
}

// Switched on, the part lets go of the keys it plays itself; switched off, it strikes them
// again itself.
void SoftwareKernel::HandOverHeldNotes(int partIndex, int change)
{
    int count = 0;
    const int* keys = mArpeggiator.GetHeldNotes(count);
    for (int k = 0; k < count; ++k)
    {
        DispatchNote(kNoteOn | partIndex, keys[k], 0);
        if (change == kSwitchedOff)
            DispatchNote(kNoteOn | partIndex, keys[k], kRestrikeVelocity);
    }
}

void SoftwareKernel::PlayArpeggiatorWord(int partIndex, uint32_t word)
{
    const int status = static_cast<int>((word >> 8) & 0xFF);
    const int key = static_cast<int>((word >> 16) & 0xFF);
    const int velocity = static_cast<int>((word >> 24) & 0xFF);
    if (uint8_t* record = AllocNotificationBytes(4))
    {
        record[0] = static_cast<uint8_t>(word & 0xFF);
        record[1] = static_cast<uint8_t>(status);
        record[2] = static_cast<uint8_t>(key);
        record[3] = static_cast<uint8_t>(velocity);
    }
    DispatchNote((status & 0xF0) | partIndex, key, velocity);
}

} // namespace corrinv
