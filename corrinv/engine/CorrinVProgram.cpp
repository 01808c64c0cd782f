/*
 * Runs one part: it holds the parameter records and connection list of a program, creates the
 * program-level modules the list asks for, and passes notes to the voice allocator. Prepare
 * supplies voices, context and pools, and Start then creates and wires the modules. Edits to a
 * running program follow one cycle: unwire voices and program, change the list, recount fans, then
 * sync objects and wire again. Source entries are keyed by list position, which is why they cannot
 * stay in place while the list changes.
 */
#include "engine/CorrinVProgram.h"

#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModulePools.h"
#include "engine/ModuleTypes.h"
#include "engine/ProcessInstance.h"
#include "engine/Voice.h"

namespace corrinv
{

void Program::HandleTwoValues(uint16_t, uint16_t) {}

CorrinVProgram::CorrinVProgram()
{
    // The list lives inside the record of kConnInstance and mManager points into it, so the
    // program must stay at one address.
    ConnectionListState& list = mStates[kConnInstance].As<ConnectionListState>();
    list = ConnectionListState{};
    list.owner = this;
    mManager.SetStorage(list.connections);
    mStates[kPgHdInstance].As<VoiceSettings>() = VoiceSettings{};
}

CorrinVProgram::~CorrinVProgram()
{
    Stop();
}

void CorrinVProgram::Prepare(int index, Voice* voices, ModuleContext* context, ModulePools* pools)
{
    mIndex = index;
    mVoices = voices;
    mContext = context;
    mPools = pools;
    // Programs are numbered from 1 in the headers, as the kernel writes 0 for its top-level
    // records: index 0 gives 1.
    for (int instance = 0; instance < kProgramLevelInstanceCount; ++instance)
        WriteInstanceHeader(mStates[instance], instance, index + 1);
    // Puts the settings back to defaults, including the key range, so SetKeyRange has to come
    // after Prepare to last.
    mStates[kPgHdInstance].As<VoiceSettings>() = VoiceSettings{};
}

const VoiceSettings& CorrinVProgram::Settings() const
{
    return mStates[kPgHdInstance].As<VoiceSettings>();
}

void CorrinVProgram::SetKeyRange(int low, int high)
{
    VoiceSettings& settings = mStates[kPgHdInstance].As<VoiceSettings>();
    // Keys are stored in eight bits; a value above 255 would wrap, for example 300 to 44.
    settings.lowKey = static_cast<uint8_t>(low);
    settings.highKey = static_cast<uint8_t>(high);
}

ParameterState* CorrinVProgram::State(int instance)
{
    return (instance >= 0 && instance < kProgramLevelInstanceCount) ? &mStates[instance] : nullptr;
}

void* CorrinVProgram::ProgramObject(int instance) const
{
    // Voice-level instances give null here, since their modules belong to the voices. WireProgram
    // relies on that to skip them.
    return (instance >= kVoiceInstanceCount && instance < kProgramLevelInstanceCount) ? mObjects[instance] : nullptr;
}

void* CorrinVProgram::TopObject(int instance) const
{
    // Reads the kernel's table through the pointer from Start, so it is null before the first
    // Start and later shows changes in that table.
    return (mTopObjects != nullptr && instance >= kProgramLevelInstanceCount && instance < kInstanceCount)
               ? mTopObjects[instance]
               : nullptr;
}

uint8_t CorrinVProgram::FanOut(int instance) const
{
    return (instance >= 0 && instance < kProgramLevelInstanceCount) ? mStates[instance].fanOut : 0;
}

void CorrinVProgram::AssignRunGroups()
{
    // Splits program-level modules into two passes for RunModules: group 1 holds the KTrg
    // instances, group 0 the others.
    for (int instance = kVoiceInstanceCount; instance < kProgramLevelInstanceCount; ++instance)
        mStates[instance].runGroup = InstanceType(instance) == kTypeKTrg ? 1 : 0;
}

void CorrinVProgram::LoadModule(int instance, int count, const int16_t* block)
{
    if (instance < 0 || instance >= kProgramLevelInstanceCount || block == nullptr)
        return;
    ParameterState& state = mStates[instance];
    WriteInstanceHeader(state, instance, mIndex + 1);
    LoadModuleParameters(state.type, block, count, &state, mContext);
}

void CorrinVProgram::LoadConnectionChunk(const uint16_t* chunk, int connectionCount)
{
    // The high byte of chunk[1] is the chunk number and a low byte of 1 marks the last. 0x0001 is
    // a whole list in one chunk; 0x0000 then 0x0101 is a list in two.
    const bool first = (chunk[1] >> 8) == 0;
    const bool last = (chunk[1] & 0xFF) == 1;
    // Sources are dropped while a new list arrives so nothing reads half-written entries.
    if (first && Started())
        UnwireEverything();
    mManager.LoadConnections(chunk, connectionCount, mStates[kConnInstance].As<ConnectionListState>().connections);
    if (!last)
        return;
    // Fans and wiring wait for the last chunk, so a started program stays unwired while the list
    // is partial.
    RecountFans();
    if (Started())
        SyncAndWireEverything();
}

void CorrinVProgram::SetParameter(int instance, int paramIndex, int16_t value, float* display, int* unit)
{
    if (instance < 0 || instance >= kProgramLevelInstanceCount)
        return;
    SetModuleParameterByType(mStates[instance].type, value, paramIndex, display, unit, &mStates[instance], mContext);
}

void CorrinVProgram::RecountFans()
{
    // Counts start from zero because the whole list is walked again. A source feeding two inputs
    // ends with fanOut 2; top-level instances have no record here and are not counted.
    for (ParameterState& state : mStates)
    {
        state.fanIn = 0;
        state.fanOut = 0;
    }
    for (int position = 0; position < mManager.Count(); ++position)
    {
        const Connection& connection = mManager.Storage()[position];
        const int destination = connection.DestinationInstance();
        const int source = connection.SourceInstance();
        if (destination < kProgramLevelInstanceCount)
            ++mStates[destination].fanIn;
        if (source < kProgramLevelInstanceCount)
            ++mStates[source].fanOut;
    }
}

int CorrinVProgram::SyncProgramObjects()
{
    // Voice modules come first in the order: with 12 of them and 4 program modules, positions 12
    // to 15 are visited.
    const int begin = mManager.VoiceModuleCount();
    const int end = begin + mManager.ProgramModuleCount();
    bool wanted[kInstanceCount] = {};
    for (int position = begin; position < end && position < kInstanceCount; ++position)
        wanted[mManager.ModuleAt(position)] = true;
    // Modules no longer wanted are freed before new ones are allocated, so their pool places can
    // be reused at once. Callers must have dropped the wiring by then, since other modules may
    // still read these outputs.
    for (int instance = kVoiceInstanceCount; instance < kProgramLevelInstanceCount; ++instance)
    {
        if (mObjects[instance] != nullptr && !wanted[instance])
        {
            ResetModule(mObjects[instance]);
            mPools->FreeForType(InstanceType(instance), mObjects[instance]);
            mObjects[instance] = nullptr;
        }
    }
    for (int position = begin; position < end && position < kInstanceCount; ++position)
    {
        const int instance = mManager.ModuleAt(position);
        // An instance that already has an object keeps it, so its running state survives an edit
        // elsewhere in the list.
        if (instance < kVoiceInstanceCount || instance >= kProgramLevelInstanceCount || mObjects[instance] != nullptr)
            continue;
        const int type = InstanceType(instance);
        // Returns -2 for a type without a pool and -1 when the pool gives nothing. Objects made so
        // far remain in mObjects for the caller to keep or free.
        if (ModuleTypePool(type) < 0)
            return -2;
        void* object = mPools->AllocateForType(type);
        if (object == nullptr)
            return -1;
        mObjects[instance] = object;
        InitModule(object, type, &mStates[instance], 0, mContext);
    }
    return 0;
}

int CorrinVProgram::WireProgram()
{
    int result = 0;
    for (int position = 0; position < mManager.Count(); ++position)
    {
        const Connection& connection = mManager.Storage()[position];
        const int destination = connection.DestinationInstance();
        const int source = connection.SourceInstance();
        // Connections into voice modules are skipped here; those are wired by Voice::SyncAndWire.
        // A source that is a voice module, or is absent, is skipped too.
        if (ProgramObject(destination) == nullptr)
            continue;
        void* sourceObject = source < kProgramLevelInstanceCount ? ProgramObject(source) : TopObject(source);
        if (sourceObject == nullptr)
            continue;
        // A failure is remembered but the remaining connections are still wired.
        if (!mSources.Wire(position, connection, sourceObject, source < kProgramLevelInstanceCount))
            result = -1;
    }
    return result;
}

void CorrinVProgram::FreeProgramObjects()
{
    for (int instance = kVoiceInstanceCount; instance < kProgramLevelInstanceCount; ++instance)
    {
        if (mObjects[instance] == nullptr)
            continue;
        ResetModule(mObjects[instance]);
        mPools->FreeForType(InstanceType(instance), mObjects[instance]);
        mObjects[instance] = nullptr;
    }
}

int CorrinVProgram::Start(void* const* topObjects)
{
    // A second Start returns 0 and leaves the earlier topObjects in place.
    if (Started())
        return 0;
    mTopObjects = topObjects;
    // A failed start is undone completely, references first and objects second, and gives -1 even
    // when the sync reported -2.
    if (SyncProgramObjects() < 0 || WireProgram() < 0)
    {
        mSources.UnwireAll();
        FreeProgramObjects();
        return -1;
    }
    AssignRunGroups();
    mStarted = 1;
    return 0;
}

// The voice array is shared between programs, so voices of other programs and idle ones are passed
// over. Walking by index lets visit stop the current voice.
template <class Visit>
static void ForOwnedVoices(Voice* voices, const CorrinVProgram* program, Visit&& visit)
{
    if (voices == nullptr)
        return;
    for (int v = 0; v < kVoiceCount; ++v)
        if (voices[v].Program() == program && voices[v].GetState() != Voice::kIdle)
            visit(voices[v]);
}

void CorrinVProgram::StopAllVoices()
{
    ForOwnedVoices(mVoices, this, [](Voice& voice) { voice.Stop(); });
    mVoiceCount = 0;
    mAllocator.Clear();
}

void CorrinVProgram::Stop()
{
    if (!Started())
        return;
    // Voices go first, then the program's references, then the objects, so nothing still refers to
    // a module when it returns to its pool.
    StopAllVoices();
    mSources.UnwireAll();
    FreeProgramObjects();
    mStarted = 0;
}

void CorrinVProgram::ReleaseVoice(Voice& voice)
{
    if (voice.Program() != this)
        return;
    // The note is read for the allocator before the voice is stopped. The count is held at zero or
    // above.
    mAllocator.VoiceFreed(voice.Note());
    voice.Stop();
    if (mVoiceCount > 0)
        --mVoiceCount;
}

void CorrinVProgram::UnwireEverything()
{
    ForOwnedVoices(mVoices, this, [](Voice& voice) { voice.UnwireAll(); });
    mSources.UnwireAll();
}

int CorrinVProgram::SyncAndWireEverything()
{
    int result = SyncProgramObjects();
    // Wiring is tried even after a failed sync, so what exists keeps sounding. The first error
    // wins: sync -2 followed by wire -1 returns -2.
    if (WireProgram() < 0 && result == 0)
        result = -1;
    ForOwnedVoices(mVoices, this,
                   [&](Voice& voice)
                   {
                       const int voiceResult = voice.SyncAndWire();
                       if (voiceResult < 0)
                       {
                           // A voice that cannot be wired is released instead of playing on half
                           // connected; the other voices go on.
                           ReleaseVoice(voice);
                           if (result == 0)
                               result = voiceResult;
                       }
                   });
    return result;
}

template <class Edit>
int CorrinVProgram::EditConnections(Edit&& edit)
{
    // Inserting at position 3 shifts the entries from 3 on, so old source entries would then match
    // the wrong connections. That is why unwiring comes before the edit.
    if (Started())
        UnwireEverything();
    const int result = edit();
    RecountFans();
    if (!Started())
        return result;
    const int wired = SyncAndWireEverything();
    // The program is rewired even if the edit was refused, to restore what was unwired. An edit
    // error takes precedence; if wiring fails, the edit itself stays in the list.
    return result < 0 ? result : wired;
}

int CorrinVProgram::AddConnection(int position, const uint16_t* stored)
{
    Connection connection;
    // position == Count() is allowed and appends. Bad input and a full list are turned down before
    // EditConnections, so a refusal does not disturb the wiring.
    if (!connection.Decode(stored, 0) || position < 0 || position > mManager.Count() ||
        mManager.Count() >= kMaxConnections)
        return -1;
    return EditConnections([&] { return mManager.InsertConnectionAt(position, connection, nullptr); });
}

int CorrinVProgram::RemoveConnection(int position)
{
    if (position < 0 || position >= mManager.Count())
        return -1;
    return EditConnections([&] { return mManager.RemoveConnectionAt(position, nullptr); });
}

int CorrinVProgram::ReplaceConnection(int position, const uint16_t* stored)
{
    Connection connection;
    if (!connection.Decode(stored, 0) || position < 0 || position >= mManager.Count())
        return -1;
    return EditConnections(
        [&]
        {
            mManager.SetConnectionAt(position, connection);
            // The new connection may name other modules, so the order must be current before
            // objects are synced from it.
            mManager.RebuildModuleOrder(nullptr);
            return 0;
        });
}

int CorrinVProgram::SetConnectionAmount(int index, int16_t amount)
{
    // An amount alters neither source nor destination, so no unwiring is needed and sounding
    // voices continue.
    return (index >= 0 && index < mManager.Count()) ? mManager.SetConnectionAmount(index, amount) : -1;
}

int CorrinVProgram::SetConnectionAmount2(int index, int16_t amount2)
{
    return (index >= 0 && index < mManager.Count()) ? mManager.SetConnectionAmount2(index, amount2) : -1;
}

void CorrinVProgram::RunModules(int group)
{
    if (!Started())
        return;
    const int begin = mManager.VoiceModuleCount();
    const int end = begin + mManager.ProgramModuleCount();
    for (int position = begin; position < end && position < kInstanceCount; ++position)
    {
        const int instance = mManager.ModuleAt(position);
        if (instance < kVoiceInstanceCount || instance >= kProgramLevelInstanceCount)
            continue;
        // A module whose outputs feed no connection is not run at all, nor is one from the other
        // group.
        if (mStates[instance].runGroup != group || mStates[instance].fanOut == 0)
            continue;
        ProcessInstance(mObjects[instance], instance, mManager, mSources);
    }
}

int CorrinVProgram::NoteOn(int key, int velocity)
{
    if (!Started())
        return -1;
    return mAllocator.NoteOn(*this, mVoices, mVoiceCount, key, velocity);
}

int CorrinVProgram::NoteOff(int key)
{
    // Returns 1 if the key was held and 0 otherwise, so a stray or repeated note-off does not
    // reach the allocator.
    if (!mAllocator.Held().Contains(key))
        return 0;
    mAllocator.NoteOff(*this, mVoices, key);
    return 1;
}

} // namespace corrinv
