#pragma once

#include "engine/NoteList.h"

namespace corrinv
{

class CorrinVProgram;
class Voice;

// A part's note lists and the play-mode rules that give its notes voices.
class VoiceAllocator
{
public:
    static constexpr int kNoNote = -1;

    void Clear();
    // 0, the first failing voice start, or -1 without unison voices.
    int NoteOn(CorrinVProgram& program, Voice* voices, int& voiceCount, int key, int velocity);
    // Note off as the kernel dispatches it: only for a held key, mono or poly by polyphony.
    int NoteOff(CorrinVProgram& program, Voice* voices, int key);
    int NoteOffPoly(CorrinVProgram& program, Voice* voices, int key);
    int NoteOffMono(CorrinVProgram& program, Voice* voices, int key);
    // A finished voice is freed: its note leaves the released list.
    void VoiceFreed(int key) { mReleased.Remove(key); }

    const NoteList& Held() const { return mHeld; }
    const NoteList& Released() const { return mReleased; }
    int LastNote() const { return mLastNote; }

private:
    int ChooseTakeOver(int mode, int unison, int polyphony, int key, int velocity);
    void PlaySingle(CorrinVProgram& program, Voice* voices, int key, int velocity, bool legato);

    NoteList mHeld;
    NoteList mReleased;
    int mLastNote = kNoNote;
};

// Gate a voice's key trigger and start its keyboard follow on a note.
void GateVoice(Voice& voice, int gate);
void StartVoiceNote(CorrinVProgram& program, Voice& voice, int key, int velocity);

} // namespace corrinv
