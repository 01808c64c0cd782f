#pragma once

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/OutputPort.h"

namespace corrinv
{

class ConnectionManager;
class SourceTable;

// FXMx: four stereo part inputs into three send buses through the slot chain to the master pair.
struct MasterMixerModule : ModuleBase
{
    static constexpr int kOutputCount = 8;
    static constexpr int kSlotCount = 3;
    OutputPort outputs[kOutputCount];
    void* slots[kSlotCount] = {};
    int slotInstances[kSlotCount] = {35, 36, 37};
    const SourceTable* sources = nullptr;
    const ConnectionManager* manager = nullptr;
};

// Block parameters 7..28 as floats (index p - 7).
struct MasterMixerParameters
{
    static constexpr int kFirst = 7;
    static constexpr int kCount = 22;
    float values[kCount] = {};
    float& operator[](int parameter) { return values[parameter - kFirst]; }
    float operator[](int parameter) const { return values[parameter - kFirst]; }
};

ModuleOperations FXMxOperations();

} // namespace corrinv
