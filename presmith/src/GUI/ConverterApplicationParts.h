#pragma once

#include "App/ApplicationParts.h"

namespace Quindel
{
// The library's look and feel and the converter window.
ApplicationParts MakeConverterApplicationParts();
} // namespace Quindel
