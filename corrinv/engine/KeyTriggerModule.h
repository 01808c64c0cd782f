#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

// KTrg: a gate from a trigger parameter; its one control output holds the gate state
// 0 off, 1 on edge, 2 held, 3 off edge.
struct KeyTriggerModule : ModuleBase
{
    OutputPort output;
    float lastTrigger = 0.0f;
};

struct KeyTriggerParameters
{
    float trigger = 0.0f;
};

ModuleOperations KTrgOperations();

} // namespace corrinv
