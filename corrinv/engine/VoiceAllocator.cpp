/*
 * Gives a part's notes their voices. NoteOn first picks the key whose voices must give way, if one
 * must, then scans the voice array, freeing voices of that key and starting or reusing free ones
 * until the note has its unison voices. Two lists steer this: held keys, and released keys whose
 * voices still sound. NoteOff moves a polyphonic key from the first list to the second, while a
 * part of polyphony 1 keeps its voices and changes their note. VoiceFreed has to follow the end of
 * a voice, or its key keeps counting against the polyphony.
 */
#include "engine/VoiceAllocator.h"

#include "engine/CorrinVProgram.h"
#include "engine/KeyTriggerModule.h"
#include "engine/ModuleContext.h"
#include "engine/Voice.h"
#include "engine/modules/KeyboardFollow.h"

namespace corrinv
{

namespace
{

// Instance indices: the first two go to Voice::Object, the last to ProgramObject. The casts below
// rely on these instances having the matching module types.
constexpr int kVoiceKeyTrigger = 0;
constexpr int kVoiceKeyFollow = 1;
constexpr int kProgramKeyTrigger = 20;
// Each restart takes one more voice for the note, so U restarts bound the scan; the
// bound is explicit so that no state of the voices can make the scan run on.
constexpr int kMaxScanRestarts = 8;

void GateProgram(CorrinVProgram& program, int gate)
{
    if (auto* trigger = static_cast<KeyTriggerModule*>(program.ProgramObject(kProgramKeyTrigger)))
        trigger->output.SetGate(gate);
}

// The index alone does not settle ownership: the voice must also point at this very program
// object.
bool OwnedBy(const Voice& voice, const CorrinVProgram& program)
{
    return voice.Owner() == program.Index() && voice.Program() == &program;
}

// Prefers the key being struck, so a repeated note takes back its own voice; otherwise the first
// of the list. Each caller checks that the list is not empty.
int ReleasedTakeOver(const NoteList& released, int key)
{
    return released.Contains(key) ? key : released.FirstKey();
}

} // namespace

void GateVoice(Voice& voice, int gate)
{
    if (auto* trigger = static_cast<KeyTriggerModule*>(voice.Object(kVoiceKeyTrigger)))
        trigger->output.SetGate(gate);
}

void StartVoiceNote(CorrinVProgram& program, Voice& voice, int key, int velocity)
{
    // The note is stored even when the voice has no keyboard follow object, because the take-over
    // scan and NoteOffPoly find voices by it.
    voice.SetNote(key);
    voice.SetVelocity(velocity);
    if (void* follow = voice.Object(kVoiceKeyFollow))
    {
        auto* kf = static_cast<KeyboardFollowState*>(follow);
        kf->pitchBend = program.PitchBendSource();
        kf->channelPressure = program.ChannelPressureSource();
        KeyboardFollowNoteOn(follow, key, 0, velocity);
    }
}

void VoiceAllocator::Clear()
{
    mHeld.Clear();
    mReleased.Clear();
    mLastNote = kNoNote;
}

// Enters the new key in the held list and returns the key whose voice must be taken, or kNoNote
// when a free voice will do. A returned key has normally left its list here, so the counts already
// describe the state after the take-over.
int VoiceAllocator::ChooseTakeOver(int mode, int unison, int polyphony, int key, int velocity)
{
    if (mode == 2 || mode == 3)
    {
        // Free voices only; the note is still held so that its release finds it.
        if (!mHeld.Full())
            mHeld.Append(key, velocity);
        return kNoNote;
    }
    if (mode != 0 && mode != 1)
        return kNoNote;
    int t = kNoNote;
    if (mode == 0)
    {
        // Mode 0 takes over only the same key at this point, first from the released notes and
        // then from the held ones. Mode 1 looks at the held keys first and then accepts any
        // released note.
        if (mReleased.Contains(key))
        {
            mReleased.Remove(key);
            t = key;
        }
        else if (mHeld.Contains(key))
        {
            mHeld.Remove(key);
            t = key;
        }
    }
    else if (mHeld.Contains(key))
    {
        mHeld.Remove(key);
        t = key;
    }
    else if (!mReleased.Empty())
    {
        t = ReleasedTakeOver(mReleased, key);
        mReleased.Remove(t);
    }
    if (mHeld.Full())
    {
        const int oldest = mHeld.FirstKey();
        mHeld.Remove(oldest);
        mHeld.Append(key, velocity);
        return oldest;
    }
    mHeld.Append(key, velocity);
    // Held keys count once per unison voice, but released entries are added voice by voice in
    // NoteOffPoly, so they are not multiplied. With polyphony 8, unison 2, four held keys and one
    // released entry, 4 * 2 + 1 = 9 exceeds 8 and the released one gives way. Held keys are taken
    // only when nothing is released.
    if (mHeld.Count() * unison + mReleased.Count() > polyphony)
    {
        if (!mReleased.Empty())
        {
            t = mode == 0 ? ReleasedTakeOver(mReleased, key) : mReleased.FirstKey();
            mReleased.Remove(t);
        }
        else
        {
            t = mHeld.FirstKey();
            mHeld.Remove(t);
        }
    }
    return t;
}

int VoiceAllocator::NoteOn(CorrinVProgram& program, Voice* voices, int& voiceCount, int key, int velocity)
{
    const VoiceSettings& settings = program.Settings();
    const int unison = settings.UnisonVoices();
    if (unison == 0)
        return -1;
    if (voices == nullptr)
        return -1;
    // Tested before the new key is entered, so the program's gate opens only for the first key
    // held.
    if (mHeld.Empty())
        GateProgram(program, 1);
    const int polyphony = settings.polyphony;
    const int mode = settings.PlayMode();
    // With polyphony 1 no key is chosen, which leaves the scan to start free voices only.
    int t = polyphony != 1 ? ChooseTakeOver(mode, unison, polyphony, key, velocity) : kNoNote;

    int result = 0;
    int started = 0, counted = 0, groups = 0, restarts = 0;
    bool reuse = false;
    int r = kNoNote;
    // While t names a key, free voices are passed over until a voice playing that key is found.
    // Taking it clears t, and from then on free voices can be used.
    for (int v = 0; v < kVoiceCount; ++v)
    {
        Voice& voice = voices[v];
        if (voice.Owner() == Voice::kFreeOwner && t == kNoNote)
        {
            // Only missing voices are started here; PlaySingle gives them their note afterwards.
            // Once the part owns its unison voices, the count of other voices further down ends
            // the scan.
            if (polyphony == 1)
            {
                ++started;
                const int status = voice.Start(&program, key, program.Index());
                if (status < 0)
                {
                    result = status;
                    break;
                }
                if (started == unison)
                    break;
                continue;
            }
            ++voiceCount;
            ++started;
            bool restart = false;
            if (!reuse)
            {
                const int status = voice.Start(&program, key, program.Index());
                if (status < 0)
                {
                    // The voice was counted before its start was tried, so a failure takes the
                    // count back.
                    --voiceCount;
                    result = status;
                    break;
                }
            }
            else
            {
                // A unison note needs more voices than the one just taken. The key taken last is
                // looked for again from the first voice, so that its other unison voices follow;
                // in mode 1 without such a key, a released one is used.
                if (started < unison && restarts < kMaxScanRestarts)
                {
                    if (r != kNoNote)
                        t = r;
                    else if (mode == 1 && !mReleased.Empty())
                        t = ReleasedTakeOver(mReleased, key);
                    restart = t != kNoNote;
                }
                // A voice taken over keeps its objects and wiring, so it is claimed again without
                // Start.
                voice.Reclaim(program.Index());
                reuse = false;
            }
            voice.SetState(Voice::kSounding);
            GateVoice(voice, 1);
            StartVoiceNote(program, voice, key, velocity);
            if (started == unison)
                break;
            if (restart)
            {
                ++restarts;
                v = -1;
            }
            continue;
        }
        if (!OwnedBy(voice, program))
            continue;
        if (voice.Note() != t)
        {
            // Voices playing other keys are counted in unison groups. When the groups account for
            // the notes on both lists, no further voice of this program is expected and the scan
            // can end. With unison 2, three held keys and nothing released, that is at 6.
            if (++counted == unison)
            {
                if (polyphony == 1)
                    break;
                counted = 0;
                groups += unison;
                if (groups == mHeld.Count() * unison + mReleased.Count())
                    break;
            }
            continue;
        }
        if (voice.GetState() == Voice::kIdle)
            continue;
        --voiceCount;
        voice.TakeOver();
        mReleased.Remove(t);
        reuse = true;
        // Remembered for the restart above; a single-voice note needs no second search.
        if (unison != 1)
            r = t;
        t = kNoNote;
        --v; // the same voice, now free, is looked at again
    }

    if (mode >= 4 && mode <= 6)
    {
        if (voiceCount == 0)
            voiceCount = 1;
        if (mHeld.Full())
            mHeld.Remove(mHeld.FirstKey());
        bool play = true;
        if (mode == 6)
        {
            mHeld.Append(key, velocity);
        }
        else
        {
            // With the list sorted, mode 4 plays the new key only if it is the lowest held and
            // mode 5 only if it is the highest. Mode 6 appends instead, so the last entry is the
            // newest key and always plays.
            mHeld.InsertSorted(key, velocity);
            play = mode == 4 ? key <= mHeld.FirstKey() : key >= mHeld.LastKey();
        }
        if (play)
        {
            mLastNote = key;
            // The new key is already in the list, so a count above 1 means another key was down
            // before it. Only then does legato change the note without gating again.
            PlaySingle(program, voices, key, velocity, settings.Legato() && mHeld.Count() > 1);
        }
    }
    return result;
}

void VoiceAllocator::PlaySingle(CorrinVProgram& program, Voice* voices, int key, int velocity, bool legato)
{
    const int unison = program.Settings().UnisonVoices();
    int done = 0;
    for (int v = 0; v < kVoiceCount && done < unison; ++v)
    {
        Voice& voice = voices[v];
        if (!OwnedBy(voice, program))
            continue;
        ++done;
        if (!legato)
        {
            voice.SetState(Voice::kSounding);
            GateVoice(voice, 1);
        }
        StartVoiceNote(program, voice, key, velocity);
    }
}

int VoiceAllocator::NoteOff(CorrinVProgram& program, Voice* voices, int key)
{
    if (!mHeld.Contains(key))
        return 0;
    return program.Settings().polyphony == 1 ? NoteOffMono(program, voices, key) : NoteOffPoly(program, voices, key);
}

int VoiceAllocator::NoteOffPoly(CorrinVProgram& program, Voice* voices, int key)
{
    // Without voices the loop is skipped, but the key still leaves the held list below.
    for (int v = 0; voices != nullptr && v < kVoiceCount; ++v)
    {
        Voice& voice = voices[v];
        if (!OwnedBy(voice, program) || voice.GetState() != Voice::kSounding || voice.Note() != key)
            continue;
        voice.MarkReleased();
        voice.SetState(Voice::kReleasing);
        GateVoice(voice, 3);
        // Room is made by dropping the first entry; its voice goes on sounding but no longer
        // counts as released.
        if (mReleased.Full())
            mReleased.Remove(mReleased.FirstKey());
        mReleased.Append(key, voice.Velocity());
    }
    mHeld.Remove(key);
    if (mHeld.Empty())
        GateProgram(program, 3);
    return 0;
}

int VoiceAllocator::NoteOffMono(CorrinVProgram& program, Voice* voices, int key)
{
    const VoiceSettings& settings = program.Settings();
    if (key < settings.lowKey || key > settings.highKey)
        return -1;
    const int mode = settings.PlayMode();
    if (mode >= 4 && mode <= 6 && voices != nullptr)
    {
        mHeld.Remove(key);
        if (!mHeld.Empty())
        {
            // The key to return to is the lowest in mode 4. The last entry serves both other
            // modes: the highest key in mode 5, the most recent in mode 6.
            const int fallback = mode == 4 ? mHeld.FirstKey() : mHeld.LastKey();
            const int velocity = mode == 4 ? mHeld.FirstVelocity() : mHeld.LastVelocity();
            int done = 0;
            for (int v = 0; v < kVoiceCount && done < settings.UnisonVoices(); ++v)
            {
                Voice& voice = voices[v];
                const int state = voice.GetState();
                if (!OwnedBy(voice, program) || (state != Voice::kSounding && state != Voice::kReleasing))
                    continue;
                ++done;
                // No gate is sent here: the voices move to the remaining key without being
                // triggered again.
                StartVoiceNote(program, voice, fallback, velocity);
            }
        }
        else
        {
            mLastNote = kNoNote;
            for (int v = 0; v < kVoiceCount; ++v)
            {
                Voice& voice = voices[v];
                const int state = voice.GetState();
                // In mode 6 voices already releasing are left alone; modes 4 and 5 gate them once
                // more.
                const bool releasable = state == Voice::kSounding || (mode != 6 && state == Voice::kReleasing);
                if (!OwnedBy(voice, program) || !releasable)
                    continue;
                voice.MarkReleased();
                voice.SetState(Voice::kReleasing);
                GateVoice(voice, 3);
            }
        }
    }
    if (mHeld.Empty())
        GateProgram(program, 3);
    return 0;
}

} // namespace corrinv
