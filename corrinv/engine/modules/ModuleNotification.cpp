/*
 * Lets a module address a notification from its own parameter state and fill the payload by slot;
 * each slot is four bytes, and memcpy spares the payload any alignment requirement while the
 * widening keeps the sign.
 */
#include "engine/modules/ModuleNotification.h"

#include <cstring>

#include "engine/KernelBase.h"
#include "engine/ModuleBase.h"
#include "engine/ModuleContext.h"
#include "engine/ParameterState.h"

namespace corrinv
{

uint8_t* NewModuleNotification(const ModuleBase& module, uint16_t size)
{
    if (module.context == nullptr || module.context->messenger == nullptr || module.params == nullptr)
        return nullptr;
    const ParameterState& params = *module.params;
    return module.context->messenger->NewNotification(params.part, params.scope, params.type, params.index, 0, size);
}

void WriteNotificationWord(uint8_t* payload, int slot, int16_t value)
{
    const int32_t word = value;
    std::memcpy(payload + 4 * slot, &word, sizeof(word));
}

} // namespace corrinv
