#pragma once

#include <cstdint>

#include "engine/PatchInstanceTable.h"
#include "engine/SourceTable.h"

namespace corrinv
{

class CorrinVProgram;
class ModulePools;
struct ModuleContext;

// One of the 32 polyphony slots; while it sounds it owns objects for the voice-level
// instances its program's connections use.
class Voice
{
public:
    enum State : int
    {
        kIdle = 0,
        kSounding = 1,
        kReleasing = 2,
        kFinished = 3
    };
    static constexpr int kFreeOwner = 31;

    void Prepare(int number, ModuleContext* context, ModulePools* pools);
    int Start(CorrinVProgram* program, int key, int programIndex);
    void Stop();
    // targets: the 8 render-target entries of its part, or null.
    void Render(float* const* targets);
    // Two voices of one program, their modules side by side where a type gains from it; each
    // sounds as Render would make it.
    static void RenderPair(Voice& a, Voice& b, float* const* targets);

    // Release every source and take them again from the owner's current list; -1 when an
    // object or buffer cannot be had.
    void UnwireAll();
    int SyncAndWire();

    int Number() const { return static_cast<int>(mStateWord & 0x1F); }
    int Owner() const { return static_cast<int>((mStateWord >> 17) & 0x1F); }
    int GetState() const { return static_cast<int>((mStateWord >> 22) & 0x7); }
    void SetState(int state);
    int Note() const { return mNote; }
    int Velocity() const { return mVelocity; }
    void SetVelocity(int velocity) { mVelocity = static_cast<uint8_t>(velocity); }
    void SetNote(int key) { mNote = static_cast<uint8_t>(key); }
    // Taken over by a new note: free for the scan, keeping its objects and wiring.
    void TakeOver() { SetOwner(kFreeOwner); }
    void Reclaim(int owner)
    {
        SetOwner(owner);
        mReleased = 0;
    }
    bool Released() const { return mReleased != 0; }
    void MarkReleased() { mReleased = 1; }
    CorrinVProgram* Program() const { return mProgram; }
    void* Object(int instance) const;

private:
    void SetOwner(int owner);
    void FreeObjects();
    void* SourceObject(int instance) const;
    bool Renders() const;
    void ProcessAt(int instance);
    // The envelopes; false when the voice ended with them.
    bool RenderEnvelopes();
    // The modules between the envelopes and the amplifiers, beside the partner's when given.
    void RenderSignals(Voice* partner);
    void RenderOutputs(float* const* targets);

    ModuleContext* mContext = nullptr;
    ModulePools* mPools = nullptr;
    uint32_t mStateWord = 0;
    uint8_t mNote = 0;
    uint8_t mVelocity = 0;
    uint8_t mReleased = 0;
    int32_t mSortKey = 0;
    CorrinVProgram* mProgram = nullptr;
    void* mObjects[kVoiceInstanceCount] = {};
    SourceTable mSources;
};

} // namespace corrinv
