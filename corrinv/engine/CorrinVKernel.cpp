/*
 * Builds and runs the fixed top level of the instrument: a source module feeds the mixer, which
 * sends to three effect slots and takes their returns back. BuildTopPatch turns the connection
 * table into a sorted list, allocates and initialises the modules, then wires them by list
 * position. After that, parts render into the buffers from GetRenderTargets, and PostRender runs
 * the mixer and the trigger. Parameter blocks reach the per-instance records through
 * LoadTopModule, and an effect slot is rebuilt there because its hosted module may change.
 */
#include "engine/CorrinVKernel.h"

#include "engine/KernelOpcode.h"
#include "engine/MasterMixerModule.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/MultiSettings.h"
#include "engine/PlaceholderModules.h"
#include "engine/ProcessInstance.h"

namespace corrinv
{

namespace
{

constexpr int kTriggerInstance = 32;
constexpr int kMultInstance = 33;
constexpr int kMixerInstance = 34;
constexpr int kSourceInstance = 39;
constexpr int kArpeggiatorInstance = 40;

// One top-level connection: output port of the source instance to input port of the destination
// instance.
struct TopRow
{
    int source, output, destination, input;
};

// Mixer 34 sends an output pair to each slot and gets a pair back: slot 35 takes outputs 0 and 1
// and returns on inputs 8 and 9, slot 36 uses 2, 3 and 10, 11, slot 37 uses 4, 5 and 12, 13. The
// last row feeds source 39 into inputs 0 to 3.
const TopRow kTopConnections[16] = {{34, 0, 35, 0}, {34, 1, 35, 1}, {35, 0, 34, 8},  {35, 1, 34, 9},
                                    {34, 2, 36, 0}, {34, 3, 36, 1}, {36, 0, 34, 10}, {36, 1, 34, 11},
                                    {34, 4, 37, 0}, {34, 5, 37, 1}, {37, 0, 34, 12}, {37, 1, 34, 13},
                                    {39, 0, 34, 0}, {39, 1, 34, 1}, {39, 2, 34, 2},  {39, 3, 34, 3}};

} // namespace

CorrinVKernel::CorrinVKernel() = default;

CorrinVKernel::~CorrinVKernel()
{
    // Programs hand their modules back to the pools when destroyed, so they go here, before the
    // base class and its members are torn down.
    DestroyPrograms();
}

void CorrinVKernel::CreatePrograms()
{
    // Fills empty entries only, so a second call keeps the programs that already exist.
    for (auto& program : mPrograms)
        if (!program)
            program = std::make_unique<CorrinVProgram>();
}

void CorrinVKernel::DestroyPrograms()
{
    for (auto& program : mPrograms)
        program.reset();
}

void CorrinVKernel::PreRender() {}

void* CorrinVKernel::TopPatchObject(int instance) const
{
    return IsValidInstance(instance) ? mTopPatchObjects[instance] : nullptr;
}

ParameterState& CorrinVKernel::TopRecord(int instance)
{
    // Instances 35 to 37 map to slot records 0 to 2. Any number without a case of its own gets the
    // arpeggiator record, so callers must filter numbers first.
    switch (instance)
    {
    case kTriggerInstance: return mTriggerRecord;
    case kMultInstance: return mMultRecord;
    case kMixerInstance: return mMixerRecord;
    case 35:
    case 36:
    case 37: return mSlotRecords[instance - kFirstSlotInstance].state;
    case kSourceInstance: return mSourceRecord;
    default: return mArpeggiatorRecord;
    }
}

void CorrinVKernel::BuildTopPatch()
{
    for (int i = 0; i < 16; ++i)
    {
        const TopRow& row = kTopConnections[i];
        mTopConnections[i].key =
            Connection::MakeKey(kScopeTop, 0, row.source, row.output, 0, row.destination, row.input, 0);
        mTopConnections[i].amount = 16384;
        mTopConnections[i].amount2 = 0;
    }
    // Sorting comes before wiring because mTopSources is keyed by list position: a later sort
    // would leave its entries beside the wrong connections. InstallList does not derive the order,
    // hence the rebuild.
    SortConnections(mTopConnections, 16);
    mTopManager.InstallList(mTopConnections, 16);
    mTopManager.RebuildModuleOrder(nullptr);

    for (int position = 0; position < mTopManager.ModuleCount(); ++position)
    {
        const int instance = mTopManager.ModuleAt(position);
        mTopPatchObjects[instance] = mPools->AllocateForType(InstanceType(instance));
    }

    // The trigger appears in no connection, so the loop above does not allocate it. Status -2
    // means its type has no pool, -1 that the pool gave no object; the rest of the top level is
    // built either way.
    if (ModuleTypePool(kTypeKTrg) < 0)
    {
        mBuildStatus = -2;
    }
    else if (void* trigger = mPools->AllocateForType(kTypeKTrg))
    {
        WriteInstanceHeader(mTriggerRecord, kTriggerInstance, 0);
        InitModule(trigger, kTypeKTrg, &mTriggerRecord, 0, &mContext);
        mTopPatchObjects[kTriggerInstance] = trigger;
        mTopObjects[kTriggerInstance] = trigger; // what parts see of the top level
    }
    else
    {
        mBuildStatus = -1;
    }

    for (int k = 0; k < kSlotCount; ++k)
    {
        const int instance = kFirstSlotInstance + k;
        EffectSlotRecord& record = mSlotRecords[k];
        WriteInstanceHeader(record.state, instance, 0);
        record.state.runGroup = 2;
        record.hosted.type = kTypeByps;
        record.hosted.index = 0;
        record.hosted.scope = kScopeTop;
        record.hosted.instance = static_cast<uint8_t>(instance);
        if (auto* slot = static_cast<EffectSlotModule*>(mTopPatchObjects[instance]))
        {
            // The slot starts out hosting kTypeByps. Its pool is set before InitModule, the same
            // order LoadTopModule keeps when the hosted type changes.
            slot->hostedPool = mPools->Pool(ModuleTypePool(kTypeByps));
            InitModule(slot, kTypeEfft, &record.state, 0, &mContext);
        }
    }

    WriteInstanceHeader(mMixerRecord, kMixerInstance, 0);
    MasterMixerParameters& defaults = mMixerRecord.As<MasterMixerParameters>();
    for (int p : {7, 8, 11, 12, 23, 24, 27})
        defaults[p] = 1.0f;
    for (int p : {9, 13, 15, 16, 17, 19, 20, 21, 25, 26})
        defaults[p] = 0.0f;
    if (auto* mixer = static_cast<MasterMixerModule*>(mTopPatchObjects[kMixerInstance]))
    {
        InitModule(mixer, kTypeFXMx, &mMixerRecord, 0, &mContext);
        // Besides its wired inputs the mixer gets direct pointers to the slots, the source table
        // and the manager.
        for (int k = 0; k < kSlotCount; ++k)
        {
            mixer->slots[k] = mTopPatchObjects[kFirstSlotInstance + k];
            mixer->slotInstances[k] = kFirstSlotInstance + k;
        }
        mixer->sources = &mTopSources;
        mixer->manager = &mTopManager;
    }

    WriteInstanceHeader(mSourceRecord, kSourceInstance, 0);
    InitModule(mTopPatchObjects[kSourceInstance], kTypeFkSr, &mSourceRecord, 0, &mContext);

    LoadArpeggiatorStartUpBlock();
    mArpeggiator.Init(&mArpeggiatorRecord, &mContext);

    for (int position = 0; position < mTopManager.Count(); ++position)
    {
        const Connection& connection = mTopManager.Storage()[position];
        if (TopPatchObject(connection.DestinationInstance()) != nullptr)
            mTopSources.Wire(position, connection, TopPatchObject(connection.SourceInstance()), false);
    }

    // Outputs 6 and 7 are the master pair and feed no connection, so no wiring acquires them; they
    // are acquired here before their buffers are taken.
    OutputPort* left = GetModuleOutput(mTopPatchObjects[kMixerInstance], 6);
    OutputPort* right = GetModuleOutput(mTopPatchObjects[kMixerInstance], 7);
    if (left != nullptr && right != nullptr)
    {
        left->Acquire();
        right->Acquire();
        mMasterLeft = left->Buffer();
        mMasterRight = right->Buffer();
    }
}

float* const* CorrinVKernel::GetRenderTargets()
{
    void* source = mTopPatchObjects[kSourceInstance];
    const int outputs[4] = {0, 1, 2, 3};
    // Source outputs 0, 1, 2, 3 land in entries 0, 1, 8, 9, so output 2 is found at entry 8. The
    // other entries stay null. The array is a member and is refilled by the next call.
    const int entries[4] = {0, 1, 8, 9};
    for (int i = 0; i < 4; ++i)
    {
        const OutputPort* port = GetModuleOutput(source, outputs[i]);
        mRenderTargets[entries[i]] = port != nullptr ? port->Buffer() : nullptr;
    }
    return mRenderTargets;
}

void CorrinVKernel::PostRender()
{
    // Runs after the parts have written the source buffers the mixer reads. The trigger has no
    // inputs in the connection list, so it is processed directly with null arguments.
    ProcessInstance(mTopPatchObjects[kMixerInstance], kMixerInstance, mTopManager, mTopSources);
    ProcessModule(mTopPatchObjects[kTriggerInstance], nullptr, nullptr, nullptr);
}

// The references the top connections hold on a slot's outputs follow its hosted module.
void CorrinVKernel::WireSlotReturns(int instance, bool wire)
{
    for (int position = 0; position < mTopManager.Count(); ++position)
    {
        const Connection& connection = mTopManager.Storage()[position];
        if (connection.SourceInstance() != instance)
            continue;
        if (wire)
            mTopSources.Wire(position, connection, TopPatchObject(instance), false);
        else
            mTopSources.Unwire(position);
    }
}

void CorrinVKernel::LoadTopModule(int instance, int count, const int16_t* block)
{
    if (instance < kTriggerInstance || instance >= kInstanceCount || block == nullptr)
        return;
    ParameterState& record = TopRecord(instance);
    // TopRecord(38) falls through to the arpeggiator record, and writing a header for 38 would
    // overwrite the arpeggiator's own.
    if (instance != 38)
        WriteInstanceHeader(record, instance, 0);
    switch (instance)
    {
    case kTriggerInstance:
    case kMultInstance:
    case kMixerInstance:
    case kArpeggiatorInstance:
        LoadModuleParameters(InstanceType(instance), block, count, &record, &mContext);
        if (instance == kMultInstance)
        {
            // Programs keep their key range in their own settings, so new multi values are copied
            // into parts 0 and 1; a part without a program is skipped.
            const MultiSettings& multi = mMultRecord.As<MultiSettings>();
            for (int part = 0; part < 2; ++part)
                if (mPrograms[part])
                    mPrograms[part]->SetKeyRange(multi.lowKey[part], multi.highKey[part]);
        }
        return;
    case 35:
    case 36:
    {
        auto* slot = static_cast<EffectSlotModule*>(mTopPatchObjects[instance]);
        if (slot == nullptr)
            return;
        // The order matters: drop the references on the old outputs, reset the slot, load the
        // block, pick the pool for the hosted type now in the record, initialise, then wire to the
        // new outputs. Wiring earlier would tie the mixer to outputs of the module being replaced.
        WireSlotReturns(instance, false);
        ResetModule(slot);
        LoadEffectSlotParameters(block, count, &record, &mContext);
        const int hostedType = mSlotRecords[instance - kFirstSlotInstance].hostedType;
        slot->hostedPool = mPools->Pool(ModuleTypePool(hostedType));
        InitModule(slot, kTypeEfft, &record, 0, &mContext);
        WireSlotReturns(instance, true);
        return;
    }
    default: return;
    }
}

void CorrinVKernel::SetTopModuleParameter(int instance, int paramIndex, int16_t value, float* display, int* unit)
{
    // Instances other than the trigger, slots 35 and 36 and the arpeggiator are ignored, and
    // display and unit are then left untouched.
    if (instance == kTriggerInstance)
        SetModuleParameterByType(kTypeKTrg, value, paramIndex, display, unit, &mTriggerRecord, &mContext);
    else if (instance == 35 || instance == 36)
        SetEffectSlotParameter(value, paramIndex, display, unit, &TopRecord(instance), &mContext);
    else if (instance == kArpeggiatorInstance)
        SetModuleParameterByType(kTypeArpe, value, paramIndex, display, unit, &mArpeggiatorRecord, &mContext);
}

// Until a block arrives the arpeggiator steps at the start-up rate (word 13 = 11468).
void CorrinVKernel::LoadArpeggiatorStartUpBlock()
{
    constexpr int kWords = 15;
    int16_t block[2 + kWords] = {};
    // Two leading words precede the parameters, so word 13 sits at index 15 of the 17; the other
    // words stay zero.
    block[2 + 13] = 11468;
    WriteInstanceHeader(mArpeggiatorRecord, kArpeggiatorInstance, 0);
    LoadModuleParameters(kTypeArpe, block, kWords, &mArpeggiatorRecord, &mContext);
}

bool CorrinVKernel::IsPartEnabledInMulti(int partIndex) const
{
    return partIndex >= 0 && partIndex < MultiSettings::kParts && mMultRecord.As<MultiSettings>().StartsPart(partIndex);
}

void CorrinVKernel::SetTopTrigger(int16_t value)
{
    // Parameter 5 of the top-level KTrg (scope TOP, type 1, index 0), no display record.
    const uint16_t command[6] = {
        CommandWord(KernelOpcode::kSetParameter, 0), 0x0102, 0x0500, static_cast<uint16_t>(value), 0xFFFF, 0xFFFF};
    // The change travels as a six-word command, so it takes the same path as other kernel
    // commands. The cast keeps the bits of value: 16384 is sent as 0x4000.
    ExecuteCommands(command, 6);
}

void CorrinVKernel::TopTriggerOn()
{
    SetTopTrigger(16384);
}

void CorrinVKernel::TopTriggerOff()
{
    SetTopTrigger(0);
}

} // namespace corrinv
