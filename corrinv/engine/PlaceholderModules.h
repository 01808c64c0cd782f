#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// FkSr: the placeholder source whose eight signal outputs carry the parts' render targets.
struct FkSrModule : ModuleBase
{
    static constexpr int kOutputCount = 8;
    OutputPort outputs[kOutputCount];
};

ModuleOperations FkSrOperations();
// FkDs: the placeholder destination; nothing is ever made for it.
ModuleOperations FkDsOperations();

} // namespace corrinv
