#pragma once

#include <cstdint>

#include "engine/ModuleOperations.h"

namespace corrinv
{

struct ModuleContext;
struct ParameterState;

// Working parameters of Arpe (type 61), kept in the kernel's top-level record.
struct ArpeggiatorParameters
{
    int32_t variant = 0;
    int32_t partOn[2] = {};
    int32_t pattern = 0;
    int32_t octaveRange = 0;
    float stepsPerMinute = 0.0f;
    int32_t syncDivisor = 0;
    int32_t tempoSync = 0;
};

// Steps per minute of a rate knob x (5-point curve 37.5 .. 1225).
float ArpeggiatorRate(float x);

// Samples between two steps at the context's sample rate and tempo.
int ArpeggiatorStepPeriod(const ArpeggiatorParameters& params, const ModuleContext& context);

// The kernel's one arpeggiator: the keys held on the parts played one at a time, in the
// order they took their slots, over up to several octaves.
class Arpeggiator
{
public:
    static constexpr int kSlots = 32;
    enum Pattern
    {
        kUp = 0,
        kDown = 1,
        kUpDown = 2,
        kRandom = 3
    };

    void Init(const ParameterState* params, const ModuleContext* context);
    // status 9 note on, 8 note off; a note on with velocity 0 is a note off.
    void NoteEvent(int part, int status, int key, int velocity);
    // Words laid out as the kernel's MIDI command; both 0 when nothing is to be played.
    void Clock(int part, uint32_t& noteOff, uint32_t& noteOn);
    bool IsOn(int part) const;
    // 0 none, 1 switched on, 2 switched off; cleared by the call.
    int TakePendingChange(int part);
    void AllNotesOff();
    const int* GetHeldNotes(int& count) const;

private:
    struct Slot
    {
        int key = 0;
        int velocity = 0;
    };

    void NoteOn(int key, int velocity);
    void NoteOff(int key);
    void Rebuild();
    void ForgetPosition();
    bool NextNote(int& key, int& velocity);
    void StepUpDown(int range);
    int32_t NextRandom();
    const ArpeggiatorParameters* Params() const;

    const ParameterState* mParams = nullptr;
    const ModuleContext* mContext = nullptr;
    Slot mSlots[kSlots];
    int mKeys[kSlots] = {};
    int mVelocities[kSlots] = {};
    int mHeldCount = 0;
    int mPosition = -1;
    int mOctave = 0;
    int mDirection = 1;
    bool mFirstStep = true;
    int mLastKey = -1;
    int mStepTimer = 0;
    uint32_t mRandomState = 0;
    bool mLastSeenOn[2] = {};
    int mPendingChange[2] = {};
};

ModuleOperations ArpeOperations();

} // namespace corrinv
