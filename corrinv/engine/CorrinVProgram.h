/*
 * Declares the engine's image of one part, holding its parameter states, connection manager,
 * module objects, sources and voice allocator. KernelBase::Initialize hands it an index, the voice
 * array, the context and the pools through Prepare. After that the command interpreter drives it:
 * module loads and parameter or connection edits arrive by instance or position, and Start, Stop
 * and the note calls control playing. Voices, context and pools are raw pointers to storage the
 * kernel owns, so a program must not outlive its kernel.
 */
#pragma once

#include <cstdint>

#include "engine/ConnectionListState.h"
#include "engine/ConnectionManager.h"
#include "engine/ParameterState.h"
#include "engine/PatchInstanceTable.h"
#include "engine/SourceTable.h"
#include "engine/VoiceAllocator.h"
#include "engine/VoiceSettings.h"

namespace corrinv
{

// Only pointers and references to these types appear below, so forward declarations are enough.
class ModulePools;
class Voice;
struct ModuleContext;

// A kernel program: the operations the kernel reaches through its programs.
class Program
{
public:
    virtual ~Program() = default;
    // Sets each program-level state's run group.
    virtual void AssignRunGroups() = 0;
    // Command 0x23: accepted and ignored.
    virtual void HandleTwoValues(uint16_t first, uint16_t second);
};

// The engine-side image of one part.
class CorrinVProgram : public Program, public ConnectionListOwner
{
public:
    CorrinVProgram();
    ~CorrinVProgram() override;

    // The index counts from 0, while most commands name parts from 1. The voices pointer is the
    // kernel's whole array, shared by all programs, not a block set aside for this one.
    void Prepare(int index, Voice* voices, ModuleContext* context, ModulePools* pools);
    void AssignRunGroups() override;
    void LoadConnectionChunk(const uint16_t* chunk, int connectionCount) override;

    // The instance must lie in 0 to kProgramLevelInstanceCount - 1. The interpreter checks this
    // before it calls LoadModule or SetParameter and sends higher instances to the top level.
    void LoadModule(int instance, int count, const int16_t* block);
    void SetParameter(int instance, int paramIndex, int16_t value, float* display, int* unit);
    // topObjects: the kernel's top-level objects by instance number (41 entries) or null.
    int Start(void* const* topObjects);
    void Stop();
    void StopAllVoices();
    // The position comes from one byte of the command, so callers there pass 0 to 255. The stored
    // pointer must reach a full encoded connection of eight words.
    int AddConnection(int position, const uint16_t* stored);
    int RemoveConnection(int position);
    int ReplaceConnection(int position, const uint16_t* stored);
    int SetConnectionAmount(int index, int16_t amount);
    int SetConnectionAmount2(int index, int16_t amount2);
    void RunModules(int group);
    void ReleaseVoice(Voice& voice);
    // The interpreter passes a negative result on as the command's status and turns any other
    // result into 1.
    int NoteOn(int key, int velocity);
    int NoteOff(int key);

    int Index() const { return mIndex; }
    bool Started() const { return mStarted != 0; }
    bool Enabled() const { return mEnabled != 0; }
    void SetEnabled(bool enabled) { mEnabled = enabled ? 1 : 0; }
    int MidiChannel() const { return mMidiChannel; }
    void SetMidiChannel(int channel) { mMidiChannel = channel; }
    int VoiceCount() const { return mVoiceCount; }
    float PitchBend() const { return mPitchBend; }
    void SetPitchBend(float value) { mPitchBend = value; }
    float ChannelPressure() const { return mChannelPressure; }
    void SetChannelPressure(float value) { mChannelPressure = value; }
    // Hands out the address of the member, so a reader sees each later SetPitchBend without being
    // wired again. The pointer lasts only as long as this program.
    const float* PitchBendSource() const { return &mPitchBend; }
    const float* ChannelPressureSource() const { return &mChannelPressure; }
    const VoiceAllocator& Allocator() const { return mAllocator; }
    const VoiceSettings& Settings() const;
    // The multi record's key range for this part (until the next PgHd block).
    void SetKeyRange(int low, int high);

    ParameterState* State(int instance);
    const ModuleManager& Manager() const { return mManager; }
    void* ProgramObject(int instance) const;
    void* TopObject(int instance) const;
    uint8_t FanOut(int instance) const;
    ModuleContext* Context() const { return mContext; }
    ModulePools* Pools() const { return mPools; }
    const SourceTable& Sources() const { return mSources; }

private:
    void RecountFans();
    void UnwireEverything();
    int SyncAndWireEverything();
    int SyncProgramObjects();
    int WireProgram();
    void FreeProgramObjects();
    void UnwireVoice(Voice& voice);
    template <class Edit>
    int EditConnections(Edit&& edit);

    int32_t mIndex = 0;
    // Started and enabled are separate flags. SetEnabled changes only the second, so a part can be
    // muted or unmuted by command without a Start or Stop.
    uint8_t mStarted = 0;
    uint8_t mEnabled = 0;
    int32_t mMidiChannel = 0;
    int32_t mVoiceCount = 0;
    ParameterState mStates[kProgramLevelInstanceCount];
    ModuleManager mManager;
    // Sized for all instance numbers, unlike mStates, which covers only the program-level ones.
    void* mObjects[kInstanceCount] = {};
    void* const* mTopObjects = nullptr;
    SourceTable mSources;
    float mPitchBend = 0.0f;
    float mChannelPressure = 0.0f;
    ModuleContext* mContext = nullptr;
    ModulePools* mPools = nullptr;
    Voice* mVoices = nullptr;
    VoiceAllocator mAllocator;
};

} // namespace corrinv
