#pragma once

#include "engine/ModuleOperations.h"

namespace corrinv
{

// Process and paired process of a type that renders a block in two steps: Prepare reads the
// inputs and moves the smoothers (false when there is nothing to render), Render renders the
// prepared blocks of up to two voices side by side (null for a module with nothing to render).
template <typename Block, bool (*Prepare)(void*, const Connection*, OutputPort* const*, const int*, Block&),
          void (*Render)(Block*, Block*)>
struct PreparedProcess
{
    static void Process(void* module, const Connection* inputs, OutputPort* const* sources, const int* counts)
    {
        Block block;
        if (Prepare(module, inputs, sources, counts, block))
            Render(&block, nullptr);
    }

    static void ProcessPair(void* a, const ModuleInputs& aInputs, void* b, const ModuleInputs& bInputs)
    {
        Block first;
        Block second;
        const bool firstReady = Prepare(a, aInputs.connections, aInputs.sources, aInputs.counts, first);
        const bool secondReady = Prepare(b, bInputs.connections, bInputs.sources, bInputs.counts, second);
        Render(firstReady ? &first : nullptr, secondReady ? &second : nullptr);
    }

    static void Install(ModuleOperations& ops)
    {
        ops.process = Process;
        ops.processPair = ProcessPair;
    }
};

} // namespace corrinv
