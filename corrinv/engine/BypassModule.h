#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// Byps: the empty master effect, passing its two inputs to its two outputs unchanged.
struct BypassModule : ModuleBase
{
    static constexpr int kOutputCount = 2;
    OutputPort outputs[kOutputCount];
};

ModuleOperations BypsOperations();

} // namespace corrinv
