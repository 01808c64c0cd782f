/*
 * Copies two input signals to two outputs, one block per call, and supplies the table of
 * operations for this module type. ProcessByps finds the first source of each input and
 * CopyFirstSource moves its samples; the other operations are shared templates or empty functions.
 */
#include "engine/BypassModule.h"

#include <cstring>

#include "engine/ModuleDispatch.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/SignalBufferPool.h"
#include "engine/SignalOutputModule.h"

namespace corrinv
{

static_assert(sizeof(BypassModule) <= sizeof(VoiceModuleWrapperA), "Byps lives in pool class A");

namespace
{

// Without a source or a buffer on either side the output is left as it was, not cleared.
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
    // Sources are grouped by input in one list, so the second input starts after all sources of
    // the first: with counts 2 and 1 it reads sources[2]. Further sources of an input are ignored,
    // not mixed.
    if (portCounts[1] > 0)
        CopyFirstSource(sources, portCounts[0], bypass->outputs[1]);
}

} // namespace

ModuleOperations BypsOperations()
{
    ModuleOperations ops;
    ops.reset = ResetSignalOutputModule<BypassModule>;
    ops.init = InitSignalOutputModule<BypassModule, kTypeByps>;
    ops.load = EmptyLoad;
    ops.setParameter = EmptySetParameter;
    ops.process = ProcessByps;
    ops.output = FixedOutputPort<BypassModule>;
    return ops;
}

} // namespace corrinv
