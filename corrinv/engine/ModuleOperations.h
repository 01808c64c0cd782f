#pragma once

#include <cstdint>

namespace corrinv
{

struct Connection;
struct ModuleContext;
struct ParameterState;
class OutputPort;

// The five per-type operations, plus how a type finds its output ports.
using ResetFunction = void (*)(void* module);
using InitFunction = void (*)(void* module, ParameterState* params, ModuleContext* context);
using LoadFunction = void (*)(const int16_t* block, int count, ParameterState* params, ModuleContext* context);
using SetParameterFunction = void (*)(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params,
                                      ModuleContext* context);
using ProcessFunction = void (*)(void* module, const Connection* inputs, OutputPort* const* sources,
                                 const int* portCounts);
// Output port number output of the module, null when the type has no such output.
using OutputFunction = OutputPort* (*)(void* module, int output);
// Whether an envelope-like module has ended (used for the amplitude envelope of a voice).
using IdleFunction = bool (*)(const void* module);

struct ModuleOperations
{
    ResetFunction reset = nullptr;
    InitFunction init = nullptr;
    LoadFunction load = nullptr;
    SetParameterFunction setParameter = nullptr;
    ProcessFunction process = nullptr;
    OutputFunction output = nullptr;
    IdleFunction idle = nullptr;
};

// The per-type table (64 entries); entries of types without behaviour are empty.
const ModuleOperations& ModuleOperationsOf(int type);

} // namespace corrinv
