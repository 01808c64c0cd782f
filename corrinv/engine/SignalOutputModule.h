#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleContext.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Shared operations of a module whose state is the leading fields plus an array
// `outputs` of Module::kOutputCount signal outputs.

template <class Module>
OutputPort* FixedOutputPort(void* module, int output)
{
    if (output < 0 || output >= Module::kOutputCount)
        return nullptr;
    return &static_cast<Module*>(module)->outputs[output];
}

// Releases the outputs' buffers and writes header 0.
template <class Module>
void ResetSignalOutputModule(void* module)
{
    Module* object = static_cast<Module*>(module);
    for (OutputPort& port : object->outputs)
        port.Reset();
    object->header = 0;
}

// Stores context and params, makes every output a bufferless signal output, writes the header.
template <class Module, int Type>
void InitSignalOutputModule(void* module, ParameterState* params, ModuleContext* context)
{
    Module* object = static_cast<Module*>(module);
    object->context = context;
    object->params = params;
    for (OutputPort& port : object->outputs)
        port.Init(context != nullptr ? context->bufferPool : nullptr);
    object->header = MakeModuleHeader(Type);
}

} // namespace corrinv
