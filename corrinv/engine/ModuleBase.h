#pragma once

#include "engine/ModuleHeader.h"

namespace corrinv
{

struct ModuleContext;
struct ParameterState;

// The leading fields every module object begins with; a module state derives from it
// and puts its output ports right after it.
struct ModuleBase
{
    ModuleContext* context = nullptr;
    ParameterState* params = nullptr;
    ModuleHeader header = 0;
};

} // namespace corrinv
