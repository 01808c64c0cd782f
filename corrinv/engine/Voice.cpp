/*
 * Owns the module objects of one playing note and renders them block by block. Start takes objects
 * from the pools and wires them to each other and to the program's modules; Stop undoes this in
 * reverse. A block runs envelopes first, then the signal modules, then amplifiers and key trigger,
 * following the order kept by the program's module manager. Two voices of one program can share
 * the signal stage. A voice only marks itself finished, and its owner has to release it
 * afterwards.
 */
#include "engine/Voice.h"

#include "engine/AmplifierFrame.h"
#include "engine/CorrinVProgram.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModulePools.h"
#include "engine/ModuleTypes.h"
#include "engine/ProcessInstance.h"

namespace corrinv
{

void Voice::Prepare(int number, ModuleContext* context, ModulePools* pools)
{
    mContext = context;
    mPools = pools;
    // The word packs the voice number in bits 0 to 4, the owner in bits 17 to 21 and the state in
    // bits 22 to 24. Each setter masks its own field, so the others survive.
    mStateWord = static_cast<uint32_t>(number & 0x1F);
    SetOwner(kFreeOwner);
    SetState(kIdle);
    mNote = 0;
    mProgram = nullptr;
}

void Voice::SetOwner(int owner)
{
    mStateWord = (mStateWord & ~(0x1Fu << 17)) | (static_cast<uint32_t>(owner & 0x1F) << 17);
}

void Voice::SetState(int state)
{
    mStateWord = (mStateWord & ~(0x7u << 22)) | (static_cast<uint32_t>(state & 0x7) << 22);
}

void* Voice::Object(int instance) const
{
    return (instance >= 0 && instance < kVoiceInstanceCount) ? mObjects[instance] : nullptr;
}

void* Voice::SourceObject(int instance) const
{
    // Instances 0..19 belong to the voice, 20..31 to the program and higher ones to the top level;
    // the last two are shared by the voices and need a program.
    if (instance < kVoiceInstanceCount)
        return Object(instance);
    if (mProgram == nullptr)
        return nullptr;
    if (instance < kProgramLevelInstanceCount)
        return mProgram->ProgramObject(instance);
    return mProgram->TopObject(instance);
}

int Voice::Start(CorrinVProgram* program, int key, int programIndex)
{
    if (program == nullptr)
        return -1;
    mNote = static_cast<uint8_t>(key);
    mReleased = 0;
    SetOwner(programIndex);
    mProgram = program;
    // A failure may leave some objects allocated and some connections wired, so Stop clears up
    // whatever was reached. Success does not touch the state field, which is set separately.
    if (SyncAndWire() < 0)
    {
        Stop();
        return -1;
    }
    return 0;
}

void Voice::Stop()
{
    // Unwiring comes first because the source table points at ports inside the objects that are
    // freed next.
    UnwireAll();
    FreeObjects();
    SetOwner(kFreeOwner);
    SetState(kIdle);
    mReleased = 0;
    mProgram = nullptr;
}

void Voice::UnwireAll()
{
    mSources.UnwireAll();
}

void Voice::FreeObjects()
{
    for (int instance = 0; instance < kVoiceInstanceCount; ++instance)
    {
        if (mObjects[instance] == nullptr)
            continue;
        // The reset has to come before the object returns to its pool, since it lets go of what
        // the module holds, such as output buffers.
        ResetModule(mObjects[instance]);
        mPools->FreeForType(InstanceType(instance), mObjects[instance]);
        mObjects[instance] = nullptr;
    }
}

// Brings the voice's objects in line with the program's module list and then wires the
// connections. Objects that are still wanted are kept as they are, so their running state survives
// a change of patch. Returns 0 on success, -2 when a type has no pool, and -1 when a pool is
// empty, a signal buffer is missing or the voice has no program or pools.
int Voice::SyncAndWire()
{
    if (mProgram == nullptr || mPools == nullptr)
        return -1;
    const ModuleManager& manager = mProgram->Manager();
    bool wanted[kVoiceInstanceCount] = {};
    for (int position = 0; position < manager.VoiceModuleCount(); ++position)
    {
        const int instance = manager.ModuleAt(position);
        if (instance < kVoiceInstanceCount)
            wanted[instance] = true;
    }
    // Unwanted objects go back before new ones are requested, so a nearly empty pool can serve the
    // second loop.
    for (int instance = 0; instance < kVoiceInstanceCount; ++instance)
    {
        if (mObjects[instance] != nullptr && !wanted[instance])
        {
            ResetModule(mObjects[instance]);
            mPools->FreeForType(InstanceType(instance), mObjects[instance]);
            mObjects[instance] = nullptr;
        }
    }
    for (int instance = 0; instance < kVoiceInstanceCount; ++instance)
    {
        if (!wanted[instance] || mObjects[instance] != nullptr)
            continue;
        const int type = InstanceType(instance);
        void* object = mPools->AllocateForType(type);
        if (object == nullptr)
            return ModuleTypePool(type) < 0 ? -2 : -1;
        mObjects[instance] = object;
        InitModule(object, type, mProgram->State(instance), Number(), mContext);
    }
    // Wiring waits until the objects exist, because a connection may read from an instance with a
    // higher number than its destination.
    int result = 0;
    for (int position = 0; position < manager.Count(); ++position)
    {
        const Connection& connection = manager.Storage()[position];
        const int destination = connection.DestinationInstance();
        const int source = connection.SourceInstance();
        if (Object(destination) == nullptr)
            continue;
        void* sourceObject = SourceObject(source);
        if (sourceObject == nullptr)
            continue;
        // Only a source inside the voice makes a missing buffer count as failure. The loop still
        // wires the remaining connections.
        if (!mSources.Wire(position, connection, sourceObject, source < kVoiceInstanceCount))
            result = -1;
    }
    return result;
}

namespace
{

// Where each kind of module starts in the program's voice-level order.
struct ModuleLayout
{
    // Each start adds a count to the one before, so the fields must stay declared in this order.
    // One trigger, one key follow, three envelopes and two amplifiers give 1, 2, 5 and 7.
    explicit ModuleLayout(const ModuleManager& manager)
        : keyTrigger(manager.KeyTriggerCount()), envelopeStart(keyTrigger + manager.KeyFollowCount()),
          amplifierStart(envelopeStart + manager.EnvelopeCount()), otherStart(amplifierStart + manager.AmplifierCount())
    {
    }

    int keyTrigger;
    int envelopeStart;
    int amplifierStart;
    int otherStart;
};

} // namespace

bool Voice::Renders() const
{
    return GetState() != kIdle && mProgram != nullptr;
}

void Voice::ProcessAt(int instance)
{
    // A module with a fan-out of zero is skipped to save the work.
    if (Object(instance) != nullptr && mProgram->FanOut(instance) != 0)
        ProcessInstance(Object(instance), instance, mProgram->Manager(), mSources);
}

bool Voice::RenderEnvelopes()
{
    const ModuleManager& manager = mProgram->Manager();
    const ModuleLayout layout(manager);
    // Envelopes run before the rest because they decide whether the voice renders at all in this
    // block.
    for (int position = layout.envelopeStart; position < layout.amplifierStart; ++position)
        ProcessAt(manager.ModuleAt(position));
    void* amplitudeEnvelope = Object(kAmplitudeEnvelopeInstance);
    const bool alive = amplitudeEnvelope != nullptr && !IsModuleIdle(amplitudeEnvelope);
    // A missing amplitude envelope counts as idle, so a released voice without one ends at once. A
    // voice that is not releasing carries on even with an idle envelope.
    if (GetState() == kReleasing && !alive)
    {
        SetState(kFinished);
        return false;
    }
    return true;
}

void Voice::RenderSignals(Voice* partner)
{
    const ModuleManager& manager = mProgram->Manager();
    const ModuleLayout layout(manager);
    // The partner plays the same program, so this voice's manager, layout and fan-out hold for
    // both. If one of them lacks the object, the other still renders alone.
    const auto process = [&](int instance)
    {
        if (partner == nullptr)
        {
            ProcessAt(instance);
            return;
        }
        void* mine = Object(instance);
        void* theirs = partner->Object(instance);
        if (mine != nullptr && theirs != nullptr && mProgram->FanOut(instance) != 0)
            ProcessInstancePair(mine, mSources, theirs, partner->mSources, instance, manager);
        else
        {
            ProcessAt(instance);
            partner->ProcessAt(instance);
        }
    };
    // The trigger count is also the position just after the triggers, which is where key follow
    // sits.
    if (manager.KeyFollowCount() != 0)
        process(manager.ModuleAt(layout.keyTrigger));
    for (int position = layout.otherStart; position < manager.VoiceModuleCount(); ++position)
        process(manager.ModuleAt(position));
}

void Voice::RenderOutputs(float* const* targets)
{
    const ModuleManager& manager = mProgram->Manager();
    const ModuleLayout layout(manager);
    for (int k = 0; k < manager.AmplifierCount(); ++k)
    {
        const int instance = manager.ModuleAt(layout.amplifierStart + k);
        auto* amplifier = static_cast<AmplifierFrame*>(Object(instance));
        if (amplifier == nullptr)
            continue;
        // Amplifier k writes to targets 2k and 2k+1, so the fourth uses 6 and 7. A fifth would
        // pass the part's eight targets and gets null. The pointers are set anew each block before
        // the amplifier runs.
        amplifier->left = (targets != nullptr && 2 * k + 1 < 8) ? targets[2 * k] : nullptr;
        amplifier->right = (targets != nullptr && 2 * k + 1 < 8) ? targets[2 * k + 1] : nullptr;
        ProcessInstance(amplifier, instance, manager, mSources);
    }
    // The trigger runs its gate machine whatever reads it.
    if (layout.keyTrigger != 0)
        ProcessInstance(Object(manager.ModuleAt(0)), manager.ModuleAt(0), manager, mSources);
    mReleased = 0;
}

void Voice::Render(float* const* targets)
{
    if (!Renders() || !RenderEnvelopes())
        return;
    RenderSignals(nullptr);
    RenderOutputs(targets);
}

void Voice::RenderPair(Voice& a, Voice& b, float* const* targets)
{
    // Voices of different programs have different connection lists and cannot share the signal
    // stage.
    if (!a.Renders() || !b.Renders() || a.mProgram != b.mProgram)
    {
        a.Render(targets);
        b.Render(targets);
        return;
    }
    // Both envelope stages run before any signals, since either voice may finish in this block and
    // leave the other to render alone.
    const bool aSounds = a.RenderEnvelopes();
    const bool bSounds = b.RenderEnvelopes();
    if (aSounds && bSounds)
        a.RenderSignals(&b);
    else if (aSounds)
        a.RenderSignals(nullptr);
    else if (bSounds)
        b.RenderSignals(nullptr);
    // Outputs are not paired: the voices take turns on the shared targets, first a and then b.
    if (aSounds)
        a.RenderOutputs(targets);
    if (bSounds)
        b.RenderOutputs(targets);
}

} // namespace corrinv
