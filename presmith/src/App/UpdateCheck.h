#pragma once

#include "App/IAutoUpdate.h"

namespace Quindel
{
// The host of the update server that the start-up check asks.
inline const std::string kUpdateServer = "updates.quindel.invalid";

// The start-up update check: true when a newer version exists and the
// hand-over to the updater was attempted (the program then ends).
bool UpdateIfNeeded(const AutoUpdateFactory& makeAutoUpdate);
} // namespace Quindel
