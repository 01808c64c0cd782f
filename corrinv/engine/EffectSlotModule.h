#pragma once

#include <cstdint>

#include "engine/ModuleBase.h"
#include "engine/ModuleOperations.h"
#include "engine/ParameterState.h"

namespace corrinv
{

class ModulePoolBase;

// Efft: a master-effect slot hosting one module of another type.
struct EffectSlotModule : ModuleBase
{
    int hostedType = -1;
    ModulePoolBase* hostedPool = nullptr;
    void* hosted = nullptr;
};

// The slot's record: its own header, then the hosted module's whole state.
struct EffectSlotRecord
{
    ParameterState state;
    uint8_t hostedType = 0;
    uint8_t parameter8 = 0;
    uint8_t hostedIndex = 0;
    ParameterState hosted;
};

// Whether a slot can host a module of this type: the bypass and the stereo master effects.
bool IsHostableEffectType(int type);

// The hosted type a slot block names (the high byte of its parameter 11).
int HostedTypeOfSlotWord(int16_t word);

void LoadEffectSlotParameters(const int16_t* block, int count, ParameterState* params, ModuleContext* context);
void SetEffectSlotParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params,
                            ModuleContext* context);
ModuleOperations EfftOperations();

} // namespace corrinv
