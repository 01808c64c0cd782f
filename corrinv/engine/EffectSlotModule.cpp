/*
 * Implements an effect slot that holds one module of another type and passes work on to it.
 * Loading a block picks the hosted type and fills the hosted state inside the slot's record. Init
 * then takes a module from the slot's pool and starts it on that state, so the load has to come
 * before init. Process and output go straight to the hosted module, and reset gives it back to the
 * pool.
 */
#include "engine/EffectSlotModule.h"

#include "engine/ModuleDispatch.h"
#include "engine/ModulePool.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"

namespace corrinv
{

static_assert(sizeof(EffectSlotModule) <= sizeof(VoiceModuleWrapperA), "Efft lives in pool class A");

namespace
{

constexpr int kHostedParameterOffset = 10;

// Valid only when params is the state at the front of an EffectSlotRecord, because the cast
// reaches the fields that follow it.
EffectSlotRecord& RecordOf(ParameterState* params)
{
    return *reinterpret_cast<EffectSlotRecord*>(params);
}

// The slot's hostedPool must be set before this runs; without a pool or a record the slot stays
// without a hosted module. Reset has to come before a second init, since the old hosted pointer is
// overwritten here without being freed.
void InitEfft(void* module, ParameterState* params, ModuleContext* context)
{
    EffectSlotModule* slot = static_cast<EffectSlotModule*>(module);
    slot->context = context;
    slot->params = params;
    slot->header = MakeModuleHeader(kTypeEfft);
    slot->hosted = nullptr;
    slot->hostedType = params != nullptr ? RecordOf(params).hosted.type : -1;
    if (slot->hostedPool == nullptr || params == nullptr)
        return;
    slot->hosted = slot->hostedPool->Allocate();
    if (slot->hosted != nullptr)
        InitModule(slot->hosted, slot->hostedType, &RecordOf(params).hosted, 1, context);
}

// Resets the hosted module while the slot still holds it and only then frees its memory.
// hostedPool is kept, so a later init can allocate again.
void ResetEfft(void* module)
{
    EffectSlotModule* slot = static_cast<EffectSlotModule*>(module);
    if (slot->hosted != nullptr)
    {
        ResetModule(slot->hosted);
        if (slot->hostedPool != nullptr)
            slot->hostedPool->Free(slot->hosted);
    }
    slot->hosted = nullptr;
    slot->hostedType = -1;
}

// The hosted module reads the slot's own inputs and sources; the slot adds no processing or
// mixing.
void ProcessEfft(void* module, const Connection* inputs, OutputPort* const* sources, const int* portCounts)
{
    ProcessModule(static_cast<EffectSlotModule*>(module)->hosted, inputs, sources, portCounts);
}

OutputPort* EfftOutput(void* module, int output)
{
    return GetModuleOutput(static_cast<EffectSlotModule*>(module)->hosted, output);
}

} // namespace

bool IsHostableEffectType(int type)
{
    switch (type)
    {
    case kTypeByps:
    case kTypeChor:
    case kTypeDlay:
    case kTypeFRev:
    case kTypeADPh: return true;
    default: return false;
    }
}

int HostedTypeOfSlotWord(int16_t word)
{
    // The cast to unsigned keeps the sign out of the shift: the word 0xFF00 gives 255, not -1.
    return static_cast<uint16_t>(word) >> 8;
}

void LoadEffectSlotParameters(const int16_t* block, int count, ParameterState* params, ModuleContext* context)
{
    EffectSlotRecord& record = RecordOf(params);
    // Parameter p sits at block[p + 2], after two header words. Parameters at or beyond count read
    // as 0, so a short block is not read past its end here.
    auto parameter = [&](int p) { return p < count ? static_cast<uint16_t>(block[p + 2]) : 0; };
    // A type the slot cannot host (from a damaged block) hosts the bypass instead.
    const int named = HostedTypeOfSlotWord(static_cast<int16_t>(parameter(11)));
    record.hostedType = static_cast<uint8_t>(IsHostableEffectType(named) ? named : kTypeByps);
    record.parameter8 = static_cast<uint8_t>(parameter(8) & 0xFF);
    // Index and instance are copied from the slot's own state, which must therefore be filled in
    // before the load.
    record.hostedIndex = record.state.index;
    // The type is kept twice: the record's copy selects the loader and setter, and this one is
    // what InitEfft reads.
    record.hosted.type = record.hostedType;
    record.hosted.index = record.state.index;
    record.hosted.scope = 3;
    record.hosted.instance = record.state.instance;
    record.state.runGroup = 2;
    if (count > 6)
        LoadModuleParameters(record.hostedType, block + kHostedParameterOffset, count - 6, &record.hosted, context);
}

// The parameter index is passed on unchanged, so it counts the hosted module's parameters, not
// those of the slot's block.
void SetEffectSlotParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params,
                            ModuleContext* context)
{
    EffectSlotRecord& record = RecordOf(params);
    SetModuleParameterByType(record.hostedType, value, paramIndex, display, unit, &record.hosted, context);
}

ModuleOperations EfftOperations()
{
    ModuleOperations ops;
    ops.reset = ResetEfft;
    ops.init = InitEfft;
    ops.load = LoadEffectSlotParameters;
    ops.setParameter = SetEffectSlotParameter;
    ops.process = ProcessEfft;
    ops.output = EfftOutput;
    return ops;
}

} // namespace corrinv
