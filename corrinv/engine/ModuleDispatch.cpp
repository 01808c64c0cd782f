/*
 * Sends each operation on an untyped module pointer to the handler of its type. For a live object
 * the type is read from its header, so InitModule has to run first; loading and setting parameters
 * work on parameter state alone and are given the type. A missing handler makes the operation do
 * nothing.
 */
#include "engine/ModuleDispatch.h"

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"

namespace corrinv
{

int ModuleObjectType(const void* module)
{
    if (module == nullptr)
        return 0;
    // The cast needs ModuleBase to sit at the very start of the object.
    return ModuleHeaderType(static_cast<const ModuleBase*>(module)->header);
}

void ResetModule(void* module)
{
    if (module == nullptr)
        return;
    const ModuleOperations& ops = ModuleOperationsOf(ModuleObjectType(module));
    if (ops.reset != nullptr)
        ops.reset(module);
}

void InitModule(void* module, int type, ParameterState* params, int voice, ModuleContext* context)
{
    if (module == nullptr)
        return;
    // A pool slot holds whatever it held before: a type without init must still read as
    // type 0, which every operation ignores.
    ModuleBase* base = static_cast<ModuleBase*>(module);
    *base = ModuleBase{};
    const ModuleOperations& ops = ModuleOperationsOf(type);
    if (ops.init == nullptr)
        return;
    ops.init(module, params, context);
    // The init handler writes a fresh header, as InitKTrg does with voice 0, so the voice can only
    // be put in afterwards. It is cut to six bits, 0 to 63.
    base->header = WithModuleHeaderVoice(base->header, voice);
}

void LoadModuleParameters(int type, const int16_t* block, int count, ParameterState* params, ModuleContext* context)
{
    const ModuleOperations& ops = ModuleOperationsOf(type);
    // Handlers rely on these tests: LoadFXMx reads block and params without checking them.
    if (ops.load != nullptr && block != nullptr && params != nullptr && count >= 0)
        ops.load(block, count, params, context);
}

void SetModuleParameterByType(int type, int16_t value, int paramIndex, float* display, int* unit,
                              ParameterState* params, ModuleContext* context)
{
    const ModuleOperations& ops = ModuleOperationsOf(type);
    // display and unit are passed on as they are and may be null, so a handler tests them before
    // writing.
    if (ops.setParameter != nullptr && params != nullptr)
        ops.setParameter(value, paramIndex, display, unit, params, context);
}

void ProcessModule(void* module, const Connection* inputs, OutputPort* const* sources, const int* portCounts)
{
    if (module == nullptr)
        return;
    const ModuleOperations& ops = ModuleOperationsOf(ModuleObjectType(module));
    if (ops.process != nullptr)
        ops.process(module, inputs, sources, portCounts);
}

OutputPort* GetModuleOutput(void* module, int output)
{
    // Only negative numbers are refused here; the upper limit is up to the handler. KTrgOutput
    // returns its one port whatever the number.
    if (module == nullptr || output < 0)
        return nullptr;
    const ModuleOperations& ops = ModuleOperationsOf(ModuleObjectType(module));
    return ops.output != nullptr ? ops.output(module, output) : nullptr;
}

bool IsModuleIdle(const void* module)
{
    if (module == nullptr)
        return true;
    const ModuleOperations& ops = ModuleOperationsOf(ModuleObjectType(module));
    return ops.idle == nullptr || ops.idle(module);
}

void EmptyLoad(const int16_t*, int, ParameterState*, ModuleContext*) {}

void EmptySetParameter(int16_t, int, float*, int*, ParameterState*, ModuleContext*) {}

} // namespace corrinv
