#include "engine/ProcessInstance.h"

#include "engine/ConnectionManager.h"
#include "engine/ModuleDispatch.h"
#include "engine/SourceTable.h"

namespace corrinv
{

void ProcessInstance(void* object, int instance, const ConnectionManager& manager, const SourceTable& sources)
{
    if (object == nullptr || !IsValidInstance(instance))
        return;
    const uint8_t first = manager.FirstConnection(instance);
    if (first == kNoToken || manager.Storage() == nullptr)
    {
        ProcessModule(object, nullptr, nullptr, nullptr);
        return;
    }
    const uint8_t slot = manager.FirstInputSlot(instance);
    ProcessModule(object, manager.Storage() + first, sources.Sources() + first,
                  slot == kNoToken ? nullptr : manager.PortCounts() + slot);
}

} // namespace corrinv
