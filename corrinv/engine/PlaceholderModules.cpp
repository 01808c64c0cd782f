#include "engine/PlaceholderModules.h"

#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"

namespace corrinv {

namespace {

void ResetFkSr(void* module)
{
    FkSrModule* source = static_cast<FkSrModule*>(module);
    for (OutputPort& port : source->outputs)
        port.Reset();
    source->header = 0;
}

void InitFkSr(void* module, ParameterState* params, ModuleContext* context)
{
    FkSrModule* source = static_cast<FkSrModule*>(module);
    source->context = context;
    source->params = params;
    for (OutputPort& port : source->outputs)
        port.Init(context != nullptr ? context->bufferPool : nullptr);
    source->header = MakeModuleHeader(kTypeFkSr);
}

OutputPort* FkSrOutput(void* module, int output)
{
    if (output < 0 || output >= FkSrModule::kOutputCount)
        return nullptr;
    return &static_cast<FkSrModule*>(module)->outputs[output];
}

} // namespace

ModuleOperations FkSrOperations()
{
    ModuleOperations ops;
    ops.reset = ResetFkSr;
    ops.init = InitFkSr;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    ops.output = FkSrOutput;
    return ops;
}

ModuleOperations FkDsOperations()
{
    ModuleOperations ops;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    return ops;
}

} // namespace corrinv
