#pragma once

#include "App/IAutoUpdate.h"

namespace Quindel
{
// The start-up update check, against the default update server: true when a newer version exists and the
// hand-over to the updater was attempted (the program then ends).
bool UpdateIfNeeded(const AutoUpdateFactory& makeAutoUpdate);
} // namespace Quindel
