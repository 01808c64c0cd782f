#pragma once

#include <cstdint>

namespace corrinv
{

struct Connection;
struct ModuleContext;
struct ParameterState;
class OutputPort;

void ResetModule(void* module);
void InitModule(void* module, int type, ParameterState* params, int voice, ModuleContext* context);
void LoadModuleParameters(int type, const int16_t* block, int count, ParameterState* params, ModuleContext* context);
void SetModuleParameterByType(int type, int16_t value, int paramIndex, float* display, int* unit,
                              ParameterState* params, ModuleContext* context);
void ProcessModule(void* module, const Connection* inputs, OutputPort* const* sources, const int* portCounts);
OutputPort* GetModuleOutput(void* module, int output);
// True when the module's type reports it has ended, or has no notion of it.
bool IsModuleIdle(const void* module);
int ModuleObjectType(const void* module);

// The empty handlers of types without load or set-parameter: they touch nothing.
void EmptyLoad(const int16_t* block, int count, ParameterState* params, ModuleContext* context);
void EmptySetParameter(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params,
                       ModuleContext* context);

} // namespace corrinv
