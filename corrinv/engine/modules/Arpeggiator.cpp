/*
 * Turns held keys into a timed sequence of note messages. NoteEvent keeps the keys in slots,
 * Rebuild packs them into a dense list, and Clock, called once per 32 samples, advances a timer
 * and asks NextNote for a key when a step is due. Position, octave and direction persist between
 * steps and are corrected as keys come and go. The key sounding last is remembered separately, so
 * it can still be released after the held list is empty.
 */
#include "engine/modules/Arpeggiator.h"

#include <cmath>

#include "engine/KernelOpcode.h"
#include "engine/ModuleContext.h"
#include "engine/ParameterState.h"
#include "engine/modules/KnobWords.h"
#include "engine/modules/LfoWaveTables.h"
#include "engine/modules/ModulationInputs.h"

namespace corrinv
{

namespace
{

constexpr float kArpeggioRateCurve[5] = {37.5f, 60.0f, 171.0f, 480.0f, 1225.0f};
constexpr uint32_t kMidiCommand = static_cast<uint8_t>(KernelOpcode::kMidi);
// Scales a signed 32-bit number to the range from -1 up to, but not including, 1.
constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;
// A period no timer reaches: no rate set yet, or no tempo to follow.
constexpr int kNoStep = 0x7FFFFFFF;

// One knob word sets both the free rate and the tempo divisor, so switching tempo sync needs no
// reload.
void SetRateWord(ArpeggiatorParameters& params, int16_t value)
{
    const float x = static_cast<float>(value) * kQ14;
    params.stepsPerMinute = ArpeggiatorRate(x);
    params.syncDivisor = LfoSyncDivisor(x);
}

void LoadArpe(const int16_t* block, int count, ParameterState* state, ModuleContext*)
{
    ArpeggiatorParameters& params = state->As<ArpeggiatorParameters>();
    const auto word = [&](int index) { return BlockParameter(block, count, index); };
    params.partOn[0] = word(7);
    params.partOn[1] = word(8);
    params.pattern = word(10);
    params.octaveRange = word(11);
    SetRateWord(params, word(13));
    params.tempoSync = word(14);
}

void SetArpeParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* state, ModuleContext*)
{
    ArpeggiatorParameters& params = state->As<ArpeggiatorParameters>();
    int32_t* field = nullptr;
    switch (paramIndex)
    {
    case 3: field = &params.variant; break;
    case 7: field = &params.partOn[0]; break;
    case 8: field = &params.partOn[1]; break;
    case 10: field = &params.pattern; break;
    case 11: field = &params.octaveRange; break;
    case 13:
        // Both readings are updated, but the one shown is the one in use under the current sync
        // setting.
        SetRateWord(params, value);
        if (params.tempoSync != 0)
            Show(display, unit, static_cast<float>(params.syncDivisor), 3);
        else
            Show(display, unit, params.stepsPerMinute, 2);
        return;
    case 14:
        params.tempoSync = value;
        Show(display, unit, static_cast<float>(value), 11);
        return;
    default: return;
    }
    *field = value;
    Show(display, unit, static_cast<float>(value), 7);
}

// Packs the opcode in the low byte, then status, key and velocity. For part 0, key 60 and velocity
// 100 the upper three bytes are 0x64, 0x3C and 0x90.
uint32_t NoteOnWord(int part, int key, int velocity)
{
    return kMidiCommand | (static_cast<uint32_t>(0x90 + part) << 8) | (static_cast<uint32_t>(key & 0xFF) << 16) |
           (static_cast<uint32_t>(velocity & 0xFF) << 24);
}

uint32_t NoteOffWord(int part, int key)
{
    return kMidiCommand | (static_cast<uint32_t>(0x80 + part) << 8) | (static_cast<uint32_t>(key & 0xFF) << 16);
}

} // namespace

float ArpeggiatorRate(float x)
{
    return ReadPointCurve(kArpeggioRateCurve, 5, x);
}

int ArpeggiatorStepPeriod(const ArpeggiatorParameters& params, const ModuleContext& context)
{
    if (params.tempoSync == 0)
    {
        // Written as a negated comparison so that a NaN is rejected along with zero and negative
        // rates.
        if (!(params.stepsPerMinute > 0.0f))
            return kNoStep;
        const float q = context.sampleRate / params.stepsPerMinute;
        // Samples per step: at 44100 Hz and 120 steps a minute, 367.5 * 60 = 22050.
        return static_cast<int>(static_cast<double>(q) * 60.0);
    }
    const float cycles = LfoSyncRate(params.syncDivisor, context.tempo);
    if (!(cycles > 0.0f))
        return kNoStep;
    const float period = (1.0f / cycles) / (1.0f / context.sampleRate);
    // A tempo near 0 gives a period beyond any count of samples.
    return period < static_cast<float>(kNoStep) ? static_cast<int>(period) : kNoStep;
}

// Everything held or pending is dropped and the random sequence starts over. Both pointers are
// kept, not copied, so their targets must outlive their use here.
void Arpeggiator::Init(const ParameterState* params, const ModuleContext* context)
{
    *this = Arpeggiator{};
    mParams = params;
    mContext = context;
}

const ArpeggiatorParameters* Arpeggiator::Params() const
{
    return mParams != nullptr ? &mParams->As<ArpeggiatorParameters>() : nullptr;
}

bool Arpeggiator::IsOn(int part) const
{
    const ArpeggiatorParameters* params = Params();
    return params != nullptr && part >= 0 && part < 2 && params->partOn[part] != 0;
}

// Reading a change clears it. 1 means the part was switched on, 2 switched off and 0 nothing new;
// Clock records them.
int Arpeggiator::TakePendingChange(int part)
{
    if (part < 0 || part >= 2)
        return 0;
    const int change = mPendingChange[part];
    mPendingChange[part] = 0;
    return change;
}

void Arpeggiator::AllNotesOff()
{
    // The slots go with the count: a later key must not find the released ones still listed.
    mHeldCount = 0;
    for (Slot& slot : mSlots)
        slot = Slot{};
    // The last sounding key is deliberately not cleared here: the next Clock that finds nothing
    // held uses it to send the release.
    ForgetPosition();
    Rebuild();
}

const int* Arpeggiator::GetHeldNotes(int& count) const
{
    // The list is in slot order, not pitch order, and only its first count entries are valid.
    // Later key events rewrite it.
    count = mHeldCount;
    return mKeys;
}

void Arpeggiator::NoteEvent(int part, int status, int key, int velocity)
{
    // Keys for part 0 are ignored when only part 1 has its arpeggiator on.
    if (part == 0 && !IsOn(0) && IsOn(1))
        return;
    // Key 0 marks an empty slot, so it cannot be stored; NoteOff would also take an empty slot for
    // a match.
    if (key <= 0)
        return;
    if (status == 9 && velocity > 0)
        NoteOn(key, velocity);
    else if (status == 9 || status == 8)
        NoteOff(key);
}

void Arpeggiator::NoteOn(int key, int velocity)
{
    int freeSlot = -1;
    for (int s = 0; s < kSlots; ++s)
    {
        // A key already held keeps its slot and its first velocity, so each key is listed once.
        if (mSlots[s].key == key)
            return;
        if (freeSlot < 0 && mSlots[s].key == 0)
            freeSlot = s;
    }
    if (freeSlot < 0)
        return;
    ++mHeldCount;
    mSlots[freeSlot] = Slot{key, velocity};
    // The lowest free slot has only used ones before it, so its number is also the new key's place
    // in the dense list. A key entering at or before the position moves the current key up by one,
    // and the position follows it.
    if (freeSlot <= mPosition)
        ++mPosition;
    // The timer is set to a full period so that the first key sounds at the next Clock instead of
    // one step later. This also discards time that built up while nothing was held.
    if (mHeldCount == 1 && mContext != nullptr && Params() != nullptr)
        mStepTimer = ArpeggiatorStepPeriod(*Params(), *mContext);
    Rebuild();
}

void Arpeggiator::NoteOff(int key)
{
    for (int s = 0; s < kSlots; ++s)
    {
        if (mSlots[s].key != key)
            continue;
        mSlots[s] = Slot{};
        if (mHeldCount > 0)
            --mHeldCount;
        if (s <= mPosition)
            --mPosition;
        break;
    }
    // The next first key then begins the pattern afresh.
    if (mHeldCount == 0)
        ForgetPosition();
    Rebuild();
}

void Arpeggiator::ForgetPosition()
{
    mOctave = 0;
    mPosition = -1;
    mDirection = 1;
    mFirstStep = true;
}

void Arpeggiator::Rebuild()
{
    int used = 0;
    for (const Slot& slot : mSlots)
    {
        if (slot.key == 0)
            continue;
        mKeys[used] = slot.key;
        mVelocities[used] = slot.velocity;
        ++used;
    }
    // Past the end of a shortened list, the position goes back to before the first key.
    if (mPosition >= mHeldCount)
        mPosition = -1;
}

void Arpeggiator::Clock(int part, uint32_t& noteOff, uint32_t& noteOn)
{
    noteOff = 0;
    noteOn = 0;
    // Compared before the last seen states are updated below, otherwise no switch would ever be
    // noticed.
    for (int p = 0; p < 2; ++p)
        if (IsOn(p) != mLastSeenOn[p])
            mPendingChange[p] = IsOn(p) ? 1 : 2;
    // The timer runs on while nothing is held; it must not overflow in a long silence.
    if (mStepTimer <= kNoStep - 32)
        mStepTimer += 32;
    mLastSeenOn[0] = IsOn(0);
    mLastSeenOn[1] = IsOn(1);
    if (mContext == nullptr || Params() == nullptr)
        return;
    const int period = ArpeggiatorStepPeriod(*Params(), *mContext);
    if (part == 1 && !IsOn(1))
        return;
    if (mHeldCount == 0)
    {
        if (mLastKey >= 0)
        {
            // The last key is released by a note on with velocity 0, given in both words. Clearing
            // the key makes this happen once.
            noteOff = NoteOnWord(part, mLastKey, 0);
            noteOn = noteOff;
            mLastKey = -1;
        }
        return;
    }
    if (mStepTimer < period)
        return;
    // The remainder is kept so that steps do not drift. With a period of 1000 samples the step
    // falls at 1024, and the 24 left over shorten the next wait.
    mStepTimer -= period;
    // The first step has no earlier key to release.
    if (mLastKey >= 0)
        noteOff = NoteOffWord(part, mLastKey);
    int key = 0, velocity = 0;
    if (!NextNote(key, velocity))
        return;
    noteOn = NoteOnWord(part, key, velocity);
    mLastKey = key;
}

// Moves one key on and turns round at both ends without repeating the end key. Three keys with
// range 0 play 0, 1, 2, 1, 0, 1. A turn happens only in the highest or lowest octave; elsewhere
// the position wraps into the neighbouring one.
void Arpeggiator::StepUpDown(int range)
{
    const int count = mHeldCount;
    mPosition += mDirection;
    if (mPosition >= count && mOctave == range)
    {
        mDirection = -1;
        // Steps back over the end key just played: position 3 of three keys becomes 1.
        mPosition -= 2;
    }
    else if (mPosition < 0 && mOctave == 0)
    {
        mDirection = 1;
        mPosition += 2;
    }
    if (mPosition >= count)
    {
        mOctave = (mOctave + 1) % (range + 1);
        mPosition = 0;
    }
    else if (mPosition < 0 && mDirection < 0)
    {
        mOctave = (mOctave - 1) % (range + 1);
        mPosition = count - 1;
    }
}

int32_t Arpeggiator::NextRandom()
{
    // The unsigned product wraps at 32 bits, which the generator relies on. The same starting
    // state gives the same sequence.
    mRandomState = mRandomState * 196314165u + 907633515u;
    return static_cast<int32_t>(mRandomState);
}

bool Arpeggiator::NextNote(int& key, int& velocity)
{
    const ArpeggiatorParameters& params = *Params();
    const int range = params.octaveRange < 0 ? 0 : params.octaveRange;
    const int count = mHeldCount;
    switch (params.pattern)
    {
    case kUp:
        if (++mPosition >= count)
        {
            // The octave rises after each pass through the keys and returns to 0 after the highest
            // one. Three keys with range 1 repeat after six steps.
            mOctave = (mOctave + 1) % (range + 1);
            mPosition = 0;
        }
        break;
    case kDown:
        if (!mFirstStep)
            --mPosition;
        if (mPosition < 0)
        {
            // From the starting position this goes straight to the last key of the highest octave,
            // where the downward run begins.
            mOctave = mOctave - 1 < 0 ? range : mOctave - 1;
            mPosition = count - 1;
        }
        break;
    case kUpDown: StepUpDown(range); break;
    case kRandom:
    {
        const int32_t first = NextRandom();
        const int32_t second = NextRandom();
        // The draw is mapped to 0 up to just below 1, then scaled by the count, so the index stays
        // inside the list. A draw of 0 with four keys gives 4 * 1.0 * 0.5 = 2.
        mPosition = static_cast<int>(count * (first * kTwoToMinus31 + 1.0) * 0.5);
        mOctave = static_cast<int>((second * kTwoToMinus31 + 1.0) * 0.5 * (range + 1));
        break;
    }
    // An unknown pattern plays no note.
    default: return false;
    }
    // A list that shrank under the position plays its ends.
    if (mPosition < 0)
        mPosition = 0;
    if (mPosition >= count)
        mPosition = count - 1;
    key = mKeys[mPosition] + 12 * mOctave;
    velocity = mVelocities[mPosition];
    mFirstStep = false;
    return true;
}

// There is no process function here: the module table covers parameters only, and the steps come
// from calls to Clock.
ModuleOperations ArpeOperations()
{
    ModuleOperations ops;
    ops.load = LoadArpe;
    ops.setParameter = SetArpeParameter;
    return ops;
}

} // namespace corrinv
