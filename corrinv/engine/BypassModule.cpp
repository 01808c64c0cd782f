#include "engine/BypassModule.h"

#include <cstring>

#include "engine/ModuleContext.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/SignalBufferPool.h"

namespace corrinv {

static_assert(sizeof(BypassModule) <= sizeof(VoiceModuleWrapperA), "Byps lives in pool class A");

namespace {

void ResetByps(void* module)
{
    BypassModule* bypass = static_cast<BypassModule*>(module);
    bypass->header = 0;
    for (OutputPort& port : bypass->outputs)
        port.Reset();
}

void InitByps(void* module, ParameterState* params, ModuleContext* context)
{
    BypassModule* bypass = static_cast<BypassModule*>(module);
    bypass->context = context;
    bypass->params = params;
    for (OutputPort& port : bypass->outputs)
        port.Init(context != nullptr ? context->bufferPool : nullptr);
    bypass->header = MakeModuleHeader(kTypeByps);
}

void CopyFirstSource(OutputPort* const* sources, int connection, OutputPort& output)
{
    const OutputPort* source = sources[connection];
    const float* from = source != nullptr ? source->Buffer() : nullptr;
    float* to = output.Buffer();
    if (from != nullptr && to != nullptr)
        std::memcpy(to, from, sizeof(float) * kBlockSize);
}

void ProcessByps(void* module, const Connection* inputs, OutputPort* const* sources, const int* portCounts)
{
    if (portCounts == nullptr || inputs == nullptr || sources == nullptr)
        return;
    BypassModule* bypass = static_cast<BypassModule*>(module);
    if (portCounts[0] > 0)
        CopyFirstSource(sources, 0, bypass->outputs[0]);
    if (portCounts[1] > 0)
        CopyFirstSource(sources, portCounts[0], bypass->outputs[1]);
}

OutputPort* BypsOutput(void* module, int output)
{
    if (output < 0 || output >= BypassModule::kOutputCount)
        return nullptr;
    return &static_cast<BypassModule*>(module)->outputs[output];
}

} // namespace

ModuleOperations BypsOperations()
{
    ModuleOperations ops;
    ops.reset = ResetByps;
    ops.init = InitByps;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    ops.process = ProcessByps;
    ops.output = BypsOutput;
    return ops;
}

} // namespace corrinv
