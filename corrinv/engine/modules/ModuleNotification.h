#pragma once

#include <cstdint>

namespace corrinv
{

struct ModuleBase;

// Reserves a kind-0 notification naming the module's part, scope, type and index and
// answers its payload; null without a messenger or when the ring has no room.
uint8_t* NewModuleNotification(const ModuleBase& module, uint16_t size);

// Writes value as a signed 16-bit number held in a 32-bit word.
void WriteNotificationWord(uint8_t* payload, int slot, int16_t value);

} // namespace corrinv
