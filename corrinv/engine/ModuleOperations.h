#pragma once

#include <cstdint>

namespace corrinv
{

struct Connection;
struct ModuleContext;
struct ParameterState;
class OutputPort;

// The five per-type operations (and a paired form of process), plus how a type finds its output ports.
using ResetFunction = void (*)(void* module);
using InitFunction = void (*)(void* module, ParameterState* params, ModuleContext* context);
using LoadFunction = void (*)(const int16_t* block, int count, ParameterState* params, ModuleContext* context);
using SetParameterFunction = void (*)(int16_t value, int paramIndex, float* display, int* unit, ParameterState* params,
                                      ModuleContext* context);
using ProcessFunction = void (*)(void* module, const Connection* inputs, OutputPort* const* sources,
                                 const int* portCounts);
// A module's run of connections for one block, as ProcessFunction takes them.
struct ModuleInputs
{
    const Connection* connections = nullptr;
    OutputPort* const* sources = nullptr;
    const int* counts = nullptr;
};
// Two voices' modules of one type for the same block, each as process would render it.
using ProcessPairFunction = void (*)(void* a, const ModuleInputs& aInputs, void* b, const ModuleInputs& bInputs);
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
    ProcessPairFunction processPair = nullptr; // when the type gains from rendering two voices at once
    OutputFunction output = nullptr;
    IdleFunction idle = nullptr;
};

// The per-type table (64 entries); entries of types without behaviour are empty.
const ModuleOperations& ModuleOperationsOf(int type);

} // namespace corrinv
