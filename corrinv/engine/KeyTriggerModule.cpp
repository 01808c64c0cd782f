/*
 * Turns a parameter into a gate on one control output. SetKTrgParameter scales the value into the
 * parameter state; ProcessKTrg compares it with the value it last acted on, kept in the module,
 * and moves the gate through on edge, held, off edge and off.
 */
#include "engine/KeyTriggerModule.h"

#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/ParameterState.h"

namespace corrinv
{

static_assert(sizeof(KeyTriggerModule) <= sizeof(VoiceModuleWrapperA), "KTrg lives in pool class A");

namespace
{

constexpr int kTriggerParameter = 5;
constexpr int kUnitOffOn = 8;

void InitKTrg(void* module, ParameterState* params, ModuleContext* context)
{
    KeyTriggerModule* trigger = static_cast<KeyTriggerModule*>(module);
    trigger->context = context;
    trigger->params = params;
    trigger->output.InitControl();
    // Matches the 0 that LoadKTrg stores, so a freshly loaded trigger starts without an edge.
    trigger->lastTrigger = 0.0f;
    trigger->header = MakeModuleHeader(kTypeKTrg);
}

void ResetKTrg(void* module)
{
    // lastTrigger stays, so a trigger that is still up does not strike again after a reset.
    static_cast<KeyTriggerModule*>(module)->output.SetGate(0);
}

void LoadKTrg(const int16_t*, int, ParameterState* params, ModuleContext*)
{
    params->As<KeyTriggerParameters>().trigger = 0.0f;
}

void SetKTrgParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params, ModuleContext*)
{
    if (paramIndex != kTriggerParameter)
        return;
    float& trigger = params->As<KeyTriggerParameters>().trigger;
    // 16384 becomes 1.0; 8192 becomes exactly 0.5, which ProcessKTrg still takes as off.
    trigger = static_cast<float>(value) / 16384.0f;
    if (display != nullptr)
        *display = trigger;
    if (unit != nullptr)
        *unit = kUnitOffOn;
}

// Each edge lasts one block; a trigger that is not a number counts as changed.
void ProcessKTrg(void* module, const Connection*, OutputPort* const*, const int*)
{
    KeyTriggerModule* trigger = static_cast<KeyTriggerModule*>(module);
    const int gate = trigger->output.Gate();
    // An edge moves on before the parameter is read, so a change made meanwhile waits a block. A
    // trigger going up and straight back down after the first block gives gates 1, 2, 3, 0.
    if (gate == 1)
    {
        trigger->output.SetGate(2);
        return;
    }
    if (gate == 3)
    {
        trigger->output.SetGate(0);
        return;
    }
    if (trigger->params == nullptr)
        return;
    const float value = trigger->params->As<KeyTriggerParameters>().trigger;
    if (value == trigger->lastTrigger)
        return;
    trigger->lastTrigger = value;
    trigger->output.SetGate(value > 0.5f ? 1 : 3);
}

OutputPort* KTrgOutput(void* module, int)
{
    return &static_cast<KeyTriggerModule*>(module)->output;
}

} // namespace

ModuleOperations KTrgOperations()
{
    ModuleOperations ops;
    ops.reset = ResetKTrg;
    ops.init = InitKTrg;
    ops.load = LoadKTrg;
    ops.setParameter = SetKTrgParameter;
    ops.process = ProcessKTrg;
    ops.output = KTrgOutput;
    return ops;
}

} // namespace corrinv
