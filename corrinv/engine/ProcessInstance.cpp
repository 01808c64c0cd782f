/*
 * Renders one block of a module by cutting its run of connections, resolved sources and port
 * counts out of the shared tables and passing them to the operations of its type. The paired form
 * does this for the same instance in two voices, with one connection list but each voice's own
 * sources.
 */
#include "engine/ProcessInstance.h"

#include "engine/ConnectionManager.h"
#include "engine/ModuleDispatch.h"
#include "engine/ModuleOperations.h"
#include "engine/SourceTable.h"

namespace corrinv
{

namespace
{

ModuleInputs InputsOf(int instance, const ConnectionManager& manager, const SourceTable& sources)
{
    // Connections and sources are parallel arrays indexed by list position, so one offset cuts
    // both; the port counts have their own slot numbering.
    const uint8_t first = manager.FirstConnection(instance);
    if (first == kNoToken || manager.Storage() == nullptr)
        return ModuleInputs{};
    const uint8_t slot = manager.FirstInputSlot(instance);
    return ModuleInputs{manager.Storage() + first, sources.Sources() + first,
                        slot == kNoToken ? nullptr : manager.PortCounts() + slot};
}

} // namespace

void ProcessInstance(void* object, int instance, const ConnectionManager& manager, const SourceTable& sources)
{
    if (object == nullptr || !IsValidInstance(instance))
        return;
    const ModuleInputs inputs = InputsOf(instance, manager, sources);
    ProcessModule(object, inputs.connections, inputs.sources, inputs.counts);
}

void ProcessInstancePair(void* a, const SourceTable& aSources, void* b, const SourceTable& bSources, int instance,
                         const ConnectionManager& manager)
{
    const int type = ModuleObjectType(a);
    const ModuleOperations& ops = ModuleOperationsOf(type);
    // A null object also lands here, and ProcessInstance then skips just that one.
    if (a == nullptr || b == nullptr || !IsValidInstance(instance) || ops.processPair == nullptr ||
        ModuleObjectType(b) != type)
    {
        ProcessInstance(a, instance, manager, aSources);
        ProcessInstance(b, instance, manager, bSources);
        return;
    }
    ops.processPair(a, InputsOf(instance, manager, aSources), b, InputsOf(instance, manager, bSources));
}

} // namespace corrinv
